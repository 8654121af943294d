// The inspector's control actions. Each reads its sender before anything else: a shorthand such as
// "fill on" writes the mirror, whose push re-reads every control, so a value read after it would be
// the mirror's old one, not the user's.
#include "text/TextObjectController.h"

#include "platform/services/UndoManager.h"
#include "text/MiddleTextView.h"
#include "text/TextObjectWindow.h"

#include <algorithm>
#include <cmath>

namespace {

// The control that sent the action, or its outlet when the action is run from code.
template <class C> C& control(QObject* sender, C& outlet)
{
    // A null sender, or a sender of another control type, falls back to the outlet.
    auto* c = dynamic_cast<C*>(sender);
    return c ? *c : outlet;
}

// Copies the well's colour as floating-point components in the 0 to 1 range, alpha included.
TextArtColor colourOf(const platform::ColorWell& well)
{
    const QColor c = well.color();
    return TextArtColor::rgb(c.redF(), c.greenF(), c.blueF(), c.alphaF());
}

} // namespace

// Runs once, from window(). bind wraps a member action in a lambda that captures this. The radio
// matrices get one action per cell tag, and the two popups dispatch on their selected index.
void TextObjectController::connectActions()
{
    TextObjectWindow& w = *window_;
    // Every bound action receives the sending control as its sender, which lets control() read the
    // value the user set.
    const auto bind = [this](platform::Control& c, void (TextObjectController::*action)(QObject*)) {
        c.setAction([this, action](QObject* sender) { (this->*action)(sender); });
    };
    using T = TextObjectController;
    bind(w.disPlayModeSelectedButton, &T::changeDisPlayMode);
    bind(w.isFillButton, &T::changeIsFill);
    w.isOneOrManyColorButton.setCellAction(TextObjectWindow::kOneColorTag,
                                           [this](QObject* sender) { changeToOneColor(sender); });
    w.isOneOrManyColorButton.setCellAction(TextObjectWindow::kManyColorTag,
                                           [this](QObject* sender) { changeToManyColor(sender); });
    bind(w.noGradientColorButton, &T::changeColorInOneMode);
    // Index 0 runs the linear action and anything else runs the radial one. The index is read from
    // the sender when it is a popup.
    w.islinerGradientOrNotButton.setAction([this](QObject* sender) {
        auto& popUp = control(sender, window_->islinerGradientOrNotButton);
        if (popUp.indexOfSelectedItem() == 0)
            changeToLinerGradient(sender);
        else
            changeToRadiusGradient(sender);
    });
    bind(w.gradientColor1Button, &T::changeGradientColor1);
    bind(w.gradientColor2Button, &T::changeGradientColor2);
    bind(w.GradientColor3Button, &T::changeGradientColor3);
    bind(w.isHaveColor3Button, &T::changeIsHaveColor3);
    bind(w.color3RepButton, &T::changeColor3Rep);
    bind(w.linerGradientAngleButton, &T::changelinerGradientAngle);
    bind(w.linerGradientAngleText, &T::changelinerGradientAngleText);
    bind(w.angleStepper, &T::changeAngleStep);
    bind(w.textureButton, &T::openTextFilder);
    bind(w.userImagesButton, &T::openFilder);
    bind(w.openButton, &T::openButtonToOpenFilder);
    // The browser's callback passes no sender; the handler reads the selection itself.
    w.imageSelected.setOnSelectionChanged([this] { imageBrowserSelectionDidChange(); });
    w.patternOrNotButton.setCellAction(TextObjectWindow::kPatternTag,
                                       [this](QObject* sender) { changeToPattern(sender); });
    w.patternOrNotButton.setCellAction(TextObjectWindow::kNotPatternTag,
                                       [this](QObject* sender) { changeToNotPattern(sender); });
    // Index 0 runs stretch and anything else runs shrink, mirroring the gradient popup.
    w.strechOrShrinkButton.setAction([this](QObject* sender) {
        auto& popUp = control(sender, window_->strechOrShrinkButton);
        if (popUp.indexOfSelectedItem() == 0)
            changeTOStrech(sender);
        else
            changeToShrink(sender);
    });
    bind(w.pattenSizeSlider, &T::changePatternSize);

    bind(w.isStrokeButton, &T::changeIsStroke);
    bind(w.strokeWidthSlider, &T::changeStrokeWidth);
    bind(w.strokeColorButton, &T::changeStrokeColor);

    bind(w.isShadowOrGlowButton, &T::changeShadowOrGlowToNOorYes);
    bind(w.glowOrShadowSelected, &T::selectShadowOrGlow);
    bind(w.shadowColorButton, &T::changeShadowColor);
    bind(w.glowColorButton, &T::changeGlowColor);
    bind(w.tintColorButton, &T::changeTintColor);
    bind(w.isTintButton, &T::changeIsTint);
    bind(w.shadowBlurSlider, &T::changeShadowBlur);
    bind(w.shadowXOffsetSlider, &T::changeShadowXOffset);
    bind(w.shadowYOffsetSlider, &T::changeShadowYOffset);
    bind(w.glowBlurSlider, &T::changeGlowBlur);
    bind(w.glowWidthSlider, &T::changeGlowWidth);
    bind(w.shadowBlurTextField, &T::changeShadowBlurText);
    bind(w.shadowXOffsetTextField, &T::changeShadowXOffsetText);
    bind(w.shadowYOffsetTextField, &T::changeShadowYOffsetText);
    bind(w.glowBlurTextField, &T::changeGlowBlurText);
    bind(w.glowWidthTextField, &T::changeGlowWidthText);
    bind(w.distanceStep, &T::changeShadowDistance);
    bind(w.shadowAngleStep, &T::changeShadowAngle);
    bind(w.distanceTextField, &T::changeShadowDistanceText);
    bind(w.angleTextField, &T::changeShadowAngleText);

    bind(w.xScalerSlider, &T::changeXScaler);
    bind(w.yScalerSlider, &T::changeYScaler);
    bind(w.fontButton, &T::btnSelectFont);
    bind(w.closeButton, &T::btnTextWindowClose);
    // Drag grouping is wired last, after every slider's action is bound.
    groupDrags();
}

