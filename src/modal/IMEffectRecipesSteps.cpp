#include "IMEffectRecipesSteps.h"

#include "IMEffectModule.h"
#include "WandPixelFilters.h"
#include "WandToneCurves.h"

namespace recipes {
namespace {

// Writes what the row writes into the engine first; the mask the level then works on.
ChannelType prepareLevel(IMEffectModule& engine, const LevelRow& row)
{
    if (row.writes != LevelRow::Writes::Nothing)
        engine.setImchannel(row.channel);
    if (row.writes == LevelRow::Writes::ChannelAndParams) {
        engine.setRadius(row.r);
        engine.setSigma(row.g);
        engine.setBrightness(row.b);
    }
    return ChannelType(row.channel == kCurrentChannel ? engine.imchannel() : row.channel);
}

bool applyLevel(const IMEffectModule& engine, MagickWand* wand, const LevelRow& row, ChannelType mask)
{
    double black = row.black;
    double gamma = row.gamma;
    double white = row.white;
    if (row.values == LevelRow::Values::FromParams) {
        black = 256.0 * double(engine.radius()) - 1.0;
        white = 256.0 * double(engine.brightness()) - 1.0;
    }
    if (row.values != LevelRow::Values::Constants)
        gamma = double(engine.sigma());
    return MagickLevelImageChannel(wand, mask, black, gamma, white) != MagickFalse;
}

} // namespace

bool runLook(IMEffectModule& engine, MagickWand* wand, const Look& look)
{
    // The levels and the contrast change each value by itself: on our own code they are gathered on one
    // ramp and laid over the picture once, unless one reaches the opacity.
    std::optional<WandToneCurves> curves;
    if (engine.usesOwnPixelCode() && (look.contrast || look.levels.size() > 0))
        curves.emplace();
    MagickWand* tones = curves && curves->ramp() ? curves->ramp() : wand;
    bool ok = false;
    if (look.contrast)
        ok = MagickBrightnessContrastImage(tones, 0, *look.contrast) != MagickFalse;
    for (const LevelRow& row : look.levels) {
        const ChannelType mask = prepareLevel(engine, row);
        if (tones != wand && !WandToneCurves::fitsChannels(mask)) {
            if (!curves->applyTo(wand))
                return false;
            tones = wand;
        }
        ok = applyLevel(engine, tones, row, mask);
    }
    if (tones != wand && !curves->applyTo(wand))
        return false;
    if (look.saturation)
        ok = engine.usesOwnPixelCode() ? modulateWandPixels(wand, 100, *look.saturation)
                                       : MagickModulateImage(wand, 100, *look.saturation, 100) != MagickFalse;
    for (const Texture& texture : look.textures) {
        const std::optional<bool> laid = compositeTexture(engine, wand, texture.file, texture.op);
        if (!laid)
            return false;
        ok = *laid;
    }
    return ok;
}

void erode(const IMEffectModule& engine, MagickWand* wand, ssize_t iterations)
{
    // The iterations grow with the pixel scale; our running minimum does not.
    if (engine.usesOwnPixelCode()) {
        erodeWand(wand, iterations);
        return;
    }
    GeometryInfo geometry{};
    geometry.rho = geometry.sigma = geometry.xi = geometry.psi = geometry.chi = 1;
    KernelInfo* kernel = AcquireKernelBuiltIn(SquareKernel, &geometry);
    if (!kernel)
        return;
    MagickMorphologyImage(wand, ErodeMorphology, iterations, kernel);
    DestroyKernelInfo(kernel);
}

} // namespace recipes
