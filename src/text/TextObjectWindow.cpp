/*
 * Builds the text inspector window entirely in code. The constructor gives each control its frame,
 * range, titles and tags, then nests them: colour controls go in colorView, image controls in
 * imageView, imageView in selectedView, and the rest in content, which becomes the window's
 * content view. The at and inFill helpers turn top-down layout numbers into the platform's y-up
 * frames. The destructor silences every child widget before detaching content. Static helpers
 * format numbers for display, and the group accessors return fixed lists of member controls so
 * that other code can handle each set as one.
 */
#include "text/TextObjectWindow.h"

#include "platform/ui/Graphics.h"
#include "platform/ui/HostWidget.h"

#include <cmath>

using platform::Rect;

namespace {

// Copies of the window size as doubles, so every frame computation below stays in floating point.
constexpr double W = TextObjectWindow::kWidth;
constexpr double H = TextObjectWindow::kHeight;
// The fill area that holds the colour controls or the image browser.
constexpr double kFillTop = 34;
// The fill area runs from top 34 to 34 + 290 = 324, so the stroke row placed at top 330 starts
// just below it.
constexpr double kFillHeight = 290;

// The layout reads top-down; frames are y-up in a parent `height` tall.
Rect at(double x, double top, double width, double height, double parentHeight = H)
{
    // Flips a top-down position into a y-up origin. For at(8, 8, 160, 22) in the 632-tall window,
    // y = 632 - 8 - 22 = 602.
    return Rect(x, parentHeight - top - height, width, height);
}

// Frames for controls that live inside the fill area's subviews, measured from that area's top
// rather than the window's.
Rect inFill(double x, double top, double width, double height)
{
    // For example, inFill(10, 4, 194, 20) gives y = 290 - 4 - 20 = 266 inside a 290-tall parent.
    return at(x, top, width, height, kFillHeight);
}

} // namespace

TextObjectWindow::Label::Label(const Rect& frame, const QString& text) : TextField(frame, text)
{
    // Turning off editing is the only thing that separates a Label from a plain TextField.
    setEditable(false);
}

void TextObjectWindow::Backdrop::draw(platform::Graphics& g, platform::Rect)
{
    // Paints the whole of its bounds every time and ignores the dirty rectangle it is passed.
    g.fillRect(bounds(), colour_);
}

