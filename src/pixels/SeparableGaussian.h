#pragma once

#include "pixels/Picture32.h"

namespace pixels {

// A Gaussian of sigma b (at least 1) cut at R = trunc(b) pixels (normalised weights exp(-k^2 / 2b^2),
// k = -R..R), run across the rows and then down the columns with edge pixels repeated, on all four bytes
// of every pixel, rounded to the nearest 8-bit value, from `source` into `target` (of the same size,
// other memory). Besides the target it keeps only 2R + 1 blurred rows per thread. False when memory for
// those runs short; the target is then incomplete.
bool separableGaussian(const ConstPicture32& source, const Picture32& target, double sigma);

} // namespace pixels
