#include "render/RenderLayers.h"

#include "modal/IMEffectModule.h"
#include "modal/TextureCache.h"
#include "modal/Utilities.h"
#include "platform/services/MemorySettings.h"
#include "render/ImageBorerRule.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <array>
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

namespace {

// Engine codes that map each pixel to a new value by itself (curves, levels, colour changes, noise):
// run over bands of a picture they give the pixels one pass gives.
constexpr std::array kPixelwiseCodes{7, 21, 32, 59, 71, 103, 110, 115, 204, 205};

bool pixelwise(const EffectStep& step)
{
    return std::find(kPixelwiseCodes.begin(), kPixelwiseCodes.end(), step.effectFunction()) != kPixelwiseCodes.end();
}

// The steps `chain` over `picture`, whose only reference the caller handed over: one whole-picture
// conversion per step when `banded` is false, else every step over each band in turn, written over the
// band's own rows. False when a whole-picture step failed, which ends the effect.
bool runSteps(std::vector<EngineParams> chain, QImage& picture, bool banded)
{
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    if (!banded) {
        for (const EngineParams& params : chain) {
            QImage next = engine.run(params, picture);
            if (next.isNull())
                return false;
            picture = std::move(next);
        }
        return true;
    }
    const int w = picture.width();
    const int h = picture.height();
    const int rows = int(std::clamp<qint64>(kLightBandPixels / std::max(w, 1), 1, h));
    for (int y = 0; y < h; y += rows) {
        const int n = std::min(rows, h - y);
        const QImage band(picture.constScanLine(y), w, n, picture.bytesPerLine(), picture.format());
        // Every band starts from the channel mask the effect started from.
        const QImage done = engine.run(chain, band);
        if (done.size() != QSize(w, n) || done.constBits() == band.constBits())
            continue;
        for (int r = 0; r < n; ++r)
            std::memcpy(picture.scanLine(y + r), done.constScanLine(r), std::size_t(w) * 4);
    }
    return true;
}

} // namespace

QImage runEffectReplacing(const std::vector<EffectStep>& steps, QImage picture, double pixelScale)
{
    if (steps.empty() || picture.isNull())
        return picture;
    // One hold of the lock for the whole effect, as a chain has: no other caller's step comes between
    // two of these, and each step starts from the channel mask its predecessor left.
    std::lock_guard lock(IMEffectModule::engineLock());
    const bool large = qint64(picture.width()) * picture.height() > kLightBandPixels &&
                       picture.format() == QImage::Format_ARGB32_Premultiplied && picture.isDetached();
    int channel = IMEffectModule::sharedIMEffectModule().imchannel();
    // Runs of pixel-by-pixel steps go over bands of a large picture, so the library's 16-bit copies
    // are a band's; the others take the whole picture.
    for (std::size_t first = 0; first < steps.size();) {
        const bool banded = large && pixelwise(steps[first]);
        std::size_t last = first + 1;
        while (last < steps.size() && large && pixelwise(steps[last]) == banded)
            ++last;
        const std::vector<EffectStep> run(steps.begin() + std::ptrdiff_t(first), steps.begin() + std::ptrdiff_t(last));
        if (!runSteps(effectChain(run, channel, pixelScale), picture, banded))
            break;
        channel = channelAfter(run, channel);
        first = last;
    }
    return picture;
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

namespace {

// `params` over `picture` (with `second`'s rows beside each band, when it is not null) in bands of at
// most `bandPixels` pixels, each band's result written over the picture's rows when the picture's
// pixels are its own, else into a new picture. A band the engine refuses ends the run with a null
// picture, or with `keepRefused` keeps its own pixels while the others go on.
QImage runInBands(const EngineParams& params, QImage picture, const QImage& second, qint64 bandPixels, bool keepRefused)
{
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    const int w = picture.width();
    const int h = picture.height();
    const int rows = int(std::clamp<qint64>(bandPixels / std::max(w, 1), 1, std::max(h, 1)));
    const bool paired = !second.isNull();
    if (rows >= h || (paired && second.size() != picture.size()) ||
        picture.format() != QImage::Format_ARGB32_Premultiplied ||
        (paired && second.format() != QImage::Format_ARGB32_Premultiplied)) {
        QImage whole = engine.run(params, picture, second);
        return whole.isNull() && keepRefused ? picture : whole;
    }
    // Handed over, the picture takes its own result: each band is read before its rows are written.
    const bool inPlace = picture.isDetached();
    QImage result = inPlace ? std::move(picture) : platform::newPixelImage(w, h);
    if (result.isNull())
        return {};
    const QImage& source = inPlace ? result : picture;
    // One hold of the lock for every band, so no other caller's settings come between two of them.
    std::lock_guard lock(IMEffectModule::engineLock());
    for (int y = 0; y < h; y += rows) {
        const int n = std::min(rows, h - y);
        // The bands are the pictures' own rows, read in place.
        const QImage band(source.constScanLine(y), w, n, source.bytesPerLine(), source.format());
        const QImage secondBand =
            paired ? QImage(second.constScanLine(y), w, n, second.bytesPerLine(), second.format()) : QImage();
        const QImage done = engine.run(params, band, secondBand);
        const bool refused = done.size() != QSize(w, n);
        if (refused && !keepRefused)
            return {};
        // A refused band already holds its own pixels when the picture is written over.
        if (refused && inPlace)
            continue;
        const QImage& rowsFrom = refused ? band : done;
        for (int r = 0; r < n; ++r)
            std::memcpy(result.scanLine(y + r), rowsFrom.constScanLine(r), std::size_t(w) * 4);
    }
    return result;
}

} // namespace

QImage compositeInBands(const EngineParams& params, QImage under, const QImage& texture, qint64 bandPixels)
{
    if (texture.isNull())
        return IMEffectModule::sharedIMEffectModule().run(params, under, texture);
    return runInBands(params, std::move(under), texture, bandPixels, false);
}

QImage runPixelwiseInBands(const EngineParams& params, QImage picture, qint64 bandPixels)
{
    return runInBands(params, std::move(picture), QImage(), bandPixels, true);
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

SplitBorder splitBorder(const RenderInputs& inputs, const QImage& input, const BorderResult& framed,
                        TextureCache& cache)
{
    if (!framed.applied || framed.image.isNull() || input.isNull())
        return {};
    QImage clear(input.size(), QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    const platform::Size size{double(input.width()), double(input.height())};
    // Every border is drawn over the picture, so the frame drawn over a clear picture and laid over
    // the picture gives the framed picture again.
    const BorderResult frame = applyBorders(inputs, clear, size, cache);
    if (!frame.applied || frame.image.size() != framed.image.size())
        return {};
    const QSize kept = framed.image.size();
    SplitBorder split;
    split.picture = kept == input.size()
                        ? input
                        : input.copy((input.width() - kept.width()) / 2, (input.height() - kept.height()) / 2,
                                     kept.width(), kept.height());
    split.frame = frame.image;
    return split;
}

} // namespace render
