#pragma once

#include "canvas/CanvasLayout.h"
#include "canvas/CanvasMouseRouter.h"
#include "controller/CanvasLink.h"
#include "platform/ui/View.h"

#include <QString>
#include <memory>
#include <vector>

class AssetCollectionView;
class BigView;
class CanvasExportLink;
class CanvasTool;
class CropTool;
class DropDownButton;
class EffectCarriedView;
struct CarriedDocument;
class MainWindowController;
class OptionPanels;
class ShapeView;
class TextPanel;
class TiltShiftPanel;

namespace platform {
class Button;
class MenuItem;
class ProgressIndicator;
class Services;
class Timer;
} // namespace platform

// The editing canvas: it lays out the picture in the free area, turns the tools on and off, runs the
// loading of a picture with its preview thread, passes the tool commands on and handles the keys.
// Features that are not part of the program yet are reached through outlets that stay null; their
// tools then stay disabled. Main thread only.
class SuperView : public platform::View, public CanvasLink {
public:
    SuperView(const platform::Rect& frame, platform::Services& services);
    ~SuperView() override;

    // Outlets, set before the canvas wakes.
    platform::View* toolview = nullptr;
    platform::View* browserview = nullptr;
    platform::View* headview = nullptr;
    // The image carrier (EffectCarriedView), which owns the document.
    EffectCarriedView* ecview = nullptr;
    // The text objects' container.
    AssetCollectionView* acv = nullptr;
    // Crop mode's rectangle with handles, its dimmed surround and its size label.
    platform::View* cropshapeview = nullptr;
    platform::View* shapebgview = nullptr;
    platform::View* sizeview = nullptr;
    // The crop bar (EffectArgumentView).
    platform::View* eaview = nullptr;
    // The crop bar's ratio button.
    DropDownButton* ibratiomenu = nullptr;
    // The option panels: text (TextModuleView), tilt-shift (TiltShitView), vignette, adjustments
    // (AllArgumetView).
    platform::View* textargmentview = nullptr;
    platform::View* tiltshiftargmentview = nullptr;
    platform::View* vignetteargmentview = nullptr;
    platform::View* effectargumentview = nullptr;
    // The tilt-shift focus editor (MyView).
    platform::View* myview = nullptr;
    // The selected text object's outline with its handles.
    ShapeView* shapeView = nullptr;
    // A blue frame, kept hidden.
    platform::View* rectView = nullptr;
    // The transparent sheet over the canvas that holds the keys.
    BigView* bigView = nullptr;
    // The busy indicator shown while a load or a save runs.
    platform::ProgressIndicator* ibprogress = nullptr;
    // "Cancel", beside the indicator while a chosen or dropped file decodes: it stops the decode.
    platform::Button* ibcancel = nullptr;

    platform::Button* btnload = nullptr;
    // Compare.
    platform::Button* btncontrast = nullptr;
    platform::Button* btncrop = nullptr;
    platform::Button* btnrotation = nullptr;
    // Mirror top to bottom (flip), left to right (flop).
    platform::Button* btnflip = nullptr;
    platform::Button* btnflop = nullptr;
    platform::Button* btnsave = nullptr;
    platform::Button* btnshare = nullptr;
    platform::Button* btnprint = nullptr;
    platform::Button* btnrandom = nullptr;
    platform::Button* btnText = nullptr;
    // Tilt-shift (sic).
    platform::Button* btnTilfShift = nullptr;
    platform::Button* btnVignette = nullptr;
    // The adjustment panel.
    platform::Button* btnArgument = nullptr;

    // The Edit menu's items of the tools.
    platform::MenuItem* ibmenueditsave = nullptr;
    platform::MenuItem* ibmenueditshare = nullptr;
    platform::MenuItem* ibmenueditprint = nullptr;
    platform::MenuItem* ibmenueditcrop = nullptr;
    platform::MenuItem* ibmenueditrotation = nullptr;
    platform::MenuItem* ibmenueditflip = nullptr;
    platform::MenuItem* ibmenueditflop = nullptr;
    platform::MenuItem* ibmenueditcompare = nullptr;
    platform::MenuItem* ibmenueditrandom = nullptr;

    // The features behind the tools; a null one leaves its tools disabled.
    CropTool* crop = nullptr;
    OptionPanels* panels = nullptr;
    CanvasExportLink* epwController = nullptr;
    // The tools of the canvas modes; the mode flags activate them. A null tool leaves its mode with
    // no drawing or input of its own.
    CanvasTool* croptool = nullptr;
    CanvasTool* comparetool = nullptr;
    CanvasTool* tiltshifttool = nullptr;
    // The tilt-shift panel; without it the tilt-shift tool stays disabled.
    TiltShiftPanel* tiltshiftpanel = nullptr;
    // The text panel's actions; without it the text tool stays disabled.
    TextPanel* textpanel = nullptr;

