/*
 * Caches the last result of each render stage. Each stage records what it was made from in a Made,
 * keyed by the input image's cacheKey plus the stage's own settings, and passes it to reuse; when
 * reuse refuses, the stage is rebuilt and the record replaced. render runs base, effect, light,
 * adjustments, tilt-shift and border in that order, each stage fed the image before it, so an
 * unchanged upstream stage keeps the key of the next stage stable. RenderedLayers keeps every
 * layer so the shown and unframed pictures can be picked without rendering again.
 */
#include "render/LayerStack.h"

#include "render/TiltShiftBlur.h"
#include "render/TiltShiftStage.h"

#include <algorithm>
#include <array>

namespace {

// Engine codes whose result depends on random numbers (noise, random threshold, sketch, spread).
constexpr std::array kNoiseCodes{7, 8, 138, 139, 206, 210};

} // namespace

// True when any step's engine code is in kNoiseCodes; an empty list gives false. effect and
// darkened use this to skip their cache for such steps.
bool drawsRandomNumbers(const std::vector<EffectStep>& steps)
{
    return std::any_of(steps.begin(), steps.end(), [](const EffectStep& step) {
        return std::find(kNoiseCodes.begin(), kNoiseCodes.end(), step.effectFunction()) != kNoiseCodes.end();
    });
}

// The last of light, effect and base that holds an image: the picture before adjustments,
// tilt-shift and border.
const QImage& RenderedLayers::unframed() const
{
    if (!light.isNull())
        return light;
    if (!effect.isNull())
        return effect;
    return base;
}

// The topmost layer that holds an image, from framed down through tilt-shift and adjusted to
// unframed; a null layer is skipped, so a stage that did not run never hides the one below.
const QImage& RenderedLayers::shown() const
{
    if (!framed.isNull())
        return framed;
    if (!tiltshift.isNull())
        return tiltshift;
    return adjusted.isNull() ? unframed() : adjusted;
}

const QImage& LayerStack::base(const RenderInputs& inputs)
{
    Made made;
    // The key covers only the source and the turn and mirror flags, the only inputs the base uses,
    // so changing any other input keeps the cached base.
    made.input = inputs.source.cacheKey();
    made.nRation = inputs.nRation;
    made.isflip = inputs.isflip;
    made.isflop = inputs.isflop;
    if (!reuse(baseKept_, made)) {
        base_ = render::mirrorImage(render::turnImage(inputs.source, inputs.nRation), inputs.isflip, inputs.isflop);
        baseKept_ = {true, made};
    }
    return base_;
}

const QImage& LayerStack::effect(const RenderInputs& inputs, const QImage& input)
{
    // With no effect selected, the input itself is returned by reference, so the caller must keep
    // it alive while using the result.
    if (inputs.neffectselectedindex < 0 || inputs.effect.empty())
        return input;
    Made made;
    made.input = input.cacheKey();
    made.index = inputs.neffectselectedindex;
    made.pixelScale = inputs.pixelScale;
    // A step list that draws random numbers is rerun even when the record matches, so two renders
    // with equal inputs can differ.
    if (!reuse(effectKept_, made) || drawsRandomNumbers(inputs.effect)) {
        effect_ = render::runEffect(inputs.effect, input, inputs.pixelScale);
        effectKept_ = {true, made};
    }
    return effect_;
}

const QImage& LayerStack::light(const RenderInputs& inputs, const QImage& input, TextureCache& cache)
{
    if (inputs.nlightselectedindex < 0 || !inputs.light || input.isNull())
        return input;
    Made made;
    made.input = input.cacheKey();
    made.index = inputs.nlightselectedindex;
    made.resources = inputs.resourcesPath;
    // The darkening under the light runs at the scale.
    made.pixelScale = inputs.pixelScale;
    // darkened is called only when the light is rebuilt, so the darkening is never recomputed
    // while the light is reused.
    if (!reuse(lightKept_, made)) {
        light_ = render::applyLight(inputs, *inputs.light, input, darkened(inputs, input), cache);
        lightKept_ = {true, made};
    }
    return light_;
}

const QImage& LayerStack::darkened(const RenderInputs& inputs, const QImage& input)
{
    // A static null image stands for no darkening, because the returned reference must outlive the
    // call.
    static const QImage none;
    if (!inputs.light || !render::lightDarkens(inputs.light->effectImage()))
        return none;
    // The darkening depends on the picture only, so a click from one darkening light to another keeps it.
    Made made;
    made.input = input.cacheKey();
    made.pixelScale = inputs.pixelScale;
    if (!reuse(darkKept_, made) || drawsRandomNumbers(inputs.darkeffect)) {
        dark_ = render::runEffect(inputs.darkeffect, input, inputs.pixelScale);
        darkKept_ = {true, made};
    }
    return dark_;
}

