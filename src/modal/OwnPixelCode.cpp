/*
 * Runs three effect codes on the picture's own pixels; any other code or a null picture gives a
 * null image, and so does a failed allocation or a failed vignette. A picture in any other format
 * is first turned into premultiplied ARGB32. A result of the same size is then allocated, and the
 * routine for the code fills it.
 */
#include "OwnPixelCode.h"

#include "pixels/Modulate.h"
#include "pixels/PixelRows.h"
#include "pixels/Sepia.h"
#include "pixels/Vignette.h"
#include "platform/services/MemorySettings.h"

namespace {

constexpr int kModulate = 110;
constexpr int kSepia = 157;
constexpr int kVignette = 226;

} // namespace

QImage ownPixelCode(int code, const EffectParameters& parameters, const QImage& source)
{
    if (source.isNull() || (code != kModulate && code != kSepia && code != kVignette))
        return QImage();
    // Modulate's third parameter is the hue; turning it is left to the library.
    if (code == kModulate && parameters.brightness != 100.0f)
        return QImage();
    // A picture already in premultiplied ARGB32 is used as it is, through a shared copy rather
    // than a conversion.
    const QImage picture = source.format() == QImage::Format_ARGB32_Premultiplied
                               ? source
                               : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result = platform::newPixelImage(picture.width(), picture.height());
    if (result.isNull())
        return QImage();
    switch (code) {
    case kModulate:
        pixels::modulatePixels(pixels::constPixelsOf(picture), pixels::pixelsOf(result), parameters.radius,
                               parameters.sigma);
        return result;
    case kSepia:
        pixels::sepiaPixels(pixels::constPixelsOf(picture), pixels::pixelsOf(result), parameters.radius);
        return result;
    default:
        // Only the vignette reports failure; its last two parameters go through effectInt.
        if (!pixels::vignettePixels(picture, result, parameters.radius, parameters.sigma,
                                    effectInt(parameters.brightness), effectInt(parameters.contrast)))
            return QImage();
        return result;
    }
}