    // Gives every tool button its action; part of connecting the interface.
    void connectActions();
    void awakeFromNib() override;

    // What the shell and the effect controller hand over. The effect controller also runs the
    // browser for the canvas (thumbnails, tabs, stepping, Random); without it those tools stay off.
    void setMwc(MainWindowController* controller) { mwc_ = controller; }
    MainWindowController* mwc() const { return mwc_; }
    void setImec(IMEffectController* controller) override;
    IMEffectController* imec() const { return imec_; }

    // Flags.
    bool isthreadfinish() const override { return isthreadfinish_; }
    void setIsthreadfinish(bool finished) { isthreadfinish_ = finished; }
    bool iscroping() const override { return iscroping_; }
    void setIscroping(bool cropping) { setModeFlag(iscroping_, cropping, croptool); }
    bool isContrast() const override { return isContrast_; }
    void setIsContrast(bool comparing) { setModeFlag(isContrast_, comparing, comparetool); }
    // The tool of the mode that is on, if it has one.
    CanvasTool* activeTool() const { return activeTool_; }
    // The open option panel (a viewstate value).
    int nviewstate() const override { return nviewstate_; }
    void setNviewstate(int state) { nviewstate_ = state; }
    bool isbtnaddtext() const { return isbtnaddtext_; }
    void setIsbtnaddtext(bool added) { isbtnaddtext_ = added; }
    // The crop ratio, width over height (0 none chosen).
    double dwh() const { return dwh_; }
    void setDwh(double ratio) { dwh_ = ratio; }
    // Text selection: 0 none, 1 one object, 2 all.
    int mode() const { return mode_; }
    void setMode(int selectionMode) { mode_ = selectionMode; }
    // An object was selected by a press (the keypad arrows then move its outline).
    bool isChange() const { return isChange_; }
    void setIsChange(bool changed) { isChange_ = changed; }
    // The confirmed crop rectangle; the carrier's frame as crop or compare mode found it.
    const platform::Rect& cropokrect() const { return cropokrect_; }
    const platform::Rect& imgrect() const { return imgrect_; }
    void setImgrect(const platform::Rect& rect) { imgrect_ = rect; }
    const QString& strpopmenuforcrop() const { return strpopmenuforcrop_; }
    bool ismouseincropshapeview() const { return ismouseincropshapeview_; }
    // The selected text object (-1 none) and the outline handle under the last press (-1 none).
    int inde() const { return inde_; }
    int indexOfPoint() const { return indexOfPoint_; }
    // The vignette and tilt-shift panels have not been confirmed yet; the tilt-shift check box.
    bool firstvignette() const { return firstvignette_; }
    void setFirstvignette(bool first) { firstvignette_ = first; }
    bool firsttiltshift() const { return firsttiltshift_; }
    bool enabletiltshiftforview() const { return enabletiltshiftforview_; }
    void setFirsttiltshift(bool first) { firsttiltshift_ = first; }
    void setEnabletiltshiftforview(bool shown) { enabletiltshiftforview_ = shown; }
    // The tilt-shift panel is open: its tool takes the pointer.
    bool isTiltShiftEditing() const { return tiltShiftEditing_; }
    void setTiltShiftEditing(bool editing) { setModeFlag(tiltShiftEditing_, editing, tiltshifttool); }
    // A load runs from the Open command (or a drop), through the file's decode, until the poll has
    // seen its preview thread end.
    bool isLoading() const;
    // The preview thread of the load in progress runs until the browser reports its thumbnails.
    bool isPreviewRunning() const { return previewRunning_; }

    // Layout.
    CanvasLayout layout() const;
    void updateViewFromLoadImage(platform::Size pictureSize) override;
    void windowShouldResize();
    void upViewsWhenLoadImage();
    void resetViewSize();

    // Tools.
    void hideBtnAll() override;
    void showBtnAll() override;
    void showBtnLoad();
    void showIBProgress();
    void hideIBProgress();
    void loadImageFinish();

    // Loading.
    void loadImage(QObject* sender = nullptr) override;
    // The Cancel button's action: the file being decoded is not opened, and the picture stays.
    void cancelOpening(QObject* sender = nullptr);
    void openOnDoubleClick() override;
    bool loadDroppedImage(const QString& path) override;
    void fitCarrierToPicture(platform::Size pixelSize) override;
    void carrierShowedPicture(const platform::Rect& before, bool reset) override;
    void availableIBWhenLoadImage();
    void upIbAfterLoadImage();
    void removeAllText();

    // What the render chain passes on to the panels and compare mode.
    void upTiltShiftData() override;
    void upVignetteData(double r, const platform::Rect& oldr, const platform::Rect& newr) override;
    void updateCompareImageState(bool isBtnRotation) override;
    // Compare mode holds every tool but Compare (its button and its Edit-menu item); off, gives them
    // back as the features behind them allow.
    void setToolsForCompare(bool comparing);