// The rows of the shadow and glow groups share one place below the effect switch.
TextObjectWindow::TextObjectWindow(platform::NotificationCenter& notifications)
    : window(Rect(0, 0, W, H)), content(Rect(0, 0, W, H), QColor(0x2b, 0x2c, 0x30)),
      disPlayModeSelectedButton(at(8, 8, 160, 22),
                                {QStringLiteral("Colour"), QStringLiteral("Image"), QStringLiteral("None")}),
      isFillButton(at(172, 8, 40, 22), QStringLiteral("Fill")), selectedView(at(0, kFillTop, W, kFillHeight)),
      sheetButton(at(10, kFillTop + 100, 194, 22), QStringLiteral("No fill")),
      complexSlider(at(10, kFillTop + 128, 194, 20), 0, 1), colorView(Rect(0, 0, W, kFillHeight)),
      isOneOrManyColorButton(inFill(10, 4, 194, 20), platform::RadioMatrix::Layout::Row),
      noGradientColorButton(inFill(10, 30, 40, 22)), islinerGradientOrNotButton(inFill(60, 30, 144, 22)),
      gradientColor1Button(inFill(10, 60, 40, 22)), gradientColor2Button(inFill(56, 60, 40, 22)),
      GradientColor3Button(inFill(102, 60, 40, 22)),
      isHaveColor3Button(inFill(148, 60, 60, 22), QStringLiteral("Third")),
      color3RepText(inFill(10, 90, 60, 20), QStringLiteral("Third at")), color3RepButton(inFill(72, 90, 132, 20), 0, 1),
      angleText(inFill(10, 120, 40, 22), QStringLiteral("Angle")),
      linerGradientAngleButton(inFill(50, 120, 90, 20), 0, 360), linerGradientAngleText(inFill(144, 120, 36, 22)),
      angleStepper(inFill(184, 119, 16, 24), 0, 360, 1),
      roundRectWell(inFill(82, 118, RoundRect::kSide, RoundRect::kSide), QColor(0xd8, 0xd9, 0xdc)),
      roundRect(notifications), imageView(Rect(0, 0, W, kFillHeight)), textureButton(inFill(10, 4, 94, 22)),
      userImagesButton(inFill(110, 4, 94, 22)), imageSelected(Rect(10, 61, 194, 175)),
      openButton(Rect(10, 58, 194, 24), true), patternOrNotButton(Rect(10, 34, 194, 20)),
      strechOrShrinkButton(Rect(10, 8, 194, 22)), pattenSizeSlider(Rect(10, 10, 94, 20), 10, 400),
      imageModeButton(Rect(10, 34, 194, 22)),

      isStrokeButton(at(10, 330, 64, 22), QStringLiteral("Stroke")), strokeColorButton(at(76, 330, 36, 22)),
      strokeWidthSlider(at(118, 331, 86, 20), 0, 20),

      isShadowOrGlowButton(at(10, 358, 66, 22), QStringLiteral("Effect")),
      glowOrShadowSelected(at(80, 358, 124, 22), {QStringLiteral("Shadow"), QStringLiteral("Glow")}),
      shadowColorText(at(10, 386, 50, 22), QStringLiteral("Colour")), shadowColorButton(at(64, 386, 36, 22)),
      shadowBlurCaption(at(10, 412, 40, 22), QStringLiteral("Blur")), shadowBlurSlider(at(50, 413, 76, 20), 0, 50),
      shadowBlurTextField(at(130, 412, 34, 22)), shadowBlurTextFieldRight(at(166, 412, 40, 22)),
      shadowXOffsetCaption(at(10, 436, 40, 22), QStringLiteral("X")), shadowXOffsetSlider(at(50, 437, 76, 20), -50, 50),
      shadowXOffsetTextField(at(130, 436, 34, 22)), shadowXOffsetTextFieldRight(at(166, 436, 40, 22)),
      shadowYOffsetCaption(at(10, 460, 40, 22), QStringLiteral("Y")), shadowYOffsetSlider(at(50, 461, 76, 20), -50, 50),
      shadowYOffsetTextField(at(130, 460, 34, 22)), shadowYOffsetTextFieldRight(at(166, 460, 40, 22)),
      distanceCaption(at(10, 486, 56, 22), QStringLiteral("Distance")), distanceTextField(at(68, 486, 34, 22)),
      distanceStep(at(104, 485, 16, 24), 0, 10, 1), angleCaption(at(10, 514, 56, 22), QStringLiteral("Angle")),
      angleTextField(at(68, 514, 34, 22)), shadowAngleStep(at(104, 513, 16, 24), 0, 360, 1),
      shadowPadWell(at(150, 486, 50, 50), QColor(0xd8, 0xd9, 0xdc)), shadowAngleAndDistance(notifications),
      glowColorText(at(10, 386, 50, 22), QStringLiteral("Colour")), glowColorButton(at(64, 386, 36, 22)),
      glowBlurCaption(at(10, 412, 40, 22), QStringLiteral("Blur")), glowBlurSlider(at(50, 413, 76, 20), 0, 50),
      glowBlurTextField(at(130, 412, 34, 22)), glowBlurTextFieldRight(at(166, 412, 40, 22)),
      glowWidthCaption(at(10, 436, 40, 22), QStringLiteral("Width")), glowWidthSlider(at(50, 437, 76, 20), 0, 5),
      glowWidthTextField(at(130, 436, 34, 22)), glowWidthTextFieldRight(at(166, 436, 40, 22)),
      isTintButton(at(10, 462, 60, 22), QStringLiteral("Tint")), tintColorButton(at(72, 462, 36, 22)),

      xScalerCaption(at(10, 548, 44, 22), QStringLiteral("Width")), xScalerSlider(at(56, 549, 148, 20), 0.05, 4),
      yScalerCaption(at(10, 572, 44, 22), QStringLiteral("Height")), yScalerSlider(at(56, 573, 148, 20), 0.05, 4),
      fontButton(at(10, 600, 94, 24)), closeButton(at(110, 600, 94, 24))
{
    // These tags, 20 and 30, are how the selected cell tells one-colour fill from gradient fill,
    // so they must keep matching kOneColorTag and kManyColorTag.
    isOneOrManyColorButton.addCell(QStringLiteral("One colour"), kOneColorTag);
    isOneOrManyColorButton.addCell(QStringLiteral("Gradient"), kManyColorTag);
    islinerGradientOrNotButton.addItemsWithTitles({QStringLiteral("Linear"), QStringLiteral("Radial")});
    // The tiled cell carries tag 0 and the single cell carries tag 1, matching kPatternTag and
    // kNotPatternTag.
    patternOrNotButton.addCell(QStringLiteral("Tiled"), kPatternTag);
    patternOrNotButton.addCell(QStringLiteral("Single"), kNotPatternTag);
    strechOrShrinkButton.addItemsWithTitles({QStringLiteral("Stretch"), QStringLiteral("Fit")});
    // Item 0 is the title; the next two line up with kAddImagesItem (1) and kAddFolderItem (2), so
    // reordering these titles changes what those constants select.
    openButton.addItemsWithTitles(
        {QStringLiteral("Add…"), QStringLiteral("Add Images…"), QStringLiteral("Add Folder…")});
    textureButton.setTitle(QStringLiteral("Textures"));
    userImagesButton.setTitle(QStringLiteral("My Images"));
    imageModeButton.setTitle(QStringLiteral("Image"));
    // Both controls are created disabled and nothing in this file ever enables them.
    imageModeButton.setEnabled(false);
    complexSlider.setEnabled(false);
    pattenSizeSlider.native()->setToolTip(QStringLiteral("Tile size"));
    // The zoom shares the bottom row with the tile size: every browser frame leaves that row free.
    imageSelected.slider().setFrame(Rect(110, 10, 94, 20));
    imageSelected.native()->setStyleSheet(
        QStringLiteral("QListView { background: #1d1e22; border: 1px solid #474a50; border-radius: 3px; }"));
    sheetButton.setAlignment(1);
    fontButton.setTitle(QStringLiteral("Font…"));
    closeButton.setTitle(QStringLiteral("Close"));
    for (platform::TextField* right : {&shadowBlurTextFieldRight, &shadowXOffsetTextFieldRight,
                                       &shadowYOffsetTextFieldRight, &glowBlurTextFieldRight, &glowWidthTextFieldRight})
        right->setAlignment(2);
    // Both angle steppers span 0 to 360 and are set to wrap over that range instead of stopping at
    // its ends.
    angleStepper.setValueWraps(true);
    shadowAngleStep.setValueWraps(true);
    // Given a known origin here, the pad is moved onto the well further down.
    shadowAngleAndDistance.setFrameOrigin(platform::Point(0, 0));

    // Every colour-fill control, including the gradient-angle preview and its well, is placed in
    // colorView with frames relative to the 290-tall fill area.
    for (platform::View* v : std::initializer_list<platform::View*>{
             &isOneOrManyColorButton, &noGradientColorButton, &islinerGradientOrNotButton, &gradientColor1Button,
             &gradientColor2Button, &GradientColor3Button, &isHaveColor3Button, &color3RepText, &color3RepButton,
             &angleText, &linerGradientAngleButton, &linerGradientAngleText, &angleStepper, &roundRectWell, &roundRect})
        colorView.addSubview(v);
    // The preview is added after its well and takes the well's origin, so it sits on the well's
    // flat background.
    roundRect.setFrameOrigin(roundRectWell.frame().origin);
    for (platform::View* v : std::initializer_list<platform::View*>{
             &textureButton, &userImagesButton, &imageSelected, &openButton, &patternOrNotButton, &strechOrShrinkButton,
             &pattenSizeSlider, &imageSelected.slider(), &imageModeButton})
        imageView.addSubview(v);
    // Only imageView is placed in selectedView at this point.
    selectedView.addSubview(&imageView);
    shadowAngleAndDistance.setFrameOrigin(shadowPadWell.frame().origin);
    for (platform::View* v : std::initializer_list<platform::View*>{
             &disPlayModeSelectedButton, &isFillButton, &selectedView, &sheetButton, &complexSlider, &isStrokeButton,
             &strokeColorButton, &strokeWidthSlider, &isShadowOrGlowButton, &glowOrShadowSelected})
        content.addSubview(v);
    // Each group is added from its accessor, so adding a control to shadowGroup or glowGroup is
    // enough to put it in the window.
    for (platform::View* v : shadowGroup())
        content.addSubview(v);
    for (platform::View* v : glowGroup())
        content.addSubview(v);
    for (platform::View* v : std::initializer_list<platform::View*>{&xScalerCaption, &xScalerSlider, &yScalerCaption,
                                                                    &yScalerSlider, &fontButton, &closeButton})
        content.addSubview(v);

    window.setContentView(&content);
    // Creates the native host for the window. The returned widget is then made a tool window with
    // its title.
    QWidget* host = platform::HostWidget::attach(window);
    host->setWindowFlag(Qt::Tool);
    host->setWindowTitle(QStringLiteral("Text"));
}

