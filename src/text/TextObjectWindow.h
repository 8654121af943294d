#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ColorWell.h"
#include "platform/ui/DoubleSlider.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/RadioMatrix.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "text/ImageSelected.h"
#include "text/RoundRect.h"
#include "text/ShadowAngleAndDistance.h"

#include <vector>

namespace platform {
class NotificationCenter;
}

// The text inspector's window as built in code: every control in its place, with its range, titles
// and tags, grouped as fill, stroke, effect and scale. It owns the controls and knows nothing of
// what they do; TextObjectController connects the actions and moves the controls around.
class TextObjectWindow {
public:
    static constexpr double kWidth = 214;
    static constexpr double kHeight = 632;
    // Tags of the fill matrices' cells.
    static constexpr int kOneColorTag = 20;
    static constexpr int kManyColorTag = 30;
    static constexpr int kPatternTag = 0;
    static constexpr int kNotPatternTag = 1;
    // Items of the pull-down behind `openButton` (item 0 is its title).
    static constexpr int kAddImagesItem = 1;
    static constexpr int kAddFolderItem = 2;

    explicit TextObjectWindow(platform::NotificationCenter& notifications);
    ~TextObjectWindow();
    TextObjectWindow(const TextObjectWindow&) = delete;
    TextObjectWindow& operator=(const TextObjectWindow&) = delete;

    // A plain view that paints a flat colour behind what it holds.
    class Backdrop : public platform::View {
    public:
        Backdrop(const platform::Rect& frame, const QColor& colour) : View(frame), colour_(colour) {}
        void draw(platform::Graphics& g, platform::Rect dirty) override;

    private:
        QColor colour_;
    };

    // A text that is not edited: a caption or a value shown.
    class Label : public platform::TextField {
    public:
        explicit Label(const platform::Rect& frame, const QString& text = {});
    };

    platform::Window window;
    Backdrop content;

    // Fill.
    platform::SegmentedControl disPlayModeSelectedButton;
    platform::CheckBox isFillButton;
    platform::View selectedView;
    Label sheetButton;                    // the "No fill" note of the fill mode "none"
    platform::DoubleSlider complexSlider; // inert; shown with the note
    // Colour fill, in colorView.
    platform::View colorView;
    platform::RadioMatrix isOneOrManyColorButton;
    platform::ColorWell noGradientColorButton;
    platform::PopUpButton islinerGradientOrNotButton;
    platform::ColorWell gradientColor1Button;
    platform::ColorWell gradientColor2Button;
    platform::ColorWell GradientColor3Button;
    platform::CheckBox isHaveColor3Button;
    Label color3RepText;
    platform::DoubleSlider color3RepButton;
    Label angleText;
    platform::DoubleSlider linerGradientAngleButton;
    platform::TextField linerGradientAngleText;
    platform::Stepper angleStepper;
    Backdrop roundRectWell;
    RoundRect roundRect;
    // Image fill, in imageView.
    platform::View imageView;
    platform::Button textureButton; // the built-in textures
    platform::Button userImagesButton;
    ImageSelected imageSelected;
    platform::PopUpButton openButton;
    platform::RadioMatrix patternOrNotButton;
    platform::PopUpButton strechOrShrinkButton;
    platform::DoubleSlider pattenSizeSlider;
    platform::Button imageModeButton; // inert, never shown

    // Stroke.
    platform::CheckBox isStrokeButton;
    platform::ColorWell strokeColorButton;
    platform::DoubleSlider strokeWidthSlider;

    // Effect.
    platform::CheckBox isShadowOrGlowButton;
    platform::SegmentedControl glowOrShadowSelected;
    // Shadow.
    Label shadowColorText;
    platform::ColorWell shadowColorButton;
    Label shadowBlurCaption;
    platform::DoubleSlider shadowBlurSlider;
    platform::TextField shadowBlurTextField;
    Label shadowBlurTextFieldRight;
    Label shadowXOffsetCaption;
    platform::DoubleSlider shadowXOffsetSlider;
    platform::TextField shadowXOffsetTextField;
    Label shadowXOffsetTextFieldRight;
    Label shadowYOffsetCaption;
    platform::DoubleSlider shadowYOffsetSlider;
    platform::TextField shadowYOffsetTextField;
    Label shadowYOffsetTextFieldRight;
    Label distanceCaption;
    platform::TextField distanceTextField;
    platform::Stepper distanceStep;
    Label angleCaption;
    platform::TextField angleTextField;
    platform::Stepper shadowAngleStep;
    Backdrop shadowPadWell;
    ShadowAngleAndDistance shadowAngleAndDistance;
    // Glow.
    Label glowColorText;
    platform::ColorWell glowColorButton;
    Label glowBlurCaption;
    platform::DoubleSlider glowBlurSlider;
    platform::TextField glowBlurTextField;
    Label glowBlurTextFieldRight;
    Label glowWidthCaption;
    platform::DoubleSlider glowWidthSlider;
    platform::TextField glowWidthTextField;
    Label glowWidthTextFieldRight;
    platform::CheckBox isTintButton;
    platform::ColorWell tintColorButton;

    // Scale.
    Label xScalerCaption;
    platform::DoubleSlider xScalerSlider;
    Label yScalerCaption;
    platform::DoubleSlider yScalerSlider;

    platform::Button fontButton;
    platform::Button closeButton;

    // How the labels and fields show numbers, in the C locale: the integer part, or four digits.
    static QString integerText(float value);
    static QString valueText(float value);

    // The groups the effect switch shows one of, and the controls the fill mode "none" hides.
    std::vector<platform::View*> shadowGroup() const;
    std::vector<platform::View*> glowGroup() const;
    std::vector<platform::View*> hiddenWithoutFill() const;
    // The gradient angle's slider, field, stepper and label.
    std::vector<platform::View*> angleControls() const;
};
