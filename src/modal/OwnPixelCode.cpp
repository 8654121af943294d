#include "OwnPixelCode.h"

#include "IMEffectModule.h"
#include "IMEffectOperations.h"
#include "PixelModulate.h"
#include "PixelSepia.h"
#include "pixels/Vignette.h"
#include "platform/MemorySettings.h"

namespace {

constexpr int kModulate = 110;
constexpr int kSepia = 157;
constexpr int kVignette = 226;

} // namespace

QImage ownPixelCode(const IMEffectModule& engine, const QImage& source)
{
    const int code = engine.neffectfunction();
    if (source.isNull() || (code != kModulate && code != kSepia && code != kVignette))
        return QImage();
    const QImage picture = source.format() == QImage::Format_ARGB32_Premultiplied
                               ? source
                               : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    switch (code) {
    case kModulate:
        return modulatePixels(picture, engine.radius(), engine.sigma(), engine.brightness());
    case kSepia:
        return sepiaPixels(picture, engine.radius());
    default: {
        QImage result = platform::newPixelImage(picture.width(), picture.height());
        if (result.isNull() || !pixels::vignettePixels(picture, result, engine.radius(), engine.sigma(),
                                                       effectInt(engine.brightness()), effectInt(engine.contrast())))
            return QImage();
        return result;
    }
    }
}
