#include "OwnPixelCode.h"

#include "IMEffectModule.h"
#include "IMEffectOperations.h"
#include "PixelModulate.h"
#include "PixelSepia.h"
#include "PixelVignette.h"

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
    const QImage pixels = source.format() == QImage::Format_ARGB32_Premultiplied
                              ? source
                              : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    switch (code) {
    case kModulate:
        return modulatePixels(pixels, engine.radius(), engine.sigma(), engine.brightness());
    case kSepia:
        return sepiaPixels(pixels, engine.radius());
    default:
        return vignettePixels(pixels, engine.radius(), engine.sigma(), effectInt(engine.brightness()),
                              effectInt(engine.contrast()));
    }
}