// A slider or pad sends a change at every move of a drag; the user made one change, so the whole
// drag is one undo step.
void TextObjectController::groupDrags()
{
    TextObjectWindow& w = *window_;
    // undoManager_ is checked at each press and release, so before setImec a drag is not grouped.
    const auto hold = [this](bool pressed) {
        if (!undoManager_)
            return;
        if (pressed)
            undoManager_->beginGrouping();
        else
            undoManager_->endGrouping();
    };
    // Only these eleven sliders and the two pads are grouped; steppers and text fields each give
    // their own undo step.
    for (platform::DoubleSlider* slider :
         {&w.color3RepButton, &w.linerGradientAngleButton, &w.pattenSizeSlider, &w.strokeWidthSlider,
          &w.shadowBlurSlider, &w.shadowXOffsetSlider, &w.shadowYOffsetSlider, &w.glowBlurSlider, &w.glowWidthSlider,
          &w.xScalerSlider, &w.yScalerSlider}) {
        QObject::connect(slider->native(), &QSlider::sliderPressed, slider->native(), [hold] { hold(true); });
        QObject::connect(slider->native(), &QSlider::sliderReleased, slider->native(), [hold] { hold(false); });
    }
    w.roundRect.setDragHook(hold);
    w.shadowAngleAndDistance.setDragHook(hold);
}

// A shorthand whose whole effect is in place already writes nothing: every mirror write copies the
// style onto the object and re-reads every control, and an action is one undo step either way.
void TextObjectController::fillOn()
{
    // Writes only when the control or the mirror is off: a button that is on over a mirror that is
    // off still writes. These shorthands dereference textView2_, so every caller checks it first.
    if (window_->isFillButton.state() == 1 && textView2_->isFill_t())
        return;
    window_->isFillButton.setState(1);
    changeIsFill(&window_->isFillButton);
}

void TextObjectController::oneColor()
{
    platform::RadioMatrix& matrix = window_->isOneOrManyColorButton;
    // The mirror's fill flag is part of the check because changeToOneColor also runs fillOn.
    if (matrix.selectedTag() == TextObjectWindow::kOneColorTag && textView2_->colorMode_t() == 0 &&
        textView2_->isFill_t())
        return;
    matrix.selectCellWithTag(TextObjectWindow::kOneColorTag);
    changeToOneColor(&matrix);
}

void TextObjectController::manyColors()
{
    platform::RadioMatrix& matrix = window_->isOneOrManyColorButton;
    // Many colours means colour mode 2 in the mirror, the mode changeToManyColor writes.
    if (matrix.selectedTag() == TextObjectWindow::kManyColorTag && textView2_->colorMode_t() == 2 &&
        textView2_->isFill_t())
        return;
    matrix.selectCellWithTag(TextObjectWindow::kManyColorTag);
    changeToManyColor(&matrix);
}

