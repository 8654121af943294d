/*
 * Multiplies each pixel's linear colour by a radial blend of two colours whose share of the inner
 * colour falls off as a Gaussian of the distance from the centre. Both gradient colours are
 * converted once, before the rows run. Each row band then decodes its pixels through the
 * linear-light tables, scales red, green and blue by the blended colour, and encodes them back
 * with alpha passed through. The QImage overload wraps this through PixelRows.
 */
#include "pixels/GaussianGradient.h"

#include "pixels/LinearLight.h"
#include "pixels/ParallelRows.h"
#include "pixels/PixelRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pixels {

namespace {

using namespace linearlight;

constexpr int kBandRows = 8;

struct LinearColour {
    float r, g, b;
};

LinearColour linearColour(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return {float(decode(rgb.redF())), float(decode(rgb.greenF())), float(decode(rgb.blueF()))};
}

} // namespace

void multiplyByGradient(const ConstPicture32& input, const Picture32& target, const GaussianGradient& gradient)
{
    const LinearColour inner = linearColour(gradient.color0);
    const LinearColour outer = linearColour(gradient.color1);
    const bool flat = !(gradient.radius > 0.0);
    const auto cx = float(gradient.center.x);
    const auto cy = float(gradient.center.y);
    // With a non-positive radius the weight stays 0, so every pixel is scaled by the outer colour
    // alone.
    const float inverseSquared = flat ? 0.0f : float(1.0 / (gradient.radius * gradient.radius));
    // Subtracting e^(-4.5) and dividing by its complement brings the weight to exactly 0 at the
    // radius and exactly 1 at the centre.
    const float floor = std::exp(-4.5f);
    const float span = 1.0f - floor;

    parallelRowsWith(input.height, kBandRows, [&]() -> RowBand {
        return [&](int first, int last) {
            const auto& decodeTable = linearlight::decodeTable();
            const auto& encodeTable = linearlight::encodeTable();
            for (int y = first; y < last; ++y) {
                const std::uint32_t* in = input.row(y);
                std::uint32_t* out = target.row(y);
                // Row y from the top is at height h - y - 0.5 from the bottom edge.
                const float dy = float(input.height - y) - 0.5f - cy;
                for (int x = 0; x < input.width; ++x) {
                    float weight = 0.0f;
                    if (!flat) {
                        const float dx = float(x) + 0.5f - cx;
                        // For radius 10 and a distance of 5, t2 is 0.25 and the weight is
                        // (e^-1.125 - e^-4.5) / (1 - e^-4.5), about 0.317. The clamp makes every
                        // pixel at or past the radius take weight 0.
                        const float t2 = std::min((dx * dx + dy * dy) * inverseSquared, 1.0f);
                        weight = t2 >= 1.0f ? 0.0f : (std::exp(-4.5f * t2) - floor) / span;
                    }
                    const float rest = 1.0f - weight;
                    const LinearPixel p = decodePixel(in[x], decodeTable);
                    out[x] = encodePixel(p.r * (inner.r * weight + outer.r * rest),
                                         p.g * (inner.g * weight + outer.g * rest),
                                         p.b * (inner.b * weight + outer.b * rest), p.a, encodeTable);
                }
            }
        };
    });
}

QImage multiplyByGradient(const QImage& input, const GaussianGradient& gradient)
{
    const PixelRows rows(input);
    // A null or empty input gives a null image without running the filter.
    if (rows.isNull())
        return QImage();
    multiplyByGradient(rows.input(), rows.output(), gradient);
    return rows.result();
}

} // namespace pixels
