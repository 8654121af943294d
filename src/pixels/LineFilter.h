#pragma once

#include "pixels/Picture16.h"

#include <complex>
#include <functional>
#include <vector>

namespace pixels {

// The lines of a picture along one axis, each read into a buffer of doubles (one channel at a time),
// handed to a filter and written back rounded, in place: a line filter reads only its own line. Lines
// run in parallel bands.
struct LineWork {
    Picture16 picture;
    unsigned channels = 0; // bit i: channel i is filtered
    bool columns = false;  // lines are columns (else rows)
    bool reversed = false; // each line is read from its far end
};

// `filter(in, count, out, scratch)` gets one line and writes its result; its scratch lives as long as
// the thread's share of the work.
using LineFunction =
    std::function<void(const double* in, int count, double* out, std::vector<std::complex<double>>& scratch)>;

void filterLines(const LineWork& work, const LineFunction& filter);

} // namespace pixels
