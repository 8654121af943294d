/*
 * Builds the inspector window on first use, wires its control actions and its pad notifications,
 * and hides the controls that no fill choice has shown yet. The mirror arrives through upTextView2
 * or setTextView2, and each setTextView2 with a mirror runs reread over every control. setImec
 * stores the undo list and the font receiver, then prepares the image browser. The browser keeps
 * two item lists, built-in textures and the user's folders or pictures, and its text mode picks
 * which one is shown. The undo keys and the font panel both go through pointers that stay null
 * until setImec, so those do nothing before it.
 */
#include "text/TextObjectController.h"

#include "platform/services/NotificationCenter.h"
#include "platform/services/Presenters.h"
#include "platform/services/ProgramPaths.h"
#include "platform/services/Services.h"
#include "platform/services/UndoManager.h"
#include "platform/ui/FontManager.h"
#include "platform/ui/FontPanel.h"
#include "render/EffectData.h"
#include "text/MiddleTextView.h"
#include "text/TextEntryDocument.h"
#include "text/TextObjectWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <cmath>

using platform::Rect;

namespace {

// The names must match what the pads post; the observers accept these from any sender.
const QString kXYRepChange = QStringLiteral("XYRepChange");
const QString kDistanceAndAngleChange = QStringLiteral("DistanceAndAngleChange");

// Where the browser sits in the image view: while nothing is chosen yet, for the textures, for the
// user's images (room for the add button below).
const Rect kBrowserAtLoad(10, 61, 194, 175);
const Rect kBrowserForTextures(10, 36, 194, 222);
const Rect kBrowserForUserImages(10, 86, 194, 150);

// The line is decoded as Latin-1, so only plain ASCII literals are passed here.
void log(const char* line)
{
    EffectData::sharedEffectData().saveTheLogInfo(QString::fromLatin1(line));
}

// Every view in the list gets the same hidden state; an empty list does nothing.
void setHidden(const std::vector<platform::View*>& views, bool hidden)
{
    for (platform::View* v : views)
        v->setHidden(hidden);
}

} // namespace

// The texture folder defaults to a bundle folder under the program's resources path. It is only
// read when openTextFilder lists it, so setTexturesFolder takes effect on the next listing.
TextObjectController::TextObjectController(platform::Services& services)
    : services_(services), presenters_(services.presenters()),
      texturesFolder_(QStringLiteral("%1/textpattern.bundle/").arg(platform::resourcesPath()))
{}

// The observers' callbacks capture this, so they must be removed before the controller goes away.
TextObjectController::~TextObjectController()
{
    services_.notifications().removeObserver(this);
    // The font panel may still send its changes here.
    platform::FontManager::shared().clearTarget(this);
}

// Both helpers dereference window_, so the window is assigned before either runs. Actions are
// bound before awakeFromNib sets the first control states; setting a state from code sends no
// action, so this order triggers nothing.
TextObjectWindow& TextObjectController::window()
{
    if (!window_) {
        window_ = std::make_unique<TextObjectWindow>(services_.notifications());
        connectActions();
        awakeFromNib();
    }
    return *window_;
}

// Calling this also builds the window if it is not built yet.
void TextObjectController::showWindow()
{
    window().window.orderFront();
}

// The size is a constant, so it can be given without building the window.
platform::Size TextObjectController::windowSize() const
{
    return platform::Size(TextObjectWindow::kWidth, TextObjectWindow::kHeight);
}

void TextObjectController::setWindowFrameOrigin(platform::Point origin)
{
    window().window.setFrameOrigin(origin);
}

// Returns false before the window exists, without building it.
bool TextObjectController::isWindowVisible() const
{
    return window_ && window_->window.hostWidget()->isVisible();
}

