#include "pixels/Vignette.h"

#include "pixels/BlurKernel.h"
#include "pixels/ParallelRows.h"
#include "pixels/VignetteOval.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pixels {

namespace {

// Below this the drawn outline's antialiasing shows through, and there the library's many-sided polygon
// and the exact ellipse differ by a few levels on single pixels; the library draws those.
constexpr double kNarrowestSigma = 0.5;
// Past the largest picture side the library takes, the blur or its radius make a kernel longer than any
// picture; the library is left to refuse or do that.
constexpr double kWidest = 20000;
// Grid points per blur length. Between them the blurred oval is bilinear to a small fraction of a level:
// its curvature is at most about 0.25 / sigma^2, so the error stays below 0.25 / (8 x 64) of white.
constexpr double kGridPerBlur = 8;
constexpr int kRowsPerTask = 32;

std::uint32_t blend(std::uint32_t pixel, float mask)
{
    const auto channel = [mask](std::uint32_t c) {
        const float v = 255.0f - (255.0f - float(c)) * mask;
        return std::uint32_t(v + 0.5f);
    };
    return 0xff000000u | (channel((pixel >> 16) & 0xffu) << 16) | (channel((pixel >> 8) & 0xffu) << 8) |
           channel(pixel & 0xffu);
}

// 0, step, 2 step, ... and the last position.
std::vector<int> gridPositions(int size, int step)
{
    std::vector<int> at;
    for (int i = 0; i < size - 1; i += step)
        at.push_back(i);
    at.push_back(size - 1);
    return at;
}

// For every position, the grid interval it falls in and its weight towards the interval's far end.
struct Interpolation {
    std::vector<int> index;
    std::vector<float> weight;

    Interpolation(const std::vector<int>& grid, int size) : index(std::size_t(size)), weight(std::size_t(size))
    {
        std::size_t i = 0;
        for (int p = 0; p < size; ++p) {
            while (i + 2 < grid.size() && grid[i + 1] <= p)
                ++i;
            const int span = i + 1 < grid.size() ? grid[i + 1] - grid[i] : 0;
            index[std::size_t(p)] = int(i);
            weight[std::size_t(p)] = span > 0 ? float(p - grid[i]) / float(span) : 0.0f;
        }
    }
};

// The oval of one row blurred along the row, at column x: the full run and the virtual pixels through
// the kernel's running sum, the partly covered pixels tap by tap.
double blurredAlongRow(const VignetteOval::Row& row, int width, const BlurKernel& kernel, int x)
{
    double value = 0;
    if (row.fullBegin < row.fullEnd)
        value += kernel.cumulative(x - row.fullBegin) - kernel.cumulative(x - row.fullEnd);
    if (row.first > 0)
        value += row.first * (1.0 - kernel.cumulative(x));
    if (row.last > 0)
        value += row.last * kernel.cumulative(x - width);
    for (const VignetteOval::Partial& part : row.partials)
        if (std::abs(x - part.x) <= kernel.reach())
            value += part.coverage * kernel.tap(x - part.x);
    return value;
}

// The blurred oval, exact on the grid: along the rows at the grid's columns, then down the columns at the
// grid's rows.
std::vector<float> maskOnGrid(const VignetteOval& oval, const BlurKernel& kernel, const std::vector<int>& columns,
                              const std::vector<int>& rows)
{
    const int height = oval.height();
    const std::size_t across = columns.size();
    std::vector<float> alongRows(std::size_t(height) * across);
    parallelRows(height, kRowsPerTask, [&](int first, int last) {
        for (int v = first; v < last; ++v)
            for (std::size_t i = 0; i < across; ++i)
                alongRows[std::size_t(v) * across + i] =
                    float(blurredAlongRow(oval.row(v), oval.width(), kernel, columns[i]));
    });
    std::vector<float> grid(rows.size() * across);
    const int reach = kernel.reach();
    parallelRows(int(rows.size()), 1, [&](int first, int last) {
        std::vector<double> sum(across);
        for (int j = first; j < last; ++j) {
            std::fill(sum.begin(), sum.end(), 0.0);
            for (int t = -reach; t <= reach; ++t) {
                const double k = kernel.tap(t);
                const float* h = &alongRows[std::size_t(std::clamp(rows[std::size_t(j)] - t, 0, height - 1)) * across];
                for (std::size_t i = 0; i < across; ++i)
                    sum[i] += k * h[i];
            }
            for (std::size_t i = 0; i < across; ++i)
                grid[std::size_t(j) * across + i] = float(sum[i]);
        }
    });
    return grid;
}

} // namespace

bool vignettePixels(const QImage& source, QImage& result, double blackPoint, double whitePoint, long insetX,
                    long insetY)
{
    const double radiusX = source.width() / 2.0 - double(insetX);
    const double radiusY = source.height() / 2.0 - double(insetY);
    const double sigma = std::fabs(whitePoint);
    if (source.isNull() || result.size() != source.size() || radiusX < 0.5 || radiusY < 0.5 || !(sigma <= kWidest) ||
        sigma < kNarrowestSigma || !(blackPoint <= kWidest))
        return false;
    const int width = source.width();
    const int height = source.height();
    const VignetteOval oval(width, height, radiusX, radiusY);
    const BlurKernel kernel(blackPoint, whitePoint);
    // A radius that cuts the kernel short makes the blurred oval change faster than its sigma says.
    const double smoothness = std::min(sigma, kernel.reach() / 3.0);
    const int step = std::max(1, int(smoothness / kGridPerBlur));
    const std::vector<int> columns = gridPositions(width, step);
    const std::vector<int> rows = gridPositions(height, step);
    const std::vector<float> grid = maskOnGrid(oval, kernel, columns, rows);
    const Interpolation acrossX(columns, width);
    const Interpolation acrossY(rows, height);
    const std::size_t across = columns.size();

    // Taken once: scanLine() on the result would touch its sharing state from every thread.
    uchar* const pixels = result.bits();
    const qsizetype bytesPerLine = result.bytesPerLine();
    parallelRows(height, kRowsPerTask, [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            const std::size_t j = std::size_t(acrossY.index[std::size_t(y)]);
            const float wy = acrossY.weight[std::size_t(y)];
            const float* top = &grid[j * across];
            const float* bottom = j + 1 < rows.size() ? &grid[(j + 1) * across] : top;
            const auto* in = reinterpret_cast<const std::uint32_t*>(source.constScanLine(y));
            auto* out = reinterpret_cast<std::uint32_t*>(pixels + y * bytesPerLine);
            for (int x = 0; x < width; ++x) {
                const std::size_t i = std::size_t(acrossX.index[std::size_t(x)]);
                const std::size_t i1 = std::min(i + 1, across - 1);
                const float wx = acrossX.weight[std::size_t(x)];
                const float upper = top[i] + (top[i1] - top[i]) * wx;
                const float lower = bottom[i] + (bottom[i1] - bottom[i]) * wx;
                const float mask = upper + (lower - upper) * wy;
                if (mask <= 0.0f)
                    out[x] = 0xffffffffu;
                else if (mask >= 1.0f)
                    out[x] = in[x] | 0xff000000u;
                else
                    out[x] = blend(in[x], mask);
            }
        }
    });
    return true;
}

} // namespace pixels
