#pragma once

#include <functional>

// Row-parallel pixel work on the pixel library's shared pool (pixels::parallelRowsWith).
namespace platform {

// A worker: called once per band with the band's first row and the row after its last.
using BandWorker = std::function<void(int first, int last)>;

// Splits the rows [0, rows) into bands of at least minBandRows rows (a few per pool thread) and runs
// them on the shared pool, the calling thread included; returns when every band is done.
// makeWorker runs once on each thread that takes part, before its first band, so a worker can own its
// scratch memory for the whole call. Reentrant: all state is per call, and the caller never waits on a
// band nobody has started, so it is safe from any thread, pool threads included.
void forEachRowBand(int rows, int minBandRows, const std::function<BandWorker()>& makeWorker);

} // namespace platform