const render::BorderResult& LayerStack::border(const RenderInputs& inputs, const QImage& input, TextureCache& cache)
{
    Made made;
    made.input = input.cacheKey();
    made.index = inputs.nborderselectedindex;
    made.resources = inputs.resourcesPath;
    if (!reuse(borderKept_, made)) {
        // With no border selected, the cached result is the input itself with applied false, so
        // layersFrom leaves framed null.
        if (inputs.nborderselectedindex < 0) {
            border_ = render::BorderResult{input, false, false};
        } else {
            const platform::Size size{double(input.width()), double(input.height())};
            border_ = render::applyBorders(inputs, input, size, cache);
        }
        borderKept_ = {true, made};
    }
    return border_;
}

const QImage& LayerStack::adjusted(const RenderInputs& inputs, const QImage& input, const render::VignetteUse& vignette)
{
    // Keyed on the whole adjustment set, the vignette use and the scale as well as the image, and
    // compared directly instead of through reuse.
    const AdjustedMade made{input.cacheKey(), inputs.adjustments, vignette.allowed, vignette.exportBaseWidth,
                            inputs.pixelScale};
    if (adjustedKept_ != made) {
        adjusted_ = render::runAdjustmentStages(input, inputs.adjustments, vignette, inputs.pixelScale);
        adjustedKept_ = made;
    }
    return adjusted_;
}

const QImage& LayerStack::tiltShiftBlur(const QImage& input, int b, double pixelScale)
{
    Made made;
    made.input = input.cacheKey();
    made.index = b;
    made.pixelScale = pixelScale;
    if (!reuse(tiltBlurKept_, made)) {
        tiltBlur_ = getTiltShiftBlurImage(input, b, pixelScale);
        tiltBlurKept_ = {true, made};
    }
    return tiltBlur_;
}

const QImage& LayerStack::tiltShift(const RenderInputs& inputs, const QImage& input)
{
    if (!render::tiltShiftRuns(inputs.adjustments, inputs.tiltshiftmask) || input.isNull())
        return input;
    Made made;
    made.input = input.cacheKey();
    // The blur radius taken from the tilt-shift setting is the index both here and in
    // tiltShiftBlur's own record, so moving only the mask keeps the blurred picture and redoes
    // just the blend.
    made.index = render::tiltShiftBlurRadius(inputs.adjustments.tiltshiftblur);
    made.mask = inputs.tiltshiftmask.cacheKey();
    made.pixelScale = inputs.pixelScale;
    if (!reuse(tiltKept_, made)) {
        tilt_ = render::doTiltShift(input, tiltShiftBlur(input, made.index, inputs.pixelScale), inputs.tiltshiftmask);
        tiltKept_ = {true, made};
    }
    return tilt_;
}

RenderedLayers LayerStack::layersFrom(const RenderInputs& inputs, const QImage& base, TextureCache& cache)
{
    RenderedLayers layers;
    layers.base = base;
    const QImage& effected = effect(inputs, base);
    // Recorded whenever an index is selected; with an empty step list, effected is base itself, so
    // the layer equals base.
    if (inputs.neffectselectedindex >= 0)
        layers.effect = effected;
    const QImage& lit = light(inputs, effected, cache);
    if (inputs.nlightselectedindex >= 0)
        layers.light = lit;
    // The screen's vignette is measured in pixels of the picture it is drawn on.
    layers.adjusted = adjusted(inputs, layers.unframed(), render::VignetteUse{});
    if (render::tiltShiftRuns(inputs.adjustments, inputs.tiltshiftmask))
        layers.tiltshift = tiltShift(inputs, layers.adjusted);
    const render::BorderResult& framed =
        border(inputs, layers.tiltshift.isNull() ? layers.adjusted : layers.tiltshift, cache);
    if (framed.applied) {
        layers.framed = framed.image;
        layers.ninePiece = framed.ninePiece;
    }
    return layers;
}

RenderedLayers LayerStack::render(const RenderInputs& inputs, TextureCache& cache)
{
    // A copy of the cached base, cheap because QImage shares its pixels, which layersFrom also
    // stores as layers.base.
    const QImage picture = base(inputs);
    return layersFrom(inputs, picture, cache);
}
