#include "PixelSepia.h"

#include "platform/MemorySettings.h"
#include "platform/ParallelRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <vector>

namespace {

constexpr int kRowsPerTask = 64;
constexpr int kLevels = 65536;
constexpr double kTop = 65535.0;

// Rounded as the library stores a value (by conversion, not std::floor, which is a call on baseline x86).
std::uint32_t toQuantum(double v)
{
    return v <= 0 ? 0 : v >= kTop ? std::uint32_t(kTop) : std::uint32_t(v + 0.5);
}

double luma(double r, double g, double b)
{
    return 0.212656 * r + 0.715158 * g + 0.072186 * b;
}

// The toned red, green and blue of a pixel, in 16-bit units.
struct Tone {
    double threshold;

    std::array<std::uint32_t, 3> operator()(std::uint32_t pixel) const
    {
        const double i = luma(double((pixel >> 16) & 0xffu) * 257.0, double((pixel >> 8) & 0xffu) * 257.0,
                              double(pixel & 0xffu) * 257.0);
        const std::uint32_t r = toQuantum(i > threshold ? kTop : i + kTop - threshold);
        std::uint32_t g = toQuantum(i > 7.0 * threshold / 6.0 ? kTop : i + kTop - 7.0 * threshold / 6.0);
        std::uint32_t b = toQuantum(i < threshold / 6.0 ? 0.0 : i - threshold / 6.0);
        const double floor = threshold / 7.0;
        if (double(g) < floor)
            g = toQuantum(floor);
        if (double(b) < floor)
            b = toQuantum(floor);
        return {r, g, b};
    }
};

// The normalisation's levels: the first whose running count from the bottom passes 0.15% of the pixels
// and the first whose running count from the top passes 0.05%.
struct Stretch {
    std::size_t black = 0, white = kLevels - 1;

    Stretch(const std::vector<std::uint64_t>& histogram, double pixels)
    {
        double count = 0;
        for (black = 0; black < kLevels; ++black)
            if ((count += double(histogram[black])) > pixels * 0.0015)
                break;
        count = 0;
        for (white = kLevels - 1; white != 0; --white)
            if ((count += double(histogram[white])) > pixels - pixels * 0.9995)
                break;
    }
    // Level by level; unchanged when black and white coincide (the library then leaves the channels).
    std::vector<std::uint32_t> table() const
    {
        std::vector<std::uint32_t> levels(kLevels);
        for (std::uint32_t v = 0; v < kLevels; ++v)
            levels[v] = black != white ? (*this)(v) : v;
        return levels;
    }
    std::uint32_t operator()(std::uint32_t v) const
    {
        if (v < black)
            return 0;
        if (v > white)
            return std::uint32_t(kTop);
        const double mapped = kTop * (double(v) - double(black)) / (double(white) - double(black));
        return mapped <= 0 ? 0 : mapped >= kTop ? std::uint32_t(kTop) : std::uint32_t(mapped + 0.5);
    }
};

// The sharpening contrast moves the HSB brightness V along a sine and keeps hue and saturation, so every
// channel is multiplied by V'/V; kept per 16-bit V.
std::vector<double> contrastFactors()
{
    std::vector<double> factors(kLevels, 0.0);
    for (int v = 1; v < kLevels; ++v) {
        const double b = v / kTop;
        const double moved = std::clamp(b + 0.5 * (0.5 * (std::sin(std::numbers::pi * (b - 0.5)) + 1.0) - b), 0.0, 1.0);
        factors[std::size_t(v)] = moved / b;
    }
    return factors;
}

// A 16-bit value as the library exports it in 8 bits.
std::uint32_t toByte(double q)
{
    return (toQuantum(q) + 128) / 257;
}

} // namespace

QImage sepiaPixels(const QImage& source, double threshold)
{
    if (source.isNull())
        return QImage();
    QImage result = platform::newPixelImage(source.width(), source.height());
    if (result.isNull())
        return QImage();
    const Tone tone{threshold};
    const int width = source.width();
    // Taken once: scanLine() on the result would touch its sharing state from every thread.
    uchar* const pixels = result.bits();
    const qsizetype bytesPerLine = result.bytesPerLine();

    std::vector<std::uint64_t> histogram(kLevels, 0);
    std::mutex merge;
    platform::parallelRanges(source.height(), kRowsPerTask * 4, [&](int begin, int end) {
        std::vector<std::uint32_t> local(kLevels, 0);
        for (int y = begin; y < end; ++y) {
            const auto* in = reinterpret_cast<const std::uint32_t*>(source.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const auto [r, g, b] = tone(in[x]);
                ++local[toQuantum(luma(r, g, b))];
            }
        }
        const std::lock_guard guard(merge);
        for (int i = 0; i < kLevels; ++i)
            histogram[std::size_t(i)] += local[std::size_t(i)];
    });
    const Stretch stretch(histogram, double(width) * double(source.height()));
    const std::vector<std::uint32_t> stretched = stretch.table();
    const std::vector<double> factors = contrastFactors();

    platform::parallelRanges(source.height(), kRowsPerTask, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const auto* in = reinterpret_cast<const std::uint32_t*>(source.constScanLine(y));
            auto* out = reinterpret_cast<std::uint32_t*>(pixels + y * bytesPerLine);
            for (int x = 0; x < width; ++x) {
                auto c = tone(in[x]);
                for (std::uint32_t& v : c)
                    v = stretched[v];
                const double factor = factors[std::max({c[0], c[1], c[2]})];
                const std::uint32_t a = in[x] >> 24;
                out[x] = (a << 24) | (std::min(toByte(c[0] * factor), a) << 16) |
                         (std::min(toByte(c[1] * factor), a) << 8) | std::min(toByte(c[2] * factor), a);
            }
        }
    });
    return result;
}
