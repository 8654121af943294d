/*
 * Multiplies each pixel, in linear light, by a colour that blends from color0 at the gradient's
 * centre to color1 at its radius along a Gaussian falloff. Rows are processed in bands of eight,
 * and alpha passes through unchanged.
 */
#include "platform/GaussianGradient.h"

#include "platform/LinearLight.h"
#include "platform/PixelRows.h"
#include "platform/RowBands.h"

#include <algorithm>
#include <cmath>

namespace platform {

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

QImage multiplyByGradient(const QImage& input, const GaussianGradient& gradient)
{
    const PixelRows rows(input);
    if (rows.isNull())
        return QImage();
    const LinearColour inner = linearColour(gradient.color0);
    const LinearColour outer = linearColour(gradient.color1);
    // A radius of zero, a negative radius or NaN makes the weight 0 everywhere, so every pixel is
    // multiplied by color1.
    const bool flat = !(gradient.radius > 0.0);
    const auto cx = float(gradient.center.x);
    const auto cy = float(gradient.center.y);
    const float inverseSquared = flat ? 0.0f : float(1.0 / (gradient.radius * gradient.radius));
    // The falloff exp(-4.5 t²) is shifted and scaled so that it is 1 at the centre and exactly 0
    // at the radius. Here t² is the squared distance over the squared radius. At half the radius
    // t² = 0.25, which gives (0.3247 - 0.0111) / 0.9889 ≈ 0.317.
    const float floor = std::exp(-4.5f);
    const float span = 1.0f - floor;

    forEachRowBand(rows.height(), kBandRows, [&]() -> BandWorker {
        return [&](int first, int last) {
            const auto& decodeTable = linearlight::decodeTable();
            const auto& encodeTable = linearlight::encodeTable();
            for (int y = first; y < last; ++y) {
                const QRgb* in = rows.input(y);
                QRgb* out = rows.output(y);
                // Row y from the top is at height h - y - 0.5 from the bottom edge.
                const float dy = float(rows.height() - y) - 0.5f - cy;
                for (int x = 0; x < rows.width(); ++x) {
                    float weight = 0.0f;
                    if (!flat) {
                        // Distances are measured from pixel centres, at x + 0.5 and at the
                        // bottom-up height computed above, to match the centre's coordinates.
                        const float dx = float(x) + 0.5f - cx;
                        const float t2 = std::min((dx * dx + dy * dy) * inverseSquared, 1.0f);
                        // Pixels at or beyond the radius take color1 alone.
                        weight = t2 >= 1.0f ? 0.0f : (std::exp(-4.5f * t2) - floor) / span;
                    }
                    const float rest = 1.0f - weight;
                    const LinearPixel p = decodePixel(in[x], decodeTable);
                    // Each channel is scaled by its blend of the two colours in linear light and
                    // then encoded back.
                    out[x] = encodePixel(p.r * (inner.r * weight + outer.r * rest),
                                         p.g * (inner.g * weight + outer.g * rest),
                                         p.b * (inner.b * weight + outer.b * rest), p.a, encodeTable);
                }
            }
        };
    });
    return rows.result();
}

} // namespace platform
