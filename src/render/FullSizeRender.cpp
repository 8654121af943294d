#include "render/FullSizeRender.h"

#include "modal/TextureCache.h"
#include "modal/Utilities.h"
#include "render/EffectCarriedDocument.h"
#include "render/LayerStack.h"
#include "render/RenderLayers.h"

#include <algorithm>
#include <cmath>

namespace {

QImage fullSizeSource(const RenderSnapshot& snapshot)
{
    if (snapshot.iscroped)
        return snapshot.cropimage;
    return EffectCarriedDocument::decode(snapshot.filebytes);
}

// A turned picture is compared with its turned width: comparing with the width before turning would
// keep a turned picture at its own size whatever was asked.
bool needsScaling(const RenderSnapshot& snapshot, const QImage& turned)
{
    if (!snapshot.customsize || snapshot.size.width() < 1 || snapshot.size.height() < 1)
        return false;
    return snapshot.size.width() != turned.width();
}

// The selected effect over `picture`, which the caller hands over: each step's result replaces its
// input at once.
QImage effectAtFullSize(const RenderInputs& inputs, QImage picture)
{
    if (inputs.neffectselectedindex < 0 || inputs.effect.empty())
        return picture;
    return render::runEffectReplacing(inputs.effect, std::move(picture), inputs.pixelScale);
}

// The selected light over `picture`, which the caller hands over. A darkening light is laid over the
// darkened picture only, so the undarkened one goes as the darkening's steps replace it, and the
// texture is laid over the darkened picture's own pixels. Null when a selected light cannot be laid:
// a save must not quietly lose it.
QImage lightAtFullSize(const RenderInputs& inputs, QImage picture, TextureCache& cache)
{
    if (inputs.nlightselectedindex < 0 || !inputs.light)
        return picture;
    if (render::lightDarkens(inputs.light->effectImage()))
        picture = render::runEffectReplacing(inputs.darkeffect, std::move(picture), inputs.pixelScale);
    const QImage texture = cache.scaled(inputs.resourcesPath + inputs.light->effectImage(), picture.size());
    if (texture.isNull())
        return {};
    return render::compositeInBands(render::compositeParams(*inputs.light), std::move(picture), texture);
}

// The picture's long side over the display copy's, times the display copy's own scale (its pixels per
// point): the catalogue's lengths are written for the canvas the user judged the look on. Without a
// display copy the numbers are taken as they are.
double fullSizeScale(const RenderInputs& inputs, const QImage& picture)
{
    const int display = std::max(inputs.source.width(), inputs.source.height());
    if (display < 1)
        return 1.0;
    return double(std::max(picture.width(), picture.height())) / display * inputs.pixelScale;
}

} // namespace

bool rendersFileAsItIs(const RenderSnapshot& snapshot)
{
    const RenderInputs& inputs = snapshot.inputs;
    const AdjustmentArguments& adjust = inputs.adjustments;
    const bool adjusted = adjust.argbright != 0.0 || adjust.argcontrast != 1.0 || adjust.argsaturation != 1.0 ||
                          adjust.argexposure != 0.0 || adjust.argsharpen != 0.0 || adjust.argnoise != 0 ||
                          adjust.enableargvignette;
    const bool effect = inputs.neffectselectedindex >= 0 && !inputs.effect.empty();
    const bool light = inputs.nlightselectedindex >= 0 && inputs.light;
    return !snapshot.iscroped && !snapshot.customsize && !effect && !light && inputs.nborderselectedindex < 0 &&
           !adjusted && inputs.tiltshiftmask.isNull() && snapshot.text.nodes.empty() && inputs.nRation % 360 == 0 &&
           !inputs.isflip && !inputs.isflop;
}

QImage renderFullSize(const RenderSnapshot& snapshot, TextureCache& cache)
{
    RenderInputs inputs = snapshot.inputs;
    QImage picture = render::turnImage(fullSizeSource(snapshot), inputs.nRation);
    if (picture.isNull())
        return {};
    if (needsScaling(snapshot, picture)) {
        const QImage scaled = CreateScaledCGImage(picture, float(snapshot.size.width()), float(snapshot.size.height()));
        if (scaled.isNull())
            return {};
        picture = scaled;
    }
    picture = render::mirrorImage(picture, inputs.isflip, inputs.isflop);
    inputs.pixelScale = fullSizeScale(inputs, picture);
    // The screen's stages, each layer replacing the one it was made from: at full size every picture
    // left alive costs as much as the photograph, so nothing is kept between the stages either.
    picture = effectAtFullSize(inputs, std::move(picture));
    picture = lightAtFullSize(inputs, std::move(picture), cache);
    if (picture.isNull())
        return {};
    // The vignette keeps its size relative to the picture: its radius was set on the display picture.
    const double screenScale = snapshot.inputs.pixelScale > 0 ? snapshot.inputs.pixelScale : 1.0;
    const render::VignetteUse vignette{true, inputs.displayWidth / screenScale};
    picture = LayerStack().adjusted(inputs, picture, vignette);
    if (picture.isNull())
        return {};
    picture = LayerStack().tiltShift(inputs, picture);
    if (!snapshot.text.nodes.empty()) {
        const double scale = textObjectsScale(snapshot.text, snapshot.customsize, snapshot.size, picture.width());
        // An object that cannot be drawn at all fails the render: a save must not quietly lose it.
        if (!drawTextObjects(picture, snapshot.text, scale))
            return {};
    }
    const render::BorderResult framed = LayerStack().border(inputs, picture, cache);
    return framed.applied ? framed.image : picture;
}
