#include "pixels/MotionBlur.h"

#include "pixels/KernelWidth.h"
#include "pixels/LineFilter.h"
#include "pixels/RecursiveGaussian.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pixels {

namespace {

// Up to this many weights a direct sum is as quick as the recursion and exact.
constexpr int kDirectWeights = 32;

struct Direction {
    bool along = false; // all samples on the pixel's row or column
    bool columns = false;
    bool reversed = false;
};

// The library's sample offsets, rounded half down; the blur runs along an axis only when they are
// 0, 1, 2, ... (or their negatives) in one coordinate and 0 in the other.
Direction directionOf(double angle, int width)
{
    const double radians = M_PI * angle / 180.0;
    const double px = width * std::sin(radians);
    const double py = width * std::cos(radians);
    const double length = std::hypot(px, py);
    bool rows = true, rowsBack = true, cols = true, colsBack = true;
    for (int i = 0; i < width; ++i) {
        const auto dx = long(std::ceil(i * py / length - 0.5));
        const auto dy = long(std::ceil(i * px / length - 0.5));
        rows = rows && dy == 0 && dx == i;
        rowsBack = rowsBack && dy == 0 && dx == -i;
        cols = cols && dx == 0 && dy == i;
        colsBack = colsBack && dx == 0 && dy == -i;
    }
    if (rows || rowsBack)
        return {true, false, rowsBack && !rows};
    if (cols || colsBack)
        return {true, true, colsBack && !cols};
    return {};
}

} // namespace

bool motionBlur(const Picture16& picture, unsigned channels, double radius, double sigma, double angle)
{
    const int width = gaussianKernelWidth(radius, sigma);
    const Direction direction = directionOf(angle, width);
    if (!direction.along)
        return false;
    const LineWork work{picture, channels, direction.columns, direction.reversed};
    const double spread = std::fabs(sigma) < 1.0e-12 ? 1.0e-12 : sigma;
    if (width <= kDirectWeights) {
        std::vector<double> weights(static_cast<std::size_t>(width));
        double total = 0;
        for (int i = 0; i < width; ++i)
            total += weights[std::size_t(i)] = std::exp(-double(i) * i / (2.0 * spread * spread));
        for (double& w : weights)
            w /= total;
        filterLines(work, [&](const double* in, int count, double* out, auto&) {
            for (int n = 0; n < count; ++n) {
                double sum = 0;
                for (int i = 0; i < width; ++i)
                    sum += weights[std::size_t(i)] * in[std::min(n + i, count - 1)];
                out[n] = sum;
            }
        });
        return true;
    }
    const RecursiveGaussian gaussian(spread);
    const double scale = 1.0 / gaussian.sum(width);
    filterLines(work, [&](const double* in, int count, double* out, auto& scratch) {
        gaussian.forwardSums(in, count, width, out, scratch);
        for (int n = 0; n < count; ++n)
            out[n] *= scale;
    });
    return true;
}

} // namespace pixels
