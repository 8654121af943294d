#pragma once

#include <functional>

// Runs work(band, first, last) over consecutive bands of rows [first, last) covering 0..rows, one band per
// core the process may use (the calling thread takes the first band), and returns when all are done.
// Bands are at least minRows rows high, so small pictures stay on one thread.
void tiltShiftRowBands(int rows, int minRows, const std::function<void(int band, int first, int last)>& work);

// How many bands tiltShiftRowBands would make, for callers that set up per-band memory first.
int tiltShiftRowBandCount(int rows, int minRows);