// The whole content tree is detached while the members are still alive, so no control is left
// attached to the window when the members are destroyed.
TextObjectWindow::~TextObjectWindow()
{
    // Taking the controls out moves the keyboard focus, which would end a field's editing and send
    // its action into a controller that is going away.
    for (QWidget* child : window.hostWidget()->findChildren<QWidget*>())
        child->blockSignals(true);
    // This must come after the loop above, because detaching is what moves the focus.
    window.setContentView(nullptr);
}

QString TextObjectWindow::integerText(float value)
{
    // Truncates toward zero and prints with no decimals. For example, 12.9 gives "12" and -3.7
    // gives "-3".
    return QString::number(std::trunc(double(value)), 'f', 0);
}

QString TextObjectWindow::valueText(float value)
{
    // Prints at most four significant digits and drops trailing zeros. For example, 3.14159 gives
    // "3.142" and 2.0 gives "2"; very large or very small values switch to exponent form.
    return QString::number(double(value), 'g', 4);
}

std::vector<platform::View*> TextObjectWindow::shadowGroup() const
{
    // The const_cast lets a const accessor hand out mutable pointers to the controls, which
    // callers need in order to show, hide or add them.
    auto* self = const_cast<TextObjectWindow*>(this);
    // All 22 shadow controls are listed in the order they are added to content, which ends with
    // the pad well and then the pad drawn over it.
    return {&self->shadowColorText,        &self->shadowColorButton,
            &self->shadowBlurCaption,      &self->shadowBlurSlider,
            &self->shadowBlurTextField,    &self->shadowBlurTextFieldRight,
            &self->shadowXOffsetCaption,   &self->shadowXOffsetSlider,
            &self->shadowXOffsetTextField, &self->shadowXOffsetTextFieldRight,
            &self->shadowYOffsetCaption,   &self->shadowYOffsetSlider,
            &self->shadowYOffsetTextField, &self->shadowYOffsetTextFieldRight,
            &self->distanceCaption,        &self->distanceTextField,
            &self->distanceStep,           &self->angleCaption,
            &self->angleTextField,         &self->shadowAngleStep,
            &self->shadowPadWell,          &self->shadowAngleAndDistance};
}