// Runs once, from window(), with window_ already set. It puts every control in its opening state
// before any mirror has been read.
void TextObjectController::awakeFromNib()
{
    log("TextObjectController awakeFromNib begin");
    TextObjectWindow& w = *window_;
    platform::NotificationCenter& centre = services_.notifications();
    // A null object means the observer takes these names from any poster.
    centre.addObserver(this, kXYRepChange, nullptr, [this](const platform::Notification& n) { setXYRep(n); });
    centre.addObserver(this, kDistanceAndAngleChange, nullptr,
                       [this](const platform::Notification& n) { setDistanceAndAngle(n); });

    // The browser starts at its load frame; the first reread or folder button moves it to the
    // texture or user-image frame.
    w.imageSelected.setFrame(kBrowserAtLoad);
    // These controls depend on the fill and image choices; arrangeFill, reread and the folder
    // actions show them again later.
    setHidden({&w.openButton, &w.roundRect, &w.roundRectWell, &w.complexSlider, &w.sheetButton, &w.pattenSizeSlider,
               &w.strechOrShrinkButton, &w.patternOrNotButton, &w.imageModeButton},
              true);
    // The colour view is placed in the selected view first, so the fill area is not empty before a
    // mirror is read.
    showImageView(false);
    w.linerGradientAngleText.setStringValue(QStringLiteral("0"));

    // At the start the shadow controls show and the glow controls are hidden, matching
    // showEffectGroup(true).
    setHidden(w.glowGroup(), true);
    setHidden(w.shadowGroup(), false);
    w.isShadowOrGlowButton.setHidden(false);
    w.glowOrShadowSelected.setHidden(false);

    // The window shares the main window's undo list, and its keys.
    QWidget* host = w.window.hostWidget();
    // Both shortcuts are parented to the host widget, so they live as long as the window. Each
    // checks undoManager_ when it fires, because setImec may not have run yet.
    auto* undo = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Z")), host);
    auto* redo = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Z")), host);
    QObject::connect(undo, &QShortcut::activated, host, [this] {
        if (undoManager_)
            undoManager_->undo();
    });
    QObject::connect(redo, &QShortcut::activated, host, [this] {
        if (undoManager_)
            undoManager_->redo();
    });
    log("TextObjectController awakeFromNib end");
}

// Keeps the first mirror it is given; later calls do nothing until setTextView2 clears or replaces
// it.
void TextObjectController::upTextView2(MiddleTextView* mirror)
{
    if (!textView2_)
        textView2_ = mirror;
}

// The mirror is always replaced. A null mirror clears it and leaves every control showing its last
// values.
void TextObjectController::setTextView2(MiddleTextView* mirror)
{
    textView2_ = mirror;
    if (mirror)
        reread(*mirror);
}

// Swaps the colour and image views inside the selected view: true shows the image view. The
// incoming view is added and moved to the origin only when it is not already there, so calling
// this repeatedly leaves its position as it is.
void TextObjectController::showImageView(bool image)
{
    TextObjectWindow& w = *window_;
    platform::View& out = image ? w.colorView : w.imageView;
    platform::View& in = image ? w.imageView : w.colorView;
    out.removeFromSuperview();
    if (in.superview() != &w.selectedView) {
        w.selectedView.addSubview(&in);
        in.setFrameOrigin(platform::Point(0, 0));
    }
}

// true shows the shadow controls and hides the glow ones; false does the reverse.
void TextObjectController::showEffectGroup(bool shadow)
{
    setHidden(window_->glowGroup(), shadow);
    setHidden(window_->shadowGroup(), !shadow);
}

// A linear gradient shows the angle controls and hides the round-rect pad with its well; a radial
// one does the reverse.
void TextObjectController::showAngleControls(bool linear)
{
    setHidden(window_->angleControls(), !linear);
    window_->roundRect.setHidden(linear);
    window_->roundRectWell.setHidden(linear);
}

// Segment 0 shows the colour view and 1 the image view; any other value removes both, which counts
// as having no fill view. For example, segment 1 shows the pattern-size slider and hides the sheet
// button and the complex slider. Segment 2 shows those two and hides the hiddenWithoutFill group.
// The pattern and stretch controls are hidden in every case.
void TextObjectController::arrangeFill(int segment)
{
    TextObjectWindow& w = *window_;
    if (segment == 0 || segment == 1) {
        showImageView(segment == 1);
    } else {
        w.colorView.removeFromSuperview();
        w.imageView.removeFromSuperview();
    }
    const bool none = segment != 0 && segment != 1;
    w.pattenSizeSlider.setHidden(segment != 1);
    w.sheetButton.setHidden(!none);
    w.complexSlider.setHidden(!none);
    w.patternOrNotButton.setHidden(true);
    w.strechOrShrinkButton.setHidden(true);
    if (none)
        setHidden(w.hiddenWithoutFill(), true);
}