void TextObjectController::thirdColorOn()
{
    // The check covers everything changeIsHaveColor3 would write: fill on, colour mode 2 and the
    // third colour on.
    if (window_->isHaveColor3Button.state() == 1 && textView2_->isHaveColor3_t() && textView2_->colorMode_t() == 2 &&
        textView2_->isFill_t())
        return;
    window_->isHaveColor3Button.setState(1);
    changeIsHaveColor3(&window_->isHaveColor3Button);
}

void TextObjectController::pattern()
{
    platform::RadioMatrix& matrix = window_->patternOrNotButton;
    // Skips only when the cell, the mirror's pattern flag and the fill flag all agree already.
    if (matrix.selectedTag() == TextObjectWindow::kPatternTag && textView2_->isPattern_t() && textView2_->isFill_t())
        return;
    matrix.selectCellWithTag(TextObjectWindow::kPatternTag);
    changeToPattern(&matrix);
}

void TextObjectController::notPattern()
{
    platform::RadioMatrix& matrix = window_->patternOrNotButton;
    // The reverse of pattern(): the not-pattern cell, no pattern in the mirror, and fill on.
    if (matrix.selectedTag() == TextObjectWindow::kNotPatternTag && !textView2_->isPattern_t() &&
        textView2_->isFill_t())
        return;
    matrix.selectCellWithTag(TextObjectWindow::kNotPatternTag);
    changeToNotPattern(&matrix);
}

void TextObjectController::effectOn()
{
    // Skips when both the switch and the mirror's shadow-or-glow flag are on.
    if (window_->isShadowOrGlowButton.state() == 1 && textView2_->isShadowOrGlow_t())
        return;
    window_->isShadowOrGlowButton.setState(1);
    changeShadowOrGlowToNOorYes(&window_->isShadowOrGlowButton);
}

void TextObjectController::strokeOn()
{
    // Skips when both the switch and the mirror's stroke flag are on.
    if (window_->isStrokeButton.state() == 1 && textView2_->isStroke_t())
        return;
    window_->isStrokeButton.setState(1);
    changeIsStroke(&window_->isStrokeButton);
}

// Both values are written in one call, so the mirror pushes once. Callers pass the mirror's
// current value for the part they keep.
void TextObjectController::setPolar(float distance, float angle)
{
    textView2_->setDistance_tAndShadowAngle_t(
        {{QStringLiteral("distance_t"), distance}, {QStringLiteral("shadowAngle_t"), angle}});
}

void TextObjectController::changeDisPlayMode(QObject* sender)
{
    // The segment is read before fillOn, whose push re-reads the segmented control.
    const int segment = control(sender, window().disPlayModeSelectedButton).selectedSegment();
    if (!textView2_)
        return;
    // Any segment beyond 1 becomes mode 2: segment 3 gives 2.
    const int mode = segment == 0 || segment == 1 ? segment : 2;
    fillOn();
    textView2_->setDisPlayMode_t(mode);
    arrangeFill(mode);
}

void TextObjectController::changeIsFill(QObject* sender)
{
    // Any non-zero state, including a mixed one, turns fill on.
    const bool on = control(sender, window().isFillButton).state() != 0;
    if (textView2_)
        textView2_->setIsFill_t(on);
}

void TextObjectController::changeToOneColor(QObject*)
{
    if (!textView2_)
        return;
    fillOn();
    textView2_->setColorMode_t(0);
}

void TextObjectController::changeToManyColor(QObject*)
{
    if (!textView2_)
        return;
    fillOn();
    textView2_->setColorMode_t(2);
}

void TextObjectController::changeColorInOneMode(QObject* sender)
{
    // The colour is taken first; fillOn and oneColor may each push and re-read the well from the
    // old mirror.
    const TextArtColor colour = colourOf(control(sender, window().noGradientColorButton));
    if (!textView2_)
        return;
    fillOn();
    oneColor();
    textView2_->setNoGradientColor_t(colour);
}

void TextObjectController::changeGradientColor1(QObject* sender)
{
    const TextArtColor colour = colourOf(control(sender, window().gradientColor1Button));
    if (!textView2_)
        return;
    fillOn();
    manyColors();
    textView2_->setGradientColor1_t(colour);
}

void TextObjectController::changeGradientColor2(QObject* sender)
{
    const TextArtColor colour = colourOf(control(sender, window().gradientColor2Button));
    if (!textView2_)
        return;
    fillOn();
    manyColors();
    textView2_->setGradientColor2_t(colour);
}

