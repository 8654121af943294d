#include "pixels/KernelWidth.h"

#include <cmath>

namespace pixels {

namespace {

constexpr double kEpsilon = 1.0e-12;

// The library's search for a kernel without a radius: the narrowest odd width from 5 whose last weight,
// over the sum of `sumTo(j)` of all weights out to j, falls below one 16-bit level.
template <typename SumTo> int searchWidth(double radius, double sigma, int withoutSigma, SumTo sumTo)
{
    if (radius > kEpsilon)
        return int(2.0 * std::ceil(radius) + 1.0);
    const double spread = std::fabs(sigma);
    if (spread <= kEpsilon)
        return withoutSigma;
    const double alpha = 1.0 / (2.0 * spread * spread);
    int width = 5;
    for (;;) {
        const int j = (width - 1) / 2;
        const double value = std::exp(-double(j * j) * alpha) / sumTo(j, alpha);
        if (value < 1.0 / 65535.0 || value < kEpsilon)
            break;
        width += 2;
    }
    return width - 2;
}

} // namespace

int gaussianKernelWidth(double radius, double sigma)
{
    return searchWidth(radius, sigma, 3, [](int j, double alpha) {
        double sum = 0.0;
        for (int i = -j; i <= j; ++i)
            sum += std::exp(-double(i * i) * alpha);
        return sum;
    });
}

int gaussianKernelWidth2D(double radius, double sigma)
{
    return searchWidth(radius, sigma, 3, [](int j, double alpha) {
        double sum = 0.0;
        for (int v = -j; v <= j; ++v)
            for (int u = -j; u <= j; ++u)
                sum += std::exp(-double(u * u + v * v) * alpha);
        return sum;
    });
}

} // namespace pixels
