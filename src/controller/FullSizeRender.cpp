/*
 * Renders a snapshot at full size, away from the live views, in a fixed order: turn, optional
 * scale, mirror, then effect, light and border, each of the last three only when selected. A null
 * turned source or a failed scale gives a null picture.
 */
#include "controller/FullSizeRender.h"

#include "controller/RenderLayers.h"
#include "effects/EffectCarriedViewDocument.h"
#include "modal/Utilities.h"

#include <cmath>

namespace {

QImage fullSizeSource(const RenderSnapshot& snapshot)
{
    // A crop is stored whole; otherwise the file's bytes are decoded afresh.
    if (snapshot.iscroped)
        return snapshot.cropimage;
    return decodeCarriedBytes(snapshot.filebytes);
}

// A turned picture is compared with its turned width: comparing with the width before turning would
// keep a turned picture at its own size whatever was asked.
bool needsScaling(const RenderSnapshot& snapshot, const QImage& turned)
{
    if (!snapshot.customsize || snapshot.size.width() < 1 || snapshot.size.height() < 1)
        return false;
    // Only widths are compared: 4000x3000 turned a quarter is 3000 wide, so asking for 3000 wide
    // leaves it unscaled.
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
    if (inputs.neffectselectedindex >= 0)
        picture = render::runEffect(inputs.effect, picture);
    if (inputs.nlightselectedindex >= 0 && inputs.light)
        picture = render::applyLight(inputs, *inputs.light, picture, cache);
    if (inputs.nborderselectedindex >= 0) {
        // The frame is fitted to the picture's size after all the earlier stages.
        const platform::Size size{double(picture.width()), double(picture.height())};
        picture = render::applyBorders(inputs, picture, size, cache).image;
    }
    return picture;
}
