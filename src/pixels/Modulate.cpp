#include "pixels/Modulate.h"

#include "pixels/ParallelRows.h"

#include <algorithm>
#include <cstdint>

namespace pixels {

namespace {

constexpr int kRowsPerTask = 64;

// One pixel's red, green and blue, each from 0 to 1, through the HSL round trip with the hue kept.
struct Modulation {
    double lightness, saturation; // factors: 1 keeps

    void apply(double (&c)[3]) const
    {
        const double hi = std::max({c[0], c[1], c[2]});
        const double lo = std::min({c[0], c[1], c[2]});
        const double span = hi - lo;
        const double l = (hi + lo) / 2;
        if (span <= 0) {
            c[0] = c[1] = c[2] = l * lightness;
            return;
        }
        const double s = (l <= 0.5 ? span / (2 * l) : span / (2 - 2 * l)) * saturation;
        const double l2 = l * lightness;
        const double span2 = (l2 <= 0.5 ? 2 * l2 : 2 - 2 * l2) * s;
        const double lo2 = l2 - span2 / 2;
        for (double& v : c)
            v = lo2 + (v - lo) / span * span2;
    }
};

// A value from 0 to 1 as the library stores it in 16 bits and then exports it as 8.
std::uint32_t toByte(double v)
{
    const auto q = std::uint32_t(std::clamp(v, 0.0, 1.0) * 65535.0 + 0.5);
    return (q + 128) / 257;
}

// The same for a value in 8-bit units (0 to 255).
std::uint32_t byteToByte(float v)
{
    const auto q = std::uint32_t(std::clamp(v * 257.0f + 0.5f, 0.0f, 65535.0f));
    return (q + 128) / 257;
}

// With the lightness kept the round trip is exact arithmetic: each channel's distance from the lightness
// (the mean of its largest and smallest) is scaled by the saturation.
void saturateRow(const std::uint32_t* in, std::uint32_t* out, int width, float saturation)
{
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = in[x];
        const float r = float((p >> 16) & 0xffu);
        const float g = float((p >> 8) & 0xffu);
        const float b = float(p & 0xffu);
        const float l = (std::max({r, g, b}) + std::min({r, g, b})) * 0.5f;
        const std::uint32_t a = p >> 24;
        out[x] = (a << 24) | (std::min(byteToByte(l + saturation * (r - l)), a) << 16) |
                 (std::min(byteToByte(l + saturation * (g - l)), a) << 8) |
                 std::min(byteToByte(l + saturation * (b - l)), a);
    }
}

std::uint16_t toQuantum(double v)
{
    return std::uint16_t(std::clamp(v, 0.0, 1.0) * 65535.0 + 0.5);
}

} // namespace

void modulatePixels(const ConstPicture32& source, const Picture32& result, double brightness, double saturation)
{
    const Modulation m{0.01 * brightness, 0.01 * saturation};
    const int width = source.width;
    parallelRows(source.height, kRowsPerTask, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const std::uint32_t* in = source.row(y);
            std::uint32_t* out = result.row(y);
            if (brightness == 100.0) {
                saturateRow(in, out, width, float(m.saturation));
                continue;
            }
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = in[x];
                double c[3] = {double((p >> 16) & 0xffu) / 255.0, double((p >> 8) & 0xffu) / 255.0,
                               double(p & 0xffu) / 255.0};
                m.apply(c);
                const std::uint32_t a = p >> 24;
                out[x] = (a << 24) | (std::min(toByte(c[0]), a) << 16) | (std::min(toByte(c[1]), a) << 8) |
                         std::min(toByte(c[2]), a);
            }
        }
    });
}

void modulatePicture16(const Picture16& picture, unsigned colourPlaces, double brightness, double saturation)
{
    int places[3] = {};
    int found = 0;
    for (int place = 0; place < 4 && found < 3; ++place)
        if (colourPlaces & (1u << place))
            places[found++] = place;
    const Modulation m{0.01 * brightness, 0.01 * saturation};
    parallelRows(picture.height, kRowsPerTask, [&](int begin, int end) {
        for (std::uint16_t* p = picture.at(0, begin); p != picture.at(0, end); p += 4) {
            constexpr double scale = 1.0 / 65535.0;
            double c[3] = {p[places[0]] * scale, p[places[1]] * scale, p[places[2]] * scale};
            m.apply(c);
            for (int i = 0; i < 3; ++i)
                p[places[i]] = toQuantum(c[i]);
        }
    });
}

} // namespace pixels