    void redraw();
    void draw(platform::Graphics& g, platform::Rect dirty) override;
    void keyDown(const platform::Event& event) override;
    void mouseDown(const platform::Event& event) override;
    void mouseDragged(const platform::Event& event) override;
    void mouseUp(const platform::Event& event) override;

    // Commands.
    void cropImage(QObject* sender = nullptr);
    void contrast(QObject* sender = nullptr);
    void btnRotation(QObject* sender = nullptr);
    void btnFlip(QObject* sender = nullptr);
    void btnFlop(QObject* sender = nullptr);
    void btnRandom(QObject* sender = nullptr);
    void saveImage(QObject* sender = nullptr);
    void shareImage(QObject* sender = nullptr);
    void senderToPrint(QObject* sender = nullptr);
    void senderToEmail(QObject* sender = nullptr);
    void senderToFlikr(QObject* sender = nullptr);
    void senderToFaceBook(QObject* sender = nullptr);
    void btnCSWSave(QObject* sender = nullptr);
    void btnCSWCancel(QObject* sender = nullptr);
    void openTextPanel(QObject* sender = nullptr);
    void btTiltShiftView(QObject* sender = nullptr);
    void btnVignetteView(QObject* sender = nullptr);
    void btnArgumentview(QObject* sender = nullptr);
    // The text panel (SuperViewTextPanel.cpp): open, OK, Cancel, and removing the selected object.
    void btnTextView(QObject* sender = nullptr);
    void btnOKTextView(QObject* sender = nullptr);
    void btnCancelTextView(QObject* sender = nullptr);
    void btnRemoveText(QObject* sender = nullptr);

    // What crop mode changes on the canvas (SuperViewCrop.cpp).
    void setCropokrect(const platform::Rect& rect) { cropokrect_ = rect; }
    void setStrpopmenuforcrop(const QString& title) { strpopmenuforcrop_ = title; }
    void setIsmouseincropshapeview(bool inside) { ismouseincropshapeview_ = inside; }
    // Turns the tools and the Edit items off or back on, with no busy indicator and leaving
    // `isthreadfinish` alone: crop mode holds them, not a running job.
    void setToolsEnabledForCrop(bool enabled);
    void mouseMoved(const platform::Event& event) override;

    // Object selection (SuperViewSelection.cpp). `numCount` is the press count as the selection
    // counts it (1 or 2); `point` the press in the outline's coordinates, the grab point of a move;
    // `startPoint` and `endPoint` the previous and the current drag location in the window.
    int numCount() const { return numCount_; }
    platform::Point point() const { return point_; }
    platform::Point startPoint() const { return mouseFlags_.startPoint; }
    platform::Point endPoint() const { return endPoint_; }
    // The topmost object containing a point of the text layer, -1 none.
    int quertRect(platform::Point inContainer) const;
    // The outline's handle (0, 2, 5, 6 or 7) under a window point, -1 none.
    int pointInSubView(platform::Point inWindow) const;
    // Selection fields and outline follow the objects' selection flags.
    void updateShapeViewState();
    // Edit > Select All Text.
    void nodeSelectAll(QObject* sender = nullptr);

    // Moving, scaling and turning the selected object (SuperViewTransform.cpp).
    void makeTrueDrag(platform::Point inWindow);
    // Handle 7 and handle 6 with one drag step, `step` measured along the object's own axes.
    void changeFrameAndAngleForSubView(int index, platform::Point inWindow, platform::Point step);
    void changeFrame1AndAngleForSubView(int index, platform::Point inWindow, platform::Point step);
    // Degrees in [0, 360) of the direction from p1 to p2; getAngle measures it in the canvas's axes,
    // both points given in the selected object's.
    static float getAngle1(platform::Point p1, platform::Point p2);
    float getAngle(platform::Point p1, platform::Point p2) const;
    // The selected object takes the outline's frame (in the canvas's coordinates).
    void setSubViewFrame(const platform::Rect& outlineFrame);