void TextObjectController::changeGradientColor3(QObject* sender)
{
    // Setting the third colour also turns on fill, many colours and the third colour itself, each
    // only if it is not on already.
    const TextArtColor colour = colourOf(control(sender, window().GradientColor3Button));
    if (!textView2_)
        return;
    fillOn();
    manyColors();
    thirdColorOn();
    textView2_->setGradientColor3_t(colour);
}

void TextObjectController::changeIsHaveColor3(QObject* sender)
{
    const bool on = control(sender, window().isHaveColor3Button).state() != 0;
    if (!textView2_)
        return;
    fillOn();
    manyColors();
    textView2_->setIsHaveColor3_t(on);
}

void TextObjectController::changeColor3Rep(QObject* sender)
{
    // Read before the shorthands, whose re-reads reset the slider.
    const float value = control(sender, window().color3RepButton).floatValue();
    if (!textView2_)
        return;
    fillOn();
    manyColors();
    textView2_->setGradientColor3Rep_t(value);
}

void TextObjectController::changeToLinerGradient(QObject*)
{
    if (!textView2_)
        return;
    fillOn();
    manyColors();
    textView2_->setIsLiner_t(true);
    // The controls are switched here as well, so the angle controls appear even when no shorthand
    // pushed.
    showAngleControls(true);
}

void TextObjectController::changeToRadiusGradient(QObject*)
{
    if (!textView2_)
        return;
    fillOn();
    manyColors();
    textView2_->setIsLiner_t(false);
    showAngleControls(false);
}

void TextObjectController::changelinerGradientAngle(QObject* sender)
{
    // The slider's value is captured before the shorthands, whose re-reads would set the slider
    // back.
    const float value = control(sender, window().linerGradientAngleButton).floatValue();
    if (!textView2_)
        return;
    fillOn();
    manyColors();
    textView2_->setLinerGradientAngle_t(value);
    window_->linerGradientAngleText.setStringValue(TextObjectWindow::integerText(value));
    window_->angleStepper.setDoubleValue(value);
}

void TextObjectController::changelinerGradientAngleText(QObject* sender)
{
    const float value = control(sender, window().linerGradientAngleText).floatValue();
    if (!textView2_)
        return;
    fillOn();
    manyColors();
    // Typed angles are held to 0 through 360: 400 gives 360 and -10 gives 0. The field is then
    // rewritten with the clamped value.
    const float a = std::clamp(value, 0.0f, 360.0f);
    window_->linerGradientAngleButton.setDoubleValue(a);
    window_->angleStepper.setDoubleValue(a);
    window_->linerGradientAngleText.setStringValue(TextObjectWindow::integerText(a));
    textView2_->setLinerGradientAngle_t(a);
}

void TextObjectController::changeAngleStep(QObject* sender)
{
    // The stepper changes only the angle; unlike the slider, it does not turn fill or many colours
    // on.
    const float value = control(sender, window().angleStepper).floatValue();
    if (!textView2_)
        return;
    window_->linerGradientAngleButton.setDoubleValue(value);
    // The text shows the slider's value after it is set, not the raw stepper value.
    window_->linerGradientAngleText.setStringValue(
        TextObjectWindow::integerText(window_->linerGradientAngleButton.floatValue()));
    textView2_->setLinerGradientAngle_t(value);
}

void TextObjectController::changeToPattern(QObject*)
{
    if (!textView2_)
        return;
    fillOn();
    textView2_->setIsPattern_t(true);
}

void TextObjectController::changeToNotPattern(QObject*)
{
    if (!textView2_)
        return;
    fillOn();
    textView2_->setIsPattern_t(false);
}

void TextObjectController::changeTOStrech(QObject*)
{
    if (!textView2_)
        return;
    // Stretch and shrink apply to a fill that is not a pattern, so the pattern is turned off
    // first. That step also turns fill on.
    notPattern();
    textView2_->setIsStrech_t(true);
}

void TextObjectController::changeToShrink(QObject*)
{
    if (!textView2_)
        return;
    notPattern();
    textView2_->setIsStrech_t(false);
}

void TextObjectController::changePatternSize(QObject* sender)
{
    const float value = control(sender, window().pattenSizeSlider).floatValue();
    if (!textView2_)
        return;
    // A pattern size is meaningful only for a pattern, so the pattern is turned on first.
    pattern();
    textView2_->setPatternSize_t(value);
}

