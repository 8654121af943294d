#include "render/RenderLayers.h"

#include "modal/IMEffectModule.h"
#include "modal/TextureCache.h"
#include "modal/Utilities.h"
#include "platform/MemorySettings.h"
#include "render/ImageBorerRule.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace render {

namespace {

constexpr int kCompositeCode = 35;
const QString kTextureMark = QStringLiteral("texture");
const QString kUndarkenedLight = QStringLiteral("lighttexture07");
const QString kPlainFrameRule = QStringLiteral("0");

// Names in the catalogue start with "/" and are appended to the folder as they are.
QString resourceFile(const RenderInputs& inputs, const EffectStep& step)
{
    return inputs.resourcesPath + step.effectImage();
}

// Whole pixels from a real size, 0 for anything that is not a positive finite number.
int truncated(double value)
{
    return std::isfinite(value) && value >= 1 ? int(std::min(value, 1e9)) : 0;
}

} // namespace

QImage turnImage(const QImage& picture, int nRation)
{
    if (picture.isNull())
        return picture;
    QImage turned;
    switch (nRation) {
    case 90:
        // Qt turns clockwise for positive angles: the top edge becoming the left edge is -90.
        turned = picture.transformed(QTransform().rotate(-90));
        break;
    case 180:
        turned = picture.transformed(QTransform().rotate(180));
        break;
    case 270:
        turned = picture.transformed(QTransform().rotate(90));
        break;
    default:
        return picture;
    }
    return turned.isNull() ? picture : turned;
}

QImage mirrorImage(const QImage& picture, bool isflip, bool isflop)
{
    QImage result = picture;
    if (isflip && !result.isNull()) {
        const QImage flipped = result.mirrored(false, true);
        if (!flipped.isNull())
            result = flipped;
    }
    if (isflop && !result.isNull()) {
        const QImage flopped = result.mirrored(true, false);
        if (!flopped.isNull())
            result = flopped;
    }
    return result;
}

QImage runEffect(const std::vector<EffectStep>& steps, const QImage& input, double pixelScale)
{
    return IMEffectModule::sharedIMEffectModule().run(effectChain(steps, {}, pixelScale), input);
}

std::vector<EngineParams> effectChain(const std::vector<EffectStep>& steps, std::optional<int> channelBefore,
                                      double pixelScale)
{
    std::vector<EngineParams> chain;
    chain.reserve(steps.size());
    for (const EffectStep& step : steps) {
        chain.push_back(engineParams(step));
        chain.back().pixelScale = pixelScale;
    }
    if (!chain.empty())
        chain.front().channelBefore = channelBefore;
    return chain;
}

int channelAfter(const std::vector<EffectStep>& steps, int channelBefore)
{
    int channel = channelBefore;
    for (const EffectStep& step : steps)
        channel = IMEffectModule::channelMaskForIndex(step.intValue(effectkey::xmlimchannel), channel);
    return channel;
}

EngineParams compositeParams(const EffectStep& record)
{
    EngineParams params;
    params.neffectfunction = kCompositeCode;
    params.radius = 0;
    params.sigma = 0;
    params.nenum = record.intValue(effectkey::xmlnenum);
    return params;
}

QImage compositeInBands(const EngineParams& params, const QImage& under, const QImage& texture, qint64 bandPixels)
{
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    const int w = under.width();
    const int h = under.height();
    const int rows = int(std::clamp<qint64>(bandPixels / std::max(w, 1), 1, std::max(h, 1)));
    if (rows >= h || texture.size() != under.size() || under.format() != QImage::Format_ARGB32_Premultiplied ||
        texture.format() != QImage::Format_ARGB32_Premultiplied)
        return engine.run(params, under, texture);
    QImage result = platform::newPixelImage(w, h);
    if (result.isNull())
        return {};
    // One hold of the lock for every band, so no other caller's settings come between two of them.
    std::lock_guard lock(IMEffectModule::engineLock());
    for (int y = 0; y < h; y += rows) {
        const int n = std::min(rows, h - y);
        // The bands are the pictures' own rows, read in place.
        const QImage underBand(under.constScanLine(y), w, n, under.bytesPerLine(), under.format());
        const QImage textureBand(texture.constScanLine(y), w, n, texture.bytesPerLine(), texture.format());
        const QImage band = engine.run(params, underBand, textureBand);
        if (band.size() != QSize(w, n))
            return {};
        for (int r = 0; r < n; ++r)
            std::memcpy(result.scanLine(y + r), band.constScanLine(r), std::size_t(w) * 4);
    }
    return result;
}

bool lightDarkens(const QString& name)
{
    return name.contains(kTextureMark) && !name.contains(kUndarkenedLight);
}

QImage applyLight(const RenderInputs& inputs, const EffectStep& light, const QImage& input, TextureCache& cache)
{
    const bool darkens = !input.isNull() && lightDarkens(light.effectImage());
    return applyLight(inputs, light, input, darkens ? runEffect(inputs.darkeffect, input, inputs.pixelScale) : QImage(),
                      cache);
}

QImage applyLight(const RenderInputs& inputs, const EffectStep& light, const QImage& input, const QImage& darkened,
                  TextureCache& cache)
{
    if (input.isNull())
        return input;
    const QImage texture = cache.scaled(resourceFile(inputs, light), input.size());
    if (texture.isNull())
        return input;
    const QImage& under = lightDarkens(light.effectImage()) && !darkened.isNull() ? darkened : input;
    const QImage lit = compositeInBands(compositeParams(light), under, texture);
    return lit.isNull() ? input : lit;
}

BorderResult applyBorders(const RenderInputs& inputs, const QImage& picture, platform::Size size, TextureCache& cache)
{
    BorderResult result;
    result.image = picture;
    const int w = truncated(size.width);
    const int h = truncated(size.height);
    if (picture.isNull() || w < 1 || h < 1 || inputs.borders.empty())
        return result;
    const QImage scaled = picture.size() == QSize(w, h) && size.width == w && size.height == h
                              ? picture
                              : CreateScaledCGImage(picture, float(size.width), float(size.height));
    if (scaled.isNull())
        return result;

    for (const EffectStep& border : inputs.borders) {
        const QString framePath = resourceFile(inputs, border);
        if (border.value(effectkey::xmlframerule) == kPlainFrameRule) {
            QImage framed = scaled.copy();
            const QImage frame = cache.scaled(framePath, scaled.size());
            if (!frame.isNull() && !framed.isNull()) {
                QPainter painter(&framed);
                painter.drawImage(0, 0, frame);
            }
            if (!framed.isNull())
                result.image = framed;
        } else {
            result.image = doImageBorerRule(scaled, cache.texture(framePath), border, kCompositeCode, border.name(),
                                            1.0, border.intValue(effectkey::xmlframeresizeimage) != 0);
            result.ninePiece = true;
        }
        result.applied = true;
    }
    return result;
}

} // namespace render