// Every control, hidden ones too, shows the mirror. The browser's selection is set silently: its
// callback would write the mirror and re-read again without end.
void TextObjectController::reread(MiddleTextView& m)
{
    // The segmented control and the view swap follow only display modes 0 and 1. Any other mode
    // leaves both as they were; arrangeFill is not run here.
    TextObjectWindow& w = window();
    if (m.disPlayMode_t() == 0 || m.disPlayMode_t() == 1) {
        w.disPlayModeSelectedButton.setSelectedSegment(m.disPlayMode_t());
        showImageView(m.disPlayMode_t() == 1);
    }

    w.isStrokeButton.setState(m.isStroke_t());
    w.strokeColorButton.setColor(m.strokeColor_t().toQColor());
    w.strokeWidthSlider.setDoubleValue(m.strokeWidth_t());

    // The pads redraw at once when set, so they are set only when their values change.
    if (w.shadowAngleAndDistance.distance_s() != 2 * m.distance_t())
        w.shadowAngleAndDistance.setDistance_s(2 * m.distance_t());
    if (w.shadowAngleAndDistance.angle_s() != m.shadowAngle_t())
        w.shadowAngleAndDistance.setAngle_s(m.shadowAngle_t());
    // The text fields show whole numbers, and the steppers take the values truncated: a distance
    // of 3.8 puts 3 on the stepper.
    w.distanceTextField.setStringValue(TextObjectWindow::integerText(m.distance_t()));
    w.distanceStep.setDoubleValue(std::trunc(m.distance_t()));
    w.angleTextField.setStringValue(TextObjectWindow::integerText(m.shadowAngle_t()));
    w.shadowAngleStep.setDoubleValue(std::trunc(m.shadowAngle_t()));

    w.isFillButton.setState(m.isFill_t());
    // Any non-zero colour mode selects the many-colour cell; only 0 selects the one-colour cell.
    w.isOneOrManyColorButton.selectCellWithTag(m.colorMode_t() != 0 ? TextObjectWindow::kManyColorTag
                                                                    : TextObjectWindow::kOneColorTag);
    w.noGradientColorButton.setColor(m.noGradientColor_t().toQColor());

    // Index 0 is linear and 1 is radial, the same mapping the popup's action uses.
    w.islinerGradientOrNotButton.selectItemAtIndex(m.isLiner_t() ? 0 : 1);
    showAngleControls(m.isLiner_t());
    // In radial mode the round-rect pad is visible, so it is asked to redraw with its new values.
    if (!m.isLiner_t())
        w.roundRect.setNeedsDisplay();

    w.color3RepButton.setDoubleValue(m.gradientColor3Rep_t());
    w.linerGradientAngleText.setStringValue(TextObjectWindow::integerText(m.linerGradientAngle_t()));
    w.linerGradientAngleButton.setDoubleValue(m.linerGradientAngle_t());
    w.angleStepper.setDoubleValue(m.linerGradientAngle_t());

    w.gradientColor1Button.setColor(m.gradientColor1_t().toQColor());
    w.gradientColor2Button.setColor(m.gradientColor2_t().toQColor());
    w.GradientColor3Button.setColor(m.gradientColor3_t().toQColor());
    w.isHaveColor3Button.setState(m.isHaveColor3_t());
    w.isShadowOrGlowButton.setState(m.isShadowOrGlow_t());

    // Same pattern as the shadow pad: the repeat pad is set only when its value differs, which
    // avoids an extra redraw.
    if (w.roundRect.xRep() != m.xRep_t())
        w.roundRect.setXRep(m.xRep_t());
    if (w.roundRect.yRep() != m.yRep_t())
        w.roundRect.setYRep(m.yRep_t());

    w.glowBlurSlider.setDoubleValue(m.glowBlur_t());
    w.glowBlurTextField.setStringValue(TextObjectWindow::valueText(m.glowBlur_t()));
    w.glowBlurTextFieldRight.setStringValue(TextObjectWindow::valueText(m.glowBlur_t()));
    w.glowWidthSlider.setDoubleValue(m.glowWidth_t());
    w.glowWidthTextField.setStringValue(TextObjectWindow::valueText(m.glowWidth_t()));
    w.glowWidthTextFieldRight.setStringValue(TextObjectWindow::valueText(m.glowWidth_t()));
    w.glowColorButton.setColor(m.glowColor_t().toQColor());
    w.tintColorButton.setColor(m.tintColor_t().toQColor());
    w.isTintButton.setState(m.isTint_t());

    w.shadowColorButton.setColor(m.shadowColor_t().toQColor());
    w.shadowBlurSlider.setDoubleValue(m.blur_t());
    w.shadowBlurTextField.setStringValue(TextObjectWindow::valueText(m.blur_t()));
    w.shadowBlurTextFieldRight.setStringValue(TextObjectWindow::valueText(m.blur_t()));
    w.shadowXOffsetSlider.setDoubleValue(m.xOffset_t());
    w.shadowXOffsetTextField.setStringValue(TextObjectWindow::valueText(m.xOffset_t()));
    w.shadowXOffsetTextFieldRight.setStringValue(TextObjectWindow::valueText(m.xOffset_t()));
    w.shadowYOffsetSlider.setDoubleValue(m.yOffset_t());
    w.shadowYOffsetTextField.setStringValue(TextObjectWindow::valueText(m.yOffset_t()));
    w.shadowYOffsetTextFieldRight.setStringValue(TextObjectWindow::valueText(m.yOffset_t()));

    // Segment 0 is shadow and 1 is glow, matching selectShadowOrGlow.
    w.glowOrShadowSelected.setSelectedSegment(m.isShadow_t() ? 0 : 1);
    showEffectGroup(m.isShadow_t());
    if (m.isShadow_t())
        w.shadowAngleAndDistance.setNeedsDisplay();

    // When the mirror has no pattern, the matrix keeps whichever cell it already had.
    if (m.isPattern_t())
        w.patternOrNotButton.selectCellWithTag(TextObjectWindow::kPatternTag);
    w.strechOrShrinkButton.selectItemAtIndex(m.isStrech_t() ? 0 : 1);

    // Textures get the taller frame and no open button; user images get the shorter frame with the
    // open button below.
    w.imageSelected.setFrame(m.textMode_t() ? kBrowserForTextures : kBrowserForUserImages);
    w.openButton.setHidden(m.textMode_t());
    // The lists are rebuilt only when the mode changes. Both lists are cleared and the addresses
    // for the new mode are loaded, so a mirror in the same mode costs no reload.
    if (w.imageSelected.textMode() != m.textMode_t()) {
        w.imageSelected.setTextMode(m.textMode_t());
        w.imageSelected.removeAllImages(true);
        w.imageSelected.removeAllImages(false);
        w.imageSelected.addImagesWithPaths(m.textMode_t() ? w.imageSelected.urlsText() : w.imageSelected.urls());
    }
    // Finds the first item whose path equals the mirror's image path, so the selection has at most
    // one index. With no path, or no match, the selection becomes empty.
    std::vector<int> match;
    for (int i = 0; i < w.imageSelected.numberOfItems(); ++i) {
        if (m.imagePath_t() && w.imageSelected.itemAtIndex(i)._path == *m.imagePath_t()) {
            match.push_back(i);
            break;
        }
    }
    w.imageSelected.setSelectionIndexes(match);
    // Scrolls the native view so the selected item can be seen.
    if (!match.empty())
        w.imageSelected.native()->scrollTo(w.imageSelected.native()->model()->index(match.front(), 0));

    w.isFillButton.setState(m.isFill_t());
    w.pattenSizeSlider.setDoubleValue(m.patternSize_t());
    w.xScalerSlider.setDoubleValue(m.xScale_t());
    w.yScalerSlider.setDoubleValue(m.yScale_t());
}

