/*
 * Renders the tilt-shift blur and handles its panel. doTiltShift fills RenderInputs from the
 * current adjustments: on screen it renders through the persistent layers_, and for export through
 * a fresh LayerStack. A cached blurred image is stored with a TiltShiftBlurSource key and returned
 * only while the key still matches the current state. The slider writes straight into the
 * adjustments; OK commits them and Cancel reverts them, and both re-render through doEffectArg.
 */
#include "controller/IMEffectController.h"

#include "effects/EffectCarriedView.h"
#include "effects/MyView.h"
#include "render/TiltShiftStage.h"

// The tilt-shift half: the stage on the screen's layers, the panel's blur and its commit and cancel.

QImage IMEffectController::doTiltShift(const QImage& picture, bool isexport, double pixelScale)
{
    RenderInputs inputs;
    inputs.adjustments = adjustments_.dicnewargument;
    // A zero or negative scale means the screen's pixel scale is used.
    inputs.pixelScale = pixelScale > 0 ? pixelScale : screenPixelScale();
    // The blur mask is drawn only when the blur is enabled and there is a view to draw it from.
    if (myview_ && inputs.adjustments.enabletiltshiftblur)
        inputs.tiltshiftmask = myview_->createImage();
    if (isexport) {
        // A throwaway stack for export leaves the on-screen layers_ and their state untouched.
        LayerStack once;
        return once.tiltShift(inputs, picture);
    }
    return layers_.tiltShift(inputs, picture);
}

QImage IMEffectController::getTiltShiftBlurImage(const QImage& picture, float blurval)
{
    return layers_.tiltShiftBlur(picture, render::tiltShiftBlurRadius(blurval), screenPixelScale());
}

IMEffectController::TiltShiftBlurSource IMEffectController::tiltShiftBlurSource() const
{
    TiltShiftBlurSource source;
    source.base = ecview_ ? ecview_->baseGeneration() : 0;
    source.effect = neffectselectedindex_;
    source.light = nlightselectedindex_;
    source.arguments = adjustments_.dicnewargument;
    // Noise grain does not show through the blur, and the switch does not change what is blurred.
    source.arguments.argnoise = 0;
    source.arguments.enabletiltshiftblur = false;
    // The key stores the radius rather than the slider value, so slider values that give the same
    // radius compare equal.
    source.arguments.tiltshiftblur = render::tiltShiftBlurRadius(source.arguments.tiltshiftblur);
    return source;
}

void IMEffectController::setTiltShiftImgRef(const QImage& blurred)
{
    tiltshiftimgref_ = blurred;
    tiltshiftimgrefSource_ = tiltShiftBlurSource();
}

QImage IMEffectController::getTiltShiftImgRef() const
{
    // An empty image is returned when the base, effect, light or arguments have changed since the
    // blur was stored.
    return tiltshiftimgrefSource_ == tiltShiftBlurSource() ? tiltshiftimgref_ : QImage();
}

void IMEffectController::slideTiltShiftBlurVal(float value)
{
    if (adjustments_.dicnewargument.tiltshiftblur != double(value))
        adjustments_.dicnewargument.tiltshiftblur = value;
}

void IMEffectController::doOKTiltShiftView()
{
    adjustments_.commit();
    // OK re-renders only with the blur enabled; Cancel always re-renders, since the reverted
    // values may differ from what is on screen.
    if (adjustments_.dicnewargument.enabletiltshiftblur)
        doEffectArg();
}

void IMEffectController::doCancelTiltShiftView()
{
    adjustments_.cancel();
    doEffectArg();
}
