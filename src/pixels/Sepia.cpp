#include "pixels/Sepia.h"

#include "pixels/ParallelRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <list>
#include <mutex>
#include <numbers>
#include <vector>

namespace pixels {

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

// A pixel's luma in 16-bit units, from a table per channel.
class PixelLuma {
public:
    PixelLuma()
    {
        for (int v = 0; v < 256; ++v) {
            red_[std::size_t(v)] = 0.212656 * (v * 257.0);
            green_[std::size_t(v)] = 0.715158 * (v * 257.0);
            blue_[std::size_t(v)] = 0.072186 * (v * 257.0);
        }
    }
    // Rounded to a level: everything the tone does afterwards depends on the luma alone, so the rest is
    // read from tables per level (a level is 1/257 of an 8-bit step; the rounding never shows).
    std::uint32_t operator()(std::uint32_t pixel) const
    {
        return toQuantum(red_[(pixel >> 16) & 0xffu] + green_[(pixel >> 8) & 0xffu] + blue_[pixel & 0xffu]);
    }

private:
    std::array<double, 256> red_{}, green_{}, blue_{};
};

// The toned red, green and blue of a luma, in 16-bit units.
struct Tone {
    double threshold;

    std::array<std::uint32_t, 3> operator()(double i) const
    {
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

void sepiaPixels(const ConstPicture32& source, const Picture32& result, double threshold)
{
    const Tone tone{threshold};
    const int width = source.width;

    const PixelLuma pixelLuma;
    // The toned colour's own luma, per level of the pixel's luma: what the normalisation counts.
    std::vector<std::uint16_t> tonedLuma(kLevels);
    for (std::size_t i = 0; i < kLevels; ++i) {
        const auto [r, g, b] = tone(double(i));
        tonedLuma[i] = std::uint16_t(toQuantum(luma(r, g, b)));
    }
    // One count per thread taking part, added up once the rows are done.
    std::list<std::vector<std::uint32_t>> counts;
    std::mutex made;
    parallelRowsWith(source.height, kRowsPerTask * 4, [&]() -> RowBand {
        std::vector<std::uint32_t>* local = nullptr;
        {
            const std::lock_guard guard(made);
            local = &counts.emplace_back(kLevels, 0);
        }
        return [&, local](int begin, int end) {
            std::uint32_t* count = local->data();
            for (int y = begin; y < end; ++y) {
                const std::uint32_t* in = source.row(y);
                for (int x = 0; x < width; ++x)
                    ++count[tonedLuma[pixelLuma(in[x])]];
            }
        };
    });
    std::vector<std::uint64_t> histogram(kLevels, 0);
    for (const std::vector<std::uint32_t>& local : counts)
        for (std::size_t i = 0; i < kLevels; ++i)
            histogram[i] += local[i];
    const Stretch stretch(histogram, double(width) * double(source.height));
    const std::vector<std::uint32_t> stretched = stretch.table();
    const std::vector<double> factors = contrastFactors();
    // The finished colour per level of the pixel's luma: tone, normalisation, contrast, 8 bits.
    std::vector<std::uint32_t> colours(kLevels);
    for (std::size_t i = 0; i < kLevels; ++i) {
        auto c = tone(double(i));
        for (std::uint32_t& v : c)
            v = stretched[v];
        const double factor = factors[std::max({c[0], c[1], c[2]})];
        colours[i] = (toByte(c[0] * factor) << 16) | (toByte(c[1] * factor) << 8) | toByte(c[2] * factor);
    }

    parallelRows(source.height, kRowsPerTask, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const std::uint32_t* in = source.row(y);
            std::uint32_t* out = result.row(y);
            for (int x = 0; x < width; ++x) {
                const std::uint32_t colour = colours[pixelLuma(in[x])];
                const std::uint32_t a = in[x] >> 24;
                if (a == 0xffu) {
                    out[x] = 0xff000000u | colour;
                    continue;
                }
                out[x] = (a << 24) | (std::min((colour >> 16) & 0xffu, a) << 16) |
                         (std::min((colour >> 8) & 0xffu, a) << 8) | std::min(colour & 0xffu, a);
            }
        }
    });
}

} // namespace pixels
