#pragma once

#include "pixels/Picture16.h"

namespace pixels {

// The convolution of the image library's emboss (the equalisation that follows it is the caller's): its
// kernel is nonzero only on the diagonal from lower left to upper right, the pixel itself against a
// Gaussian of its neighbours there, normalised to a sum of 1; the edge pixels continue beyond the
// picture. In place, on the channels selected. A long kernel runs as a recursion along each diagonal,
// so the cost per pixel does not grow with `sigma`.
void embossConvolve(const Picture16& picture, unsigned channels, double radius, double sigma);

} // namespace pixels
