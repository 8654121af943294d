/*
 * Builds the library's blur kernel as a set of taps and a running sum of them. The width comes
 * from the radius or from optimalWidth's search, and the taps from supersampling the Gaussian.
 * cumulative() gives the sum up to any offset, clamped outside the kernel.
 */
#include "pixels/BlurKernel.h"

#include <cmath>
#include <cstddef>
#include <numbers>

namespace pixels {

namespace {

constexpr double kEpsilon = 1.0e-12;
constexpr double kQuantumScale = 1.0 / 65535.0;

// The library's narrowest odd width whose outermost normalised weight is below one 16-bit level.
std::size_t optimalWidth(double radius, double sigma)
{
    // A radius of 0.5 gives 2 × 1 + 1 = 3 taps.
    if (radius > kEpsilon)
        return std::size_t(2.0 * std::ceil(radius) + 1.0);
    const double gamma = std::fabs(sigma);
    if (gamma <= kEpsilon)
        return 3;
    const double alpha = 1.0 / (2.0 * gamma * gamma);
    const double beta = 1.0 / (std::sqrt(2.0 * std::numbers::pi) * gamma);
    // Each wider kernel adds its two new edge taps to the sum, so the search costs the width, not its square.
    double normalize = 0;
    for (std::ptrdiff_t i = -1; i <= 1; ++i)
        normalize += std::exp(-double(i * i) * alpha) * beta;
    std::size_t width = 5;
    for (;; width += 2) {
        const auto j = std::ptrdiff_t(width - 1) / 2;
        const double edge = std::exp(-double(j * j) * alpha) * beta;
        normalize += 2 * edge;
        if (edge / normalize < kQuantumScale || edge / normalize < kEpsilon)
            break;
    }
    // The result is two less than the width at which the edge first fell below a level.
    return width - 2;
}

} // namespace

BlurKernel::BlurKernel(double radius, double sigma)
{
    const std::size_t width = radius >= 1.0 ? std::size_t(radius) * 2 + 1 : optimalWidth(radius, sigma);
    reach_ = int(width / 2);
    taps_.assign(width, 0.0);
    sigma = std::fabs(sigma);
    if (sigma > kEpsilon) {
        constexpr int rank = 3;
        const double s = sigma * rank;
        const double alpha = 1.0 / (2.0 * s * s);
        const double beta = 1.0 / (std::sqrt(2.0 * std::numbers::pi) * s);
        const auto v = std::ptrdiff_t(width * rank - 1) / 2;
        // Each tap sums three samples of a Gaussian three times as wide. For width 3, v = 4, and u
        // from −4 to 4 lands on taps 0,0,0,1,1,1,2,2,2.
        for (std::ptrdiff_t u = -v; u <= v; ++u)
            taps_[std::size_t((u + v) / rank)] += std::exp(-double(u * u) * alpha) * beta;
        double sum = 0;
        for (double t : taps_)
            sum += t;
        for (double& t : taps_)
            t /= sum;
    } else {
        taps_[std::size_t(reach_)] = 1.0;
    }
    cumulative_.resize(width);
    double running = 0;
    for (std::size_t i = 0; i < width; ++i)
        cumulative_[i] = running += taps_[i];
    cumulative_.back() = 1.0;
}

double BlurKernel::cumulative(int offset) const
{
    // With reach 2, offsets below −2 give 0 and offsets from 2 up give 1, while offset 0 reads the
    // sum of the first three taps.
    if (offset < -reach_)
        return 0.0;
    if (offset >= reach_)
        return 1.0;
    return cumulative_[std::size_t(offset + reach_)];
}

} // namespace pixels
