#include "PixelModulate.h"

#include "platform/MemorySettings.h"
#include "platform/ParallelRows.h"

#include <wand/MagickWand.h>

#include <algorithm>
#include <cstdint>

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

Quantum toQuantum(double v)
{
    return Quantum(std::clamp(v, 0.0, 1.0) * 65535.0 + 0.5);
}

} // namespace

QImage modulatePixels(const QImage& source, double brightness, double saturation, double hue)
{
    if (source.isNull() || hue != 100.0)
        return QImage();
    QImage result = platform::newPixelImage(source.width(), source.height());
    if (result.isNull())
        return QImage();
    const Modulation m{0.01 * brightness, 0.01 * saturation};
    const int width = source.width();
    // Taken once: scanLine() on the result would touch its sharing state from every thread.
    uchar* const pixels = result.bits();
    const qsizetype bytesPerLine = result.bytesPerLine();
    platform::parallelRanges(source.height(), kRowsPerTask, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const auto* in = reinterpret_cast<const std::uint32_t*>(source.constScanLine(y));
            auto* out = reinterpret_cast<std::uint32_t*>(pixels + y * bytesPerLine);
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
    return result;
}

bool modulateWandPixels(MagickWand* wand, double brightness, double saturation)
{
    Image* image = wand ? GetImageFromMagickWand(wand) : nullptr;
    if (!image || SetImageStorageClass(image, DirectClass) == MagickFalse)
        return false;
    const auto columns = static_cast<ssize_t>(image->columns);
    const auto rows = static_cast<ssize_t>(image->rows);
    // The whole picture at once: for a picture held in memory this is the library's own buffer.
    PixelPacket* pixels = GetAuthenticPixels(image, 0, 0, image->columns, image->rows, &image->exception);
    if (!pixels)
        return false;
    const Modulation m{0.01 * brightness, 0.01 * saturation};
    platform::parallelRanges(int(rows), kRowsPerTask, [&](int begin, int end) {
        for (PixelPacket* p = pixels + begin * columns; p != pixels + end * columns; ++p) {
            constexpr double scale = 1.0 / 65535.0;
            double c[3] = {p->red * scale, p->green * scale, p->blue * scale};
            m.apply(c);
            p->red = toQuantum(c[0]);
            p->green = toQuantum(c[1]);
            p->blue = toQuantum(c[2]);
        }
    });
    return SyncAuthenticPixels(image, &image->exception) != MagickFalse;
}
