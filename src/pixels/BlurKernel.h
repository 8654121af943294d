#pragma once

#include <vector>

namespace pixels {

// The one-dimensional Gaussian the image library blurs with, tap for tap: its width rule (from the radius,
// or else the narrowest kernel whose edge weight falls below one 16-bit level) and its values (each tap
// the sum of three samples a third of a pixel apart, normalised to 1). A sigma of 0 gives the identity.
class BlurKernel {
public:
    BlurKernel(double radius, double sigma);

    // Taps run from -reach() to reach().
    int reach() const { return reach_; }
    double tap(int offset) const { return taps_[std::size_t(offset + reach_)]; }
    const double* taps() const { return taps_.data(); }
    // The sum of the taps from -reach() to offset: 0 below the kernel, exactly 1 from reach() on.
    double cumulative(int offset) const;

private:
    int reach_ = 0;
    std::vector<double> taps_;
    std::vector<double> cumulative_;
};

} // namespace pixels
