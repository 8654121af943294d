/*
 * Blends an opaque layer onto a 16-bit picture in place, colour by colour. Each blendOpaque form
 * wraps its layer in a reader that turns one pixel into three values from 0 to 1. blendWith turns
 * the runtime mode into a template argument, so blendRows runs one fixed formula over row bands in
 * parallel: it reads each colour of `under` at its place, blends it and writes it back. The fourth
 * value of each pixel is never read or written.
 */
#include "pixels/Blend.h"

#include "pixels/ParallelRows.h"

#include <cmath>

namespace pixels {

namespace {

constexpr int kRowsPerBand = 32;
constexpr double kFrom16 = 1.0 / 65535.0;
constexpr double kFrom8 = 1.0 / 255.0;

// One colour of `over` (s) on one of `under` (d), both opaque, from 0 to 1: the library's formulas with
// every alpha 1.
template <Blend blend> double blended(double s, double d)
{
    if constexpr (blend == Blend::Multiply) {
        return s * d;
    } else if constexpr (blend == Blend::Overlay) {
        return 2 * d < 1 ? 2 * s * d : 1 - 2 * (1 - d) * (1 - s);
    } else if constexpr (blend == Blend::SoftLight) {
        if (2 * s < 1)
            return d * (1 + (2 * s - 1) * (1 - d));
        if (2 * s > 1 && 4 * d <= 1)
            return d + (2 * s - 1) * (4 * d * (4 * d + 1) * (d - 1) + 7 * d);
        return d + (2 * s - 1) * (std::sqrt(d) - d);
    } else {
        // Colour dodge: s + d ≥ 1 gives 1, which also keeps s = 1 from dividing by zero, since d
        // is never negative; s = 0.5, d = 0.25 gives 0.25 × 2 = 0.5.
        return s + d >= 1 ? 1 : d * (1 / (1 - s));
    }
}

// `Over` reads the three colours of a pixel of the layer laid on, each from 0 to 1.
template <Blend blend, typename Over> void blendRows(const Picture16& under, ColourPlaces places, const Over& over)
{
    parallelRows(under.height, kRowsPerBand, [&](int first, int last) {
        double s[3];
        for (int y = first; y < last; ++y) {
            std::uint16_t* p = under.at(0, y);
            // Four 16-bit values per pixel, in whatever order `places` names.
            for (int x = 0; x < under.width; ++x, p += 4) {
                over(x, y, s);
                p[places.red] = toChannel16(65535.0 * blended<blend>(s[0], p[places.red] * kFrom16));
                p[places.green] = toChannel16(65535.0 * blended<blend>(s[1], p[places.green] * kFrom16));
                p[places.blue] = toChannel16(65535.0 * blended<blend>(s[2], p[places.blue] * kFrom16));
            }
        }
    });
}

template <typename Over> void blendWith(const Picture16& under, ColourPlaces places, const Over& over, Blend blend)
{
    // Each enumerator has its case; any other value blends nothing.
    switch (blend) {
    case Blend::Multiply:
        return blendRows<Blend::Multiply>(under, places, over);
    case Blend::Overlay:
        return blendRows<Blend::Overlay>(under, places, over);
    case Blend::SoftLight:
        return blendRows<Blend::SoftLight>(under, places, over);
    case Blend::ColorDodge:
        return blendRows<Blend::ColorDodge>(under, places, over);
    }
}

} // namespace

void blendOpaque(const Picture16& under, ColourPlaces places, const ConstPicture32& over, Blend blend)
{
    blendWith(
        under, places,
        [&over](int x, int y, double(&s)[3]) {
            const std::uint32_t p = over.row(y)[x];
            // Bits 16–23 are red, 8–15 green and 0–7 blue, and the top byte is unused. Dividing by
            // 255 matches v × 257 / 65535, since 255 × 257 = 65535.
            s[0] = double((p >> 16) & 0xffu) * kFrom8;
            s[1] = double((p >> 8) & 0xffu) * kFrom8;
            s[2] = double(p & 0xffu) * kFrom8;
        },
        blend);
}

void blendOpaque(const Picture16& under, ColourPlaces places, const Picture16& over, Blend blend)
{
    blendWith(
        under, places,
        [&over, places](int x, int y, double(&s)[3]) {
            const std::uint16_t* p = over.at(x, y);
            s[0] = p[places.red] * kFrom16;
            s[1] = p[places.green] * kFrom16;
            s[2] = p[places.blue] * kFrom16;
        },
        blend);
}

} // namespace pixels
