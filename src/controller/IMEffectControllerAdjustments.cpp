/*
 * Renders the adjustment panels' previews and moves panel values between the working arguments in
 * adjustments_.dicnewargument and the copies that commit, cancel and reset manage. Each slider or
 * vignette control writes one working field and re-renders at once. The render variants differ
 * only in whether the vignette and tilt-shift are applied and whether the result is put on the
 * image view. The panel OK, Cancel and reset calls change adjustments_ first and then render the
 * whole chain again.
 */
#include "controller/IMEffectController.h"

#include "effects/EffectCarriedView.h"
#include "effects/EffectImageView.h"
#include "render/AdjustmentStages.h"

#include <cmath>

// The adjustment half: the render variants the panels preview with, and the panel operations that
// move values between the working, committed and default copies.

namespace {

// Restores a flag on every way out.
class FlagRestore {
public:
    // Saves the flag's current value and sets it to `during`; the destructor puts the saved value
    // back on any exit from the guard's scope, including an exception.
    FlagRestore(bool& flag, bool during) : flag_(flag), saved_(flag) { flag_ = during; }
    ~FlagRestore() { flag_ = saved_; }
    FlagRestore(const FlagRestore&) = delete;
    FlagRestore& operator=(const FlagRestore&) = delete;

private:
    bool& flag_;
    bool saved_;
};

} // namespace

const QImage& IMEffectController::adjustmentSource() const
{
    // The base the adjustments apply to: a selected light wins over a selected effect, and with
    // neither selected (both indices negative) the current picture is used.
    if (nlightselectedindex_ >= 0)
        return ecview_->lightimage();
    if (neffectselectedindex_ >= 0)
        return ecview_->effectimage();
    return ecview_->currentimage();
}

QImage IMEffectController::adjustedPicture(bool withVignette)
{
    // Without a view there is nothing to render from, so a null image is returned.
    if (!ecview_)
        return {};
    RenderInputs inputs;
    // The working arguments are rendered, not the committed ones, so a preview follows the slider
    // before OK is pressed.
    inputs.adjustments = adjustments_.dicnewargument;
    inputs.pixelScale = screenPixelScale();
    // The vignette's second member is left empty here, while the save path passes the display
    // width.
    return layers_.adjusted(inputs, adjustmentSource(), render::VignetteUse{withVignette, std::nullopt});
}

double IMEffectController::screenPixelScale() const
{
    // With no view attached the scale falls back to 1.0.
    return ecview_ ? ecview_->displayPixelRatio() : 1.0;
}

QImage IMEffectController::showAdjusted(const QImage& picture)
{
    // A null render is neither shown nor replaced; it is returned as a null image.
    if (picture.isNull())
        return {};
    if (ecview_ && ecview_->imageview())
        ecview_->imageview()->setImage(picture);
    // The same picture is returned so that callers can both show and use it.
    return picture;
}

QImage IMEffectController::doEffectArgNoBorder()
{
    // Everything the whole chain shows but the border: a committed tilt-shift stays in the preview.
    return showAdjusted(doTiltShift(adjustedPicture(true), false));
}

QImage IMEffectController::doEffectArgNoBorderVignetteTiltShift()
{
    // The basic sliders' preview leaves out the vignette and tilt-shift as well as the border.
    return showAdjusted(adjustedPicture(false));
}

QImage IMEffectController::doEffectArgNoTiltShift()
{
    // Same render as the no-border preview, but it is not put on the image view.
    return adjustedPicture(false);
}

QImage IMEffectController::doEffectArgForSave(const QImage& picture)
{
    // The radius and the sharpening were set on the display picture, in its points.
    const double displayWidth = ecview_ ? ecview_->pointSize(ecview_->currentimage()).width : 0.0;
    // Example: a 3000-pixel-wide picture shown 1000 points wide gives a scale of 3, so point-based
    // radii triple; without a view the width is 0 and the scale stays 1.
    const double scale = displayWidth > 0 ? picture.width() / displayWidth : 1.0;
    return doTiltShift(render::runAdjustmentStages(picture, adjustments_.dicnewargument,
                                                   render::VignetteUse{true, displayWidth}, scale),
                       true, scale);
}

void IMEffectController::setSliderValue(double AdjustmentArguments::*field, double value)
{
    // An unchanged value returns early and so skips a re-render; the comparison is exact.
    if (adjustments_.dicnewargument.*field == value)
        return;
    adjustments_.dicnewargument.*field = value;
    doEffectArgNoBorderVignetteTiltShift();
}

void IMEffectController::sliderEffectBright(double value)
{
    setSliderValue(&AdjustmentArguments::argbright, value);
}

void IMEffectController::sliderEffectContrast(double value)
{
    setSliderValue(&AdjustmentArguments::argcontrast, value);
}

void IMEffectController::sliderEffectSaturation(double value)
{
    setSliderValue(&AdjustmentArguments::argsaturation, value);
}

void IMEffectController::sliderEffectExposure(double value)
{
    setSliderValue(&AdjustmentArguments::argexposure, value);
}

void IMEffectController::sliderEffectSharpen(double value)
{
    setSliderValue(&AdjustmentArguments::argsharpen, value);
}

void IMEffectController::sliderEffectNoise(double value)
{
    // Compared by what would be stored: 12.9 after 12 changes nothing.
    if (!std::isfinite(value) || int(value) == adjustments_.dicnewargument.argnoise)
        return;
    // The cast truncates toward zero, so -2.7 stores -2; non-finite values were dropped before it
    // because converting them to int is undefined.
    adjustments_.dicnewargument.argnoise = int(value);
    doEffectArgNoBorderVignetteTiltShift();
}

void IMEffectController::doEffectArgOk()
{
    // doEffectArg renders the full chain after the commit.
    adjustments_.commit();
    doEffectArg();
}

void IMEffectController::doEffectArgCancel()
{
    adjustments_.cancel();
    doEffectArg();
}

void IMEffectController::reSetEffectArg()
{
    // The reset happens before the rebuild, so btnRotation renders with the reset arguments.
    adjustments_.reset();
    // The base is rebuilt and the whole chain rendered again, without turning the picture.
    const FlagRestore noTurn(isBtnRotation_, false);
    // noTurn is still alive during this call; isBtnRotation_ gets its earlier value back when
    // reSetEffectArg returns.
    btnRotation();
}

void IMEffectController::btnEnableVignette(int flag)
{
    // Any nonzero flag enables the vignette; the no-border preview is used because it is the one
    // that includes the vignette.
    adjustments_.dicnewargument.enableargvignette = flag != 0;
    doEffectArgNoBorder();
}

void IMEffectController::btnSetVignetteColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    // Converting to RGB first makes the float channels valid for any colour spec; alpha is forced
    // to 1, so a translucent pick is stored opaque.
    adjustments_.dicnewargument.vignettecolor = QColor::fromRgbF(rgb.redF(), rgb.greenF(), rgb.blueF(), 1.0f);
    doEffectArgNoBorder();
}

void IMEffectController::sliderVignetteRadius(double value)
{
    // Exact comparison, as in setSliderValue, to skip a re-render when the radius is unchanged.
    if (adjustments_.dicnewargument.argvignette == value)
        return;
    adjustments_.dicnewargument.argvignette = value;
    doEffectArgNoBorder();
}

void IMEffectController::doEffectVignetteOK()
{
    // Same commit and full render as doEffectArgOk.
    adjustments_.commit();
    doEffectArg();
}

void IMEffectController::doEffectVignetteCancel()
{
    // Same cancel and full render as doEffectArgCancel.
    adjustments_.cancel();
    doEffectArg();
}