// The pointers are stored before anything else, so the undo keys and the font target work even
// when there is no mirror yet. Without a mirror it returns after building the window, and the
// browser is left unprepared.
void TextObjectController::setImec(platform::UndoManager* undoManager, TextEntryDocument* fonts)
{
    undoManager_ = undoManager;
    fonts_ = fonts;
    TextObjectWindow& w = window();
    if (!textView2_)
        return;
    const bool t = textView2_->textMode_t();
    // The texture addresses are listed once, on the first bind, whatever mode the mirror is in.
    if (w.imageSelected.urlsText().isEmpty())
        openTextFilder();
    if (t) {
        openTextFilder();
    } else if (const auto& path = textView2_->imagePath_t(); path && path->size() >= 2) {
        if (!listedByUrls(*path)) {
            w.imageSelected.urls().append(*path);
            rebuildItems(false, w.imageSelected.urls());
        }
    }
    // openTextFilder has set the mirror to texture mode even when the mirror was in user-image
    // mode. This puts back the mode that was read before it ran.
    textView2_->setTextMode_t(t);
}

// Returns a copy of the list, or an empty list before the window exists.
QStringList TextObjectController::chosenPictures() const
{
    return window_ ? window_->imageSelected.urls() : QStringList();
}

// A chosen folder lists its entries, so an image inside one is listed already: adding its own address
// would show it twice.
bool TextObjectController::listedByUrls(const QString& path) const
{
    // Example: for /a/b/c.png the folder is /a/b. Either /a/b or /a/b/c.png in the list counts as
    // already listed. Each entry is resolved to an absolute path before it is compared with the
    // folder.
    const QString folder = QFileInfo(path).absolutePath();
    for (const QString& url : window_->imageSelected.urls()) {
        if (url == path || QFileInfo(url).absoluteFilePath() == folder)
            return true;
    }
    return false;
}