std::vector<platform::View*> TextObjectWindow::glowGroup() const
{
    auto* self = const_cast<TextObjectWindow*>(this);
    // All 12 glow controls, including the tint checkbox and its colour well.
    return {&self->glowColorText,      &self->glowColorButton,         &self->glowBlurCaption,  &self->glowBlurSlider,
            &self->glowBlurTextField,  &self->glowBlurTextFieldRight,  &self->glowWidthCaption, &self->glowWidthSlider,
            &self->glowWidthTextField, &self->glowWidthTextFieldRight, &self->isTintButton,     &self->tintColorButton};
}

std::vector<platform::View*> TextObjectWindow::hiddenWithoutFill() const
{
    auto* self = const_cast<TextObjectWindow*>(this);
    // This list mixes 18 shadow and glow controls: the sliders, editable fields, colour captions,
    // steppers and the shadow pad. It leaves out the colour wells, the text captions and the
    // right-hand labels.
    return {&self->shadowBlurSlider,       &self->shadowXOffsetSlider,    &self->shadowYOffsetSlider,
            &self->glowBlurSlider,         &self->glowWidthSlider,        &self->shadowBlurTextField,
            &self->shadowXOffsetTextField, &self->shadowYOffsetTextField, &self->glowBlurTextField,
            &self->glowWidthTextField,     &self->shadowColorText,        &self->glowColorText,
            &self->distanceStep,           &self->shadowAngleStep,        &self->distanceTextField,
            &self->angleTextField,         &self->shadowPadWell,          &self->shadowAngleAndDistance};
}

std::vector<platform::View*> TextObjectWindow::angleControls() const
{
    auto* self = const_cast<TextObjectWindow*>(this);
    // All four of these controls live in colorView, next to the gradient-angle preview.
    return {&self->angleText, &self->angleStepper, &self->linerGradientAngleButton, &self->linerGradientAngleText};
}
