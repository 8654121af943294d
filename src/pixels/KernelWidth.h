#pragma once

namespace pixels {

// The width of a one-dimensional Gaussian kernel as the image library chooses it: 2 ceil(radius) + 1 for
// a radius given, otherwise wide enough that the weight at its end falls below one 16-bit level.
int gaussianKernelWidth(double radius, double sigma);

// The same for a square kernel, whose weights fall off in both directions.
int gaussianKernelWidth2D(double radius, double sigma);

} // namespace pixels
