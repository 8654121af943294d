#include "pixels/KernelWidth.h"

#include <cmath>

namespace pixels {

int gaussianKernelWidth(double radius, double sigma)
{
    constexpr double epsilon = 1.0e-12;
    constexpr double levelScale = 1.0 / 65535.0;
    if (radius > epsilon)
        return int(2.0 * std::ceil(radius) + 1.0);
    const double spread = std::fabs(sigma);
    if (spread <= epsilon)
        return 3;
    const double alpha = 1.0 / (2.0 * spread * spread);
    const double beta = 1.0 / (std::sqrt(2.0 * M_PI) * spread);
    int width = 5;
    for (;;) {
        double normalize = 0.0;
        const int j = (width - 1) / 2;
        for (int i = -j; i <= j; ++i)
            normalize += std::exp(-double(i * i) * alpha) * beta;
        const double value = std::exp(-double(j * j) * alpha) * beta / normalize;
        if (value < levelScale || value < epsilon)
            break;
        width += 2;
    }
    return width - 2;
}

int gaussianKernelWidth2D(double radius, double sigma)
{
    constexpr double epsilon = 1.0e-12;
    constexpr double levelScale = 1.0 / 65535.0;
    if (radius > epsilon)
        return int(2.0 * std::ceil(radius) + 1.0);
    const double spread = std::fabs(sigma);
    if (spread <= epsilon)
        return 3;
    const double alpha = 1.0 / (2.0 * spread * spread);
    const double beta = 1.0 / (2.0 * M_PI * spread * spread);
    int width = 5;
    for (;;) {
        double normalize = 0.0;
        const int j = (width - 1) / 2;
        for (int v = -j; v <= j; ++v)
            for (int u = -j; u <= j; ++u)
                normalize += std::exp(-double(u * u + v * v) * alpha) * beta;
        const double value = std::exp(-double(j * j) * alpha) * beta / normalize;
        if (value < levelScale || value < epsilon)
            break;
        width += 2;
    }
    return width - 2;
}

} // namespace pixels
