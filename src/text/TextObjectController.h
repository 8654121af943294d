#pragma once

#include "platform/Geometry.h"

#include <QString>
#include <QStringList>
#include <memory>

class QObject;
class MiddleTextView;
class TextObjectWindow;
class TextEntryDocument;

namespace platform {
class Presenters;
class Services;
class UndoManager;
struct Notification;
} // namespace platform

// The text inspector: owns the window "TextObject" and edits every style property of the selected
// text object through the editing mirror. A control never touches the object: its action writes the
// mirror, whose setter records undo and has the text controller copy the style onto the object and
// hand the mirror back here (setTextView2), which re-reads every control. Controls set from code send
// nothing, so the re-read never loops back into an action. Made once and kept; its window is built on
// first use and closing it only hides it.
class TextObjectController {
public:
    explicit TextObjectController(platform::Services& services);
    ~TextObjectController();
    TextObjectController(const TextObjectController&) = delete;
    TextObjectController& operator=(const TextObjectController&) = delete;

    // The window, built and woken on first use.
    TextObjectWindow& window();

    // The mirror the controls edit; taken only while the inspector has none.
    void upTextView2(MiddleTextView* mirror);
    // The mirror again (or none): with one, every control re-reads its value from it.
    void setTextView2(MiddleTextView* mirror);
    // Binds the inspector to the opening controller: keeps the undo list for the window's undo keys
    // and the receiver of font changes, then prepares the image browser for the mirror's fill; the
    // mirror's push re-reads the controls.
    void setImec(platform::UndoManager* undoManager, TextEntryDocument* fonts);
    // The inspector's window, in y-up screen coordinates.
    platform::Size windowSize() const;
    void setWindowFrameOrigin(platform::Point origin);
    void showWindow();
    bool isWindowVisible() const;

    MiddleTextView* textView2() const { return textView2_; }

    // The folders and pictures the user added to the image browser, none before the window is built.
    QStringList chosenPictures() const;

    // The texture folder listed by the built-in textures' button (the program's own by default).
    void setTexturesFolder(const QString& folder) { texturesFolder_ = folder; }

    // Window.
    void btnTextWindowClose(QObject* sender = nullptr);
    // Shows the font panel on the mirror's font; its changes go to the controller that bound the
    // inspector, which gives them to every selected text object.
    void btnSelectFont(QObject* sender = nullptr);

    // Fill.
    void changeDisPlayMode(QObject* sender = nullptr);
    void changeIsFill(QObject* sender = nullptr);
    void changeToOneColor(QObject* sender = nullptr);
    void changeToManyColor(QObject* sender = nullptr);
    void changeColorInOneMode(QObject* sender = nullptr);
    void changeGradientColor1(QObject* sender = nullptr);
    void changeGradientColor2(QObject* sender = nullptr);
    void changeGradientColor3(QObject* sender = nullptr);
    void changeIsHaveColor3(QObject* sender = nullptr);
    void changeColor3Rep(QObject* sender = nullptr);
    void changeToLinerGradient(QObject* sender = nullptr);
    void changeToRadiusGradient(QObject* sender = nullptr);
    void changelinerGradientAngle(QObject* sender = nullptr);
    void changelinerGradientAngleText(QObject* sender = nullptr);
    void changeAngleStep(QObject* sender = nullptr);
    void changeToPattern(QObject* sender = nullptr);
    void changeToNotPattern(QObject* sender = nullptr);
    void changeTOStrech(QObject* sender = nullptr);
    void changeToShrink(QObject* sender = nullptr);
    void changePatternSize(QObject* sender = nullptr);

    // Stroke.
    void changeIsStroke(QObject* sender = nullptr);
    void changeStrokeWidth(QObject* sender = nullptr);
    void changeStrokeColor(QObject* sender = nullptr);

    // Shadow and glow.
    void changeShadowOrGlowToNOorYes(QObject* sender = nullptr);
    void selectShadowOrGlow(QObject* sender = nullptr);
    void changeShadowColor(QObject* sender = nullptr);
    void changeGlowColor(QObject* sender = nullptr);
    void changeTintColor(QObject* sender = nullptr);
    void changeIsTint(QObject* sender = nullptr);
    void changeShadowBlur(QObject* sender = nullptr);
    void changeShadowXOffset(QObject* sender = nullptr);
    void changeShadowYOffset(QObject* sender = nullptr);
    void changeGlowBlur(QObject* sender = nullptr);
    void changeGlowWidth(QObject* sender = nullptr);
    void changeShadowBlurText(QObject* sender = nullptr);
    void changeShadowXOffsetText(QObject* sender = nullptr);
    void changeShadowYOffsetText(QObject* sender = nullptr);
    void changeGlowBlurText(QObject* sender = nullptr);
    void changeGlowWidthText(QObject* sender = nullptr);
    void changeShadowDistance(QObject* sender = nullptr);
    void changeShadowAngle(QObject* sender = nullptr);
    void changeShadowDistanceText(QObject* sender = nullptr);
    void changeShadowAngleText(QObject* sender = nullptr);

    // Scale.
    void changeXScaler(QObject* sender = nullptr);
    void changeYScaler(QObject* sender = nullptr);

    // Fill images.
    void openTextFilder(QObject* sender = nullptr);
    void openFilder(QObject* sender = nullptr);
    void openButtonToOpenFilder(QObject* sender = nullptr);
    void imageBrowserSelectionDidChange();

    // "XYRepChange" and "DistanceAndAngleChange" from the pads.
    void setXYRep(const platform::Notification& notification);
    void setDistanceAndAngle(const platform::Notification& notification);

private:
    void awakeFromNib();
    void connectActions();
    void reread(MiddleTextView& m);
    void arrangeFill(int segment);
    void showEffectGroup(bool shadow);
    void showAngleControls(bool linear);
    void showImageView(bool image);
    // Rebuilds one mode's item list from `paths`, whatever mode the browser shows.
    void rebuildItems(bool textMode, const QStringList& paths);
    void selectFirstImage();
    bool listedByUrls(const QString& path) const;
    // The mirror's distance and angle with one of them replaced.
    void setPolar(float distance, float angle);

    // The shorthands: set a control, then run its action.
    void fillOn();
    void oneColor();
    void manyColors();
    void thirdColorOn();
    void groupDrags();
    void pattern();
    void notPattern();
    void effectOn();
    void strokeOn();

    platform::Services& services_;
    platform::Presenters& presenters_;
    std::unique_ptr<TextObjectWindow> window_;
    MiddleTextView* textView2_ = nullptr;
    platform::UndoManager* undoManager_ = nullptr;
    TextEntryDocument* fonts_ = nullptr;
    QString texturesFolder_;
};
