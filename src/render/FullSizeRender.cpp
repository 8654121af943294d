#include "render/FullSizeRender.h"

#include "modal/Utilities.h"
#include "render/EffectCarriedDocument.h"
#include "render/LayerStack.h"
#include "render/RenderLayers.h"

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

} // namespace

QImage renderFullSize(const RenderSnapshot& snapshot, TextureCache& cache)
{
    const RenderInputs& inputs = snapshot.inputs;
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
    // The screen's stage list, with the text objects drawn before the border; nothing is kept between
    // full-size renders.
    LayerStack stages;
    QImage unframed = stages.light(inputs, stages.effect(inputs, picture), cache);
    unframed = stages.tiltShift(inputs, unframed);
    if (!snapshot.text.nodes.empty()) {
        const double scale = textObjectsScale(snapshot.text, snapshot.customsize, snapshot.size, unframed.width());
        // An object that cannot be drawn at all fails the render: a save must not quietly lose it.
        if (!drawTextObjects(unframed, snapshot.text, scale))
            return {};
    }
    const render::BorderResult& framed = stages.border(inputs, unframed, cache);
    return framed.applied ? framed.image : unframed;
}
