#include "pixels/Emboss.h"

#include "pixels/KernelWidth.h"
#include "pixels/ParallelRows.h"
#include "pixels/RecursiveGaussian.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace pixels {

namespace {

// Up to this half width a direct sum is as quick as the recursion and exact.
constexpr int kDirectHalfWidth = 16;

double perceptibleReciprocal(double x)
{
    constexpr double epsilon = 1.0e-12;
    const double sign = x < 0 ? -1.0 : 1.0;
    return sign * x >= epsilon ? 1.0 / x : sign / epsilon;
}

// The kernel along the diagonal as the library builds and normalises it: the pixel (offset 0) has a
// positive weight, its neighbours at ±u negative ones following exp(-u² / σ²).
struct DiagonalKernel {
    int half = 0;
    double centre = 0;     // the pixel's own weight
    double neighbours = 0; // the weight of a neighbour at u is neighbours × exp(-u² / σ²)
    double spread = 0;     // σ

    DiagonalKernel(double radius, double sigma)
    {
        half = (gaussianKernelWidth(radius, sigma) - 1) / 2;
        spread = std::fabs(sigma) < 1.0e-12 ? 1.0e-12 : sigma;
        const double peak = 8.0 / (2.0 * M_PI * spread * spread);
        double normalize = peak;
        for (int u = 1; u <= half; ++u)
            normalize -= 2.0 * peak * falloff(u);
        const double gamma = perceptibleReciprocal(normalize);
        centre = peak * gamma;
        neighbours = -peak * gamma;
    }

    double falloff(int u) const { return std::exp(-double(u) * u / (spread * spread)); }
};

// One diagonal x + y = d, from its lower-left end up to its upper-right end, with `half` samples beyond
// each end where the edge pixels continue (read from the border copies, which no line overwrites).
struct Diagonal {
    int x0, y0, count;
};

Diagonal diagonal(const Picture16& p, int d)
{
    const int x0 = std::max(0, d - (p.height - 1));
    const int x1 = std::min(p.width - 1, d);
    return {x0, d - x0, x1 - x0 + 1};
}

} // namespace

void embossConvolve(const Picture16& picture, unsigned channels, double radius, double sigma)
{
    const Picture16& p = picture;
    if (p.width <= 0 || p.height <= 0 || channels == 0)
        return;
    const DiagonalKernel kernel(radius, sigma);
    const int half = kernel.half;
    const bool direct = half <= kDirectHalfWidth;
    std::vector<double> weights(std::size_t(half) + 1);
    for (int u = 0; u <= half; ++u)
        weights[std::size_t(u)] = u == 0 ? kernel.centre : kernel.neighbours * kernel.falloff(u);
    const RecursiveGaussian gaussian(kernel.spread / std::sqrt(2.0));

    // The edge rows and columns as they were: the samples beyond a diagonal's ends come from them.
    const std::vector<std::uint16_t> left = [&] {
        std::vector<std::uint16_t> c(std::size_t(p.height) * 4);
        for (int y = 0; y < p.height; ++y)
            std::copy_n(p.at(0, y), 4, c.begin() + std::ptrdiff_t(y) * 4);
        return c;
    }();
    const std::vector<std::uint16_t> right = [&] {
        std::vector<std::uint16_t> c(std::size_t(p.height) * 4);
        for (int y = 0; y < p.height; ++y)
            std::copy_n(p.at(p.width - 1, y), 4, c.begin() + std::ptrdiff_t(y) * 4);
        return c;
    }();
    const std::vector<std::uint16_t> top(p.at(0, 0), p.at(0, 0) + std::ptrdiff_t(p.width) * 4);
    const std::vector<std::uint16_t> bottom(p.at(0, p.height - 1), p.at(0, p.height - 1) + std::ptrdiff_t(p.width) * 4);
    // The pixel at (x, y) clamped into the picture, for a point beyond the picture's edge.
    const auto beyond = [&](int x, int y, int c) -> double {
        x = std::clamp(x, 0, p.width - 1);
        y = std::clamp(y, 0, p.height - 1);
        if (x == 0)
            return left[std::size_t(y) * 4 + std::size_t(c)];
        if (x == p.width - 1)
            return right[std::size_t(y) * 4 + std::size_t(c)];
        return (y == 0 ? top : bottom)[std::size_t(x) * 4 + std::size_t(c)];
    };

    const int lines = p.width + p.height - 1;
    parallelRowsWith(lines, 16, [&] {
        return [&, line = std::vector<double>(), ahead = std::vector<double>(), behind = std::vector<double>(),
                scratch = std::vector<std::complex<double>>()](int first, int last) mutable {
            for (int d = first; d < last; ++d) {
                const Diagonal g = diagonal(p, d);
                const int n = g.count + 2 * half;
                line.resize(std::size_t(n));
                ahead.resize(std::size_t(n));
                behind.resize(std::size_t(n));
                for (int c = 0; c < 4; ++c) {
                    if (!(channels & (1u << c)))
                        continue;
                    for (int i = 0; i < n; ++i) {
                        const int u = i - half;
                        const int x = g.x0 + u, y = g.y0 - u;
                        line[std::size_t(i)] = u >= 0 && u < g.count ? double(p.at(x, y)[c]) : beyond(x, y, c);
                    }
                    if (direct) {
                        for (int i = half; i < half + g.count; ++i) {
                            double sum = weights[0] * line[std::size_t(i)];
                            for (int u = 1; u <= half; ++u)
                                sum += weights[std::size_t(u)] * (line[std::size_t(i + u)] + line[std::size_t(i - u)]);
                            ahead[std::size_t(i)] = sum;
                        }
                    } else {
                        // The neighbours' Gaussian sum: the sums ahead and behind each both hold the pixel.
                        gaussian.forwardSums(line.data(), n, half + 1, ahead.data(), scratch);
                        std::reverse(line.begin(), line.end());
                        gaussian.forwardSums(line.data(), n, half + 1, behind.data(), scratch);
                        std::reverse(line.begin(), line.end());
                        std::reverse(behind.begin(), behind.end());
                        const double self = 2.0 * gaussian.weight(0);
                        for (int i = half; i < half + g.count; ++i) {
                            const double x = line[std::size_t(i)];
                            const double around = ahead[std::size_t(i)] + behind[std::size_t(i)] - self * x;
                            ahead[std::size_t(i)] = kernel.centre * x + kernel.neighbours * around;
                        }
                    }
                    for (int u = 0; u < g.count; ++u)
                        p.at(g.x0 + u, g.y0 - u)[c] = toChannel16(ahead[std::size_t(half + u)]);
                }
            }
        };
    });
}

} // namespace pixels