    // Mouse routing outside the tools (SuperViewMouse.cpp). The router's flags are the canvas's; the
    // crop tool routes through the same ones.
    canvasmouse::Decision routeMouse(canvasmouse::Kind kind, const platform::Event& event);
    void setIsmouseinimage(bool inside) { mouseFlags_.ismouseinimage = inside; }
    // The open flow, 0.3 s after the second click of a double click on the empty canvas.
    void mouseDownLoadImage();

private:
    // One tool: its button, its Edit-menu item (none for Open), its command, and whether the feature
    // behind it is part of the program.
    struct Tool {
        platform::Button* button;
        platform::MenuItem* item;
        void (SuperView::*command)(QObject*);
        bool available;
    };
    std::vector<Tool> tools() const;
    platform::Button* panelButton(int state) const;
    platform::View* panelView(int state) const;
    // A panel button works when the option panels provide its panel.
    bool panelAvailable(int state) const;
    // The steps of waking, in order.
    void placePictureViews(const platform::Rect& area);
    void placePanels();
    void disableToolsAtLaunch();
    void placeOverlays();
    void setEditMenuActions(bool enabled);
    void resetRatioButton();
    // Hands the export controller the picture's output size, when it has one.
    void sendOutputSize();
    void hideCropViews();
    // Sets a mode flag and activates or deactivates the mode's tool with it.
    void setModeFlag(bool& flag, bool on, CanvasTool* tool);
    // The load proper, once any unsaved changes are dealt with.
    void beginLoad();
    // Reads a dropped file and opens it once decoded; false while another decode runs.
    bool readDroppedFile(const QString& path);
    // A read file: a picture becomes the document and is shown, and the preview thread starts;
    // a failure gives the tools back. `dropped` follows the drop's order of steps (the tools are
    // held after the layout, and the crop rectangle reset).
    void openDocument(const CarriedDocument& document, bool dropped);
    // After a cancelled panel or an unreadable file: every tool when a picture is shown, else Open.
    void giveToolsBack();
    // Shows Cancel under the busy indicator while the carrier decodes, and hides it otherwise.
    void showCancelWhileDecoding();
    // Object selection and transforms.
    canvasmouse::Context mouseContext() const;
    void selectObjectAtPress(const platform::Event& event);
    void placeOutline(int index);
    void dragSelectedObject(const platform::Event& event);
    void outlineHandleCursor(platform::Point inWindow);
    // The outline follows the object's rotation, place and size.
    void alignOutline(int index);
    // The step's new text rectangle becomes the object's frame, laid out and outlined.
    void applyTextRect(int index, const platform::Rect& textRect);

    // Defaults, presenters and the clock.
    platform::Services& services_;
    // The main window's controller.
    MainWindowController* mwc_ = nullptr;
    // The effect controller; null leaves the browser tools off.
    IMEffectController* imec_ = nullptr;

    // The confirmed crop rectangle, in the canvas's coordinates.
    platform::Rect cropokrect_;
    // The carrier's frame as crop and compare mode found it, to put it back.
    platform::Rect imgrect_;
    // The chosen crop ratio, width over height; 0 until a ratio is chosen.
    double dwh_ = 0;
    // The pointer is inside the crop rectangle.
    bool ismouseincropshapeview_ = false;
    // Compare mode is on (`comparetool` active).
    bool isContrast_ = false;
    // Crop mode is on (`croptool` active).
    bool iscroping_ = false;
    // The tool of the mode that is on; null when none is.
    CanvasTool* activeTool_ = nullptr;
    // The vignette panel has not been confirmed yet: opening it switches the vignette on.
    bool firstvignette_ = false;
    // The tilt-shift panel has not been confirmed yet: opening it switches the stage on.
    bool firsttiltshift_ = false;
    // The tilt-shift panel's check box: the stage and its focus editor are shown.
    bool enabletiltshiftforview_ = false;
    // The open option panel, one of the viewstate values.
    int nviewstate_ = viewstate::none;
    // The title of the crop ratio confirmed last, put back on the ratio button.
    QString strpopmenuforcrop_;
    // The browser's thumbnail rebuild of the load in progress has not ended.
    bool previewRunning_ = false;
    // The selected text object's index in the text layer; -1 none.
    int inde_ = -1;
    // The outline handle under the last press (0, 2, 5, 6 or 7); -1 none.
    int indexOfPoint_ = -1;
    // Text selection: 0 none, 1 one object, 2 all.
    int mode_ = 0;
    // Redraws the canvas every 0.15 s, which advances the outline's marching ants.
    std::shared_ptr<platform::Timer> timer_;
    // An object was selected by a press; the keypad arrows move the outline only then.
    bool isChange_ = false;
    // The text panel is open for an object just added: its Cancel removes that object.
    bool isbtnaddtext_ = false;
    // No load preview, save or panel holds the tools.
    bool isthreadfinish_ = false;
    // A load's own steps run (the open panel, a save before it, the preview thread); isLoading() adds
    // the carrier's decode.
    bool loading_ = false;
    // Whether Open was on at the first click of the current click series.
    bool openAtFirstClick_ = false;
    // The tilt-shift panel is open and its tool has the pointer.
    bool tiltShiftEditing_ = false;
    // The object selection's press count (1 or 2).
    int numCount_ = 1;
    // The press in the outline's coordinates: the grab point of a move.
    platform::Point point_;
    // The current drag location in the window.
    platform::Point endPoint_;
    // The flags the mouse router keeps between events (pointer in the picture, press points).
    canvasmouse::Flags mouseFlags_;
};