void TextObjectController::rebuildItems(bool textMode, const QStringList& paths)
{
    // The browser is switched to textMode so addImagesWithPaths fills that mode's list. The mode
    // it showed before is then put back.
    ImageSelected& browser = window().imageSelected;
    const bool shown = browser.textMode();
    browser.setTextMode(textMode);
    browser.removeAllImages(textMode);
    browser.addImagesWithPaths(paths);
    browser.setTextMode(shown);
}

void TextObjectController::selectFirstImage()
{
    // Setting the selection from code sends no callback, so the handler is run directly to write
    // item 0's path to the mirror.
    window().imageSelected.setSelectionIndexes({0});
    imageBrowserSelectionDidChange();
}

// Shows the built-in textures: it turns the fill button on, switches the browser and the mirror to
// texture mode, and hides the open button.
void TextObjectController::openTextFilder(QObject*)
{
    TextObjectWindow& w = window();
    w.isFillButton.setState(1);
    w.imageSelected.setTextMode(true);
    w.imageSelected.setFrame(kBrowserAtLoad);
    w.openButton.setHidden(true);
    if (textView2_)
        textView2_->setTextMode_t(true);
    // The folder is listed again only when either the items or the addresses are empty. Files and
    // subfolders are taken in name order, without . and .., and a missing folder gives an empty
    // list.
    if (w.imageSelected.imagesText().empty() || w.imageSelected.urlsText().isEmpty()) {
        w.imageSelected.removeAllImages(true);
        w.imageSelected.urlsText().clear();
        const QDir folder(texturesFolder_);
        for (const QString& name : folder.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            w.imageSelected.urlsText().append(folder.filePath(name));
        w.imageSelected.addImagesWithPaths(w.imageSelected.urlsText());
    }
    // The first texture is selected only when the mirror has no image path, so reopening the
    // textures keeps an image that was already chosen.
    const bool noImage = !textView2_ || !textView2_->imagePath_t() || textView2_->imagePath_t()->isEmpty();
    if (!w.imageSelected.urlsText().isEmpty() && noImage)
        selectFirstImage();
}

// Shows the user's list: the texture items are removed and the user items are rebuilt from the
// chosen addresses. When the list is not empty, its first entry is selected and written to the
// mirror.
void TextObjectController::openFilder(QObject*)
{
    TextObjectWindow& w = window();
    w.imageSelected.setTextMode(false);
    if (textView2_)
        textView2_->setTextMode_t(false);
    w.imageSelected.setFrame(kBrowserForUserImages);
    w.openButton.setHidden(false);
    w.imageSelected.removeAllImages(true);
    rebuildItems(false, w.imageSelected.urls());
    if (!w.imageSelected.urls().isEmpty())
        selectFirstImage();
}

void TextObjectController::openButtonToOpenFilder(QObject* sender)
{
    TextObjectWindow& w = window();
    // The popup that sent the action gives the item; when run from code, the open button is read
    // instead.
    auto* menu = dynamic_cast<platform::PopUpButton*>(sender);
    const int item = (menu ? menu : &w.openButton)->indexOfSelectedItem();
    QStringList chosen;
    if (item == TextObjectWindow::kAddFolderItem) {
        // An empty folder result, for example a cancelled panel, adds nothing.
        const QString folder = presenters_.runFolderPanel({});
        if (!folder.isEmpty())
            chosen.append(folder);
    } else {
        platform::OpenPanelSpec spec;
        // Only pictures fill a text.
        spec.allowedExtensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                  QStringLiteral("tif"), QStringLiteral("tiff")};
        spec.allowsMultipleSelection = true;
        chosen = presenters_.runOpenPanel(spec);
    }
    // A cancelled panel returns nothing, and nothing is changed.
    if (chosen.isEmpty())
        return;
    QStringList& urls = w.imageSelected.urls();
    // Paths already in the list are skipped. Even when every chosen path is a duplicate, the list
    // is still rebuilt and the first entry is selected.
    for (const QString& path : chosen) {
        if (!urls.contains(path))
            urls.append(path);
    }
    rebuildItems(false, urls);
    if (!urls.isEmpty())
        selectFirstImage();
}