void TextObjectController::changeIsStroke(QObject* sender)
{
    const bool on = control(sender, window().isStrokeButton).state() != 0;
    if (textView2_)
        textView2_->setIsStroke_t(on);
}

void TextObjectController::changeStrokeWidth(QObject* sender)
{
    const float value = control(sender, window().strokeWidthSlider).floatValue();
    if (!textView2_)
        return;
    // A width change turns the stroke on. A colour change, below, leaves the stroke switch as it
    // is.
    strokeOn();
    textView2_->setStrokeWidth_t(value);
}

void TextObjectController::changeStrokeColor(QObject* sender)
{
    const TextArtColor colour = colourOf(control(sender, window().strokeColorButton));
    if (textView2_)
        textView2_->setStrokeColor_t(colour);
}

void TextObjectController::changeShadowOrGlowToNOorYes(QObject* sender)
{
    const bool on = control(sender, window().isShadowOrGlowButton).state() != 0;
    if (textView2_)
        textView2_->setIsShadowOrGlow_t(on);
}

void TextObjectController::selectShadowOrGlow(QObject* sender)
{
    // Segment 0 means shadow; anything else means glow.
    const bool shadow = control(sender, window().glowOrShadowSelected).selectedSegment() == 0;
    if (!textView2_)
        return;
    effectOn();
    // The chosen effect is set on before the other one is cleared. These are two separate writes,
    // so the mirror pushes for each.
    if (shadow) {
        textView2_->setIsShadow_t(true);
        textView2_->setIsGlow_t(false);
    } else {
        textView2_->setIsGlow_t(true);
        textView2_->setIsShadow_t(false);
    }
    showEffectGroup(shadow);
}

void TextObjectController::changeShadowColor(QObject* sender)
{
    const TextArtColor colour = colourOf(control(sender, window().shadowColorButton));
    if (!textView2_)
        return;
    effectOn();
    textView2_->setShadowColor_t(colour);
}

void TextObjectController::changeGlowColor(QObject* sender)
{
    const TextArtColor colour = colourOf(control(sender, window().glowColorButton));
    if (!textView2_)
        return;
    effectOn();
    textView2_->setGlowColor_t(colour);
}

void TextObjectController::changeTintColor(QObject* sender)
{
    const TextArtColor colour = colourOf(control(sender, window().tintColorButton));
    if (!textView2_)
        return;
    effectOn();
    textView2_->setTintColor_t(colour);
}

void TextObjectController::changeIsTint(QObject* sender)
{
    const bool on = control(sender, window().isTintButton).state() != 0;
    if (!textView2_)
        return;
    effectOn();
    textView2_->setIsTint_t(on);
}

void TextObjectController::changeShadowBlur(QObject* sender)
{
    const float value = control(sender, window().shadowBlurSlider).floatValue();
    if (!textView2_)
        return;
    effectOn();
    textView2_->setBlur_t(value);
    // The right-hand field follows the slider at once; the next re-read sets the same text.
    window_->shadowBlurTextFieldRight.setStringValue(TextObjectWindow::valueText(value));
}

void TextObjectController::changeShadowXOffset(QObject* sender)
{
    const float value = control(sender, window().shadowXOffsetSlider).floatValue();
    if (!textView2_)
        return;
    effectOn();
    textView2_->setXOffset_t(value);
    window_->shadowXOffsetTextFieldRight.setStringValue(TextObjectWindow::valueText(value));
}

void TextObjectController::changeShadowYOffset(QObject* sender)
{
    const float value = control(sender, window().shadowYOffsetSlider).floatValue();
    if (!textView2_)
        return;
    effectOn();
    textView2_->setYOffset_t(value);
    window_->shadowYOffsetTextFieldRight.setStringValue(TextObjectWindow::valueText(value));
}

void TextObjectController::changeGlowBlur(QObject* sender)
{
    const float value = control(sender, window().glowBlurSlider).floatValue();
    if (!textView2_)
        return;
    effectOn();
    textView2_->setGlowBlur_t(value);
    window_->glowBlurTextFieldRight.setStringValue(TextObjectWindow::valueText(value));
}

void TextObjectController::changeGlowWidth(QObject* sender)
{
    const float value = control(sender, window().glowWidthSlider).floatValue();
    if (!textView2_)
        return;
    effectOn();
    textView2_->setGlowWidth_t(value);
    window_->glowWidthTextFieldRight.setStringValue(TextObjectWindow::valueText(value));
}