// The fill button is turned on even when nothing is selected or there is no mirror. Only the
// control is changed here; the mirror's fill flag is not written.
void TextObjectController::imageBrowserSelectionDidChange()
{
    TextObjectWindow& w = window();
    w.isFillButton.setState(1);
    const std::vector<int> selected = w.imageSelected.selectionIndexes();
    if (selected.empty() || !textView2_)
        return;
    // Only the first selected item counts.
    textView2_->setImagePath_t(w.imageSelected.itemAtIndex(selected.front())._path);
}

// Closes through the window's own close path.
void TextObjectController::btnTextWindowClose(QObject*)
{
    window().window.performClose();
}

void TextObjectController::btnSelectFont(QObject*)
{
    platform::FontManager& manager = platform::FontManager::shared();
    // The panel opens on the mirror's font, so its first change starts from the text's current
    // face.
    if (textView2_)
        manager.setSelectedFont(textView2_->font_t(), false);
    // The target is set only once a font receiver has been bound. The lambda keeps the receiver
    // pointer it was given, and each press replaces the earlier target.
    if (TextEntryDocument* fonts = fonts_)
        manager.setTarget(this,
                          [fonts](platform::FontManager& m) { fonts->fontChange(m.convertFont(m.selectedFont())); });
    platform::FontPanel& panel = platform::FontPanel::shared();
    // Only the face and collection parts of the panel are offered.
    panel.setValidModes(platform::FontPanel::FaceMode | platform::FontPanel::CollectionMode);
    panel.makeKeyAndOrderFront();
}

// Handles the repeat pad. A missing key reads as 0. Fill is turned on in both the button and the
// mirror, and many-colour mode 2 is forced, before the repeat is written.
void TextObjectController::setXYRep(const platform::Notification& n)
{
    if (!textView2_)
        return;
    TextObjectWindow& w = window();
    const platform::Point rep(n.userInfo.value(QStringLiteral("x")).toDouble(),
                              n.userInfo.value(QStringLiteral("y")).toDouble());
    if (w.isFillButton.state() == 0) {
        w.isFillButton.setState(1);
        textView2_->setIsFill_t(true);
    }
    w.isOneOrManyColorButton.selectCellWithTag(TextObjectWindow::kManyColorTag);
    // Each mirror write causes a push and a re-read, so the mode is written only when it differs.
    if (textView2_->colorMode_t() != 2)
        textView2_->setColorMode_t(2);
    textView2_->setXYRep_t(rep);
}

// Handles the shadow pad: its distance is halved and truncated to the mirror's units, while the
// angle passes through as it is. Example: distance 9 and angle 45.6 give d = 4, the stepper values
// 4 and 45.6, and a mirror write of 4 and 45.6.
void TextObjectController::setDistanceAndAngle(const platform::Notification& n)
{
    if (!textView2_)
        return;
    TextObjectWindow& w = window();
    const float p = n.userInfo.value(QStringLiteral("distance")).toFloat();
    const float a = n.userInfo.value(QStringLiteral("angle")).toFloat();
    const float d = std::trunc(p * 0.5f);
    w.distanceTextField.setStringValue(TextObjectWindow::integerText(d));
    w.distanceStep.setDoubleValue(d);
    w.angleTextField.setStringValue(TextObjectWindow::integerText(a));
    w.shadowAngleStep.setDoubleValue(a);
    textView2_->setDistance_tAndShadowAngle_t(
        {{QStringLiteral("distance_t"), d}, {QStringLiteral("shadowAngle_t"), a}});
}