void TextObjectController::changeShadowBlurText(QObject* sender)
{
    const float value = control(sender, window().shadowBlurTextField).floatValue();
    if (!textView2_)
        return;
    effectOn();
    // Typed blur is held to 0 through 50: 75 gives 50.
    const float b = std::clamp(value, 0.0f, 50.0f);
    window_->shadowBlurSlider.setDoubleValue(b);
    textView2_->setBlur_t(b);
}

void TextObjectController::changeShadowXOffsetText(QObject* sender)
{
    const float value = control(sender, window().shadowXOffsetTextField).floatValue();
    if (!textView2_)
        return;
    // Held to -50 through 50. Unlike the Y field, this does not turn the effect on.
    const float x = std::clamp(value, -50.0f, 50.0f);
    window_->shadowXOffsetSlider.setDoubleValue(x);
    textView2_->setXOffset_t(x);
}

void TextObjectController::changeShadowYOffsetText(QObject* sender)
{
    const float value = control(sender, window().shadowYOffsetTextField).floatValue();
    if (!textView2_)
        return;
    effectOn();
    const float y = std::clamp(value, -50.0f, 50.0f);
    window_->shadowYOffsetSlider.setDoubleValue(y);
    textView2_->setYOffset_t(y);
}

void TextObjectController::changeGlowBlurText(QObject* sender)
{
    const float value = control(sender, window().glowBlurTextField).floatValue();
    if (!textView2_)
        return;
    effectOn();
    const float b = std::clamp(value, 0.0f, 50.0f);
    window_->glowBlurSlider.setDoubleValue(b);
    textView2_->setGlowBlur_t(b);
}

void TextObjectController::changeGlowWidthText(QObject* sender)
{
    const float value = control(sender, window().glowWidthTextField).floatValue();
    if (!textView2_)
        return;
    effectOn();
    // Typed glow width is held to 0 through 5.
    const float w = std::clamp(value, 0.0f, 5.0f);
    window_->glowWidthSlider.setDoubleValue(w);
    textView2_->setGlowWidth_t(w);
}

void TextObjectController::changeShadowDistance(QObject* sender)
{
    // The stepper counts in the mirror's distance units, half the pad's. The angle is taken from
    // the mirror.
    const int n = control(sender, window().distanceStep).intValue();
    if (!textView2_)
        return;
    window_->distanceTextField.setStringValue(QString::number(n));
    setPolar(float(n), textView2_->shadowAngle_t());
}

void TextObjectController::changeShadowAngle(QObject* sender)
{
    // The distance is taken from the mirror, so only the angle changes.
    const int a = control(sender, window().shadowAngleStep).intValue();
    if (!textView2_)
        return;
    window_->angleTextField.setStringValue(QString::number(a));
    setPolar(textView2_->distance_t(), float(a));
}

// A negative distance or angle would turn the shadow round and leave the stepper out of step, so
// both stop at 0 as well as at their tops.
void TextObjectController::changeShadowDistanceText(QObject* sender)
{
    const float value = control(sender, window().distanceTextField).floatValue();
    if (!textView2_)
        return;
    // Above 10 gives 10; otherwise the value is truncated and held at 0 or more. So 7.9 gives 7,
    // -3 gives 0 and 12 gives 10.
    const float d = value > 10 ? 10 : std::max(0.0f, std::trunc(value));
    window_->distanceTextField.setStringValue(TextObjectWindow::integerText(d));
    window_->distanceStep.setDoubleValue(d);
    setPolar(d, textView2_->shadowAngle_t());
}

void TextObjectController::changeShadowAngleText(QObject* sender)
{
    const float value = control(sender, window().angleTextField).floatValue();
    if (!textView2_)
        return;
    // Above 360 gives 360; otherwise the value is truncated and held at 0 or more. So 45.7 gives
    // 45 and -5 gives 0.
    const float a = value > 360 ? 360 : std::max(0.0f, std::trunc(value));
    window_->angleTextField.setStringValue(TextObjectWindow::integerText(a));
    window_->shadowAngleStep.setDoubleValue(a);
    setPolar(textView2_->distance_t(), a);
}

void TextObjectController::changeXScaler(QObject* sender)
{
    // The scale sliders write directly and turn no other setting on.
    const float value = control(sender, window().xScalerSlider).floatValue();
    if (textView2_)
        textView2_->setXScale_t(value);
}

void TextObjectController::changeYScaler(QObject* sender)
{
    const float value = control(sender, window().yScalerSlider).floatValue();
    if (textView2_)
        textView2_->setYScale_t(value);
}
