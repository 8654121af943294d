#pragma once

#include "controller/IMEffectControllerSelectionState.h"
#include "controller/IMEffectControllerTextState.h"
#include "render/AdjustmentState.h"
#include "render/LayerStack.h"
#include "render/RenderInputs.h"
#include "render/RenderSnapshot.h"
#include "text/TextEntryDocument.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <functional>

class AssetCollectionViewNode;
class AttachedWindow;
class BrowserView;
class DropDownButton;
class CanvasLink;
class EffectsViewController;
class EffectCarriedView;
class EffectData;
class TextStyleGalleries;
class SlideCarrierView;
class MyView;
struct PictureTurn;
class QObject;
class TextureCache;

namespace platform {
class Services;
class TextField;
class View;
} // namespace platform

// The hub between the canvas, the browser, the catalogue and the engine. This is its render half:
// what is selected, how the picture is turned and mirrored, and the chain that turns the document's
// display-size picture into what the canvas shows. Main thread, except the full-size render, which
// runs from a snapshot.
class IMEffectController : public TextEntryDocument {
public:
    IMEffectController(EffectData& catalogue, TextureCache& cache, platform::Services& services);
    // With the shared catalogue and texture cache.
    explicit IMEffectController(platform::Services& services);

    // Outlets.
    void setSuperview(CanvasLink* canvas) { superview_ = canvas; }
    CanvasLink* getSuperView() const { return superview_; }
    void setEcview(EffectCarriedView* carrier) { ecview_ = carrier; }
    // Where the full-size render finds the text objects: the builder hands over how to take a snapshot
    // of the text layer's objects, so the save thread reads values, never the layer's views.
    void setTextObjectsSource(std::function<TextObjectsSnapshot()> source) { textObjects_ = std::move(source); }
    EffectCarriedView* ecview() const { return ecview_; }
    // The browser's controller, taken from the browser view (setBrowserView).
    EffectsViewController* getEvc() const { return selection_.evc; }
    void setOptionPanels(platform::View* effectargumentview, platform::View* textargmentview,
                         platform::View* tiltshiftargmentview, platform::View* vignetteargmentview);

    // Hands the controller to the canvas, and through it to export.
    void awakeFromNib();

    // Selection (the browser half sets it; -1 is none).
    int neffectselectedindex() const { return neffectselectedindex_; }
    void setNeffectselectedindex(int index) { neffectselectedindex_ = index; }
    int nlightselectedindex() const { return nlightselectedindex_; }
    void setNlightselectedindex(int index) { nlightselectedindex_ = index; }
    int nborderselectedindex() const { return nborderselectedindex_; }
    void setNborderselectedindex(int index) { nborderselectedindex_ = index; }
    // The browser tab shown: 0 effects, 1 lights, 2 borders.
    int nmodel() const { return nmodel_; }
    void setNmodel(int model) { nmodel_ = model; }
    QString streffectname, strlightname, strbordername;
    QString streffectkind, strlightkind, strborderkind;

    // Whether Rotate turns the picture; off while a render must not turn it.
    bool isBtnRotation() const { return isBtnRotation_; }
    void setIsBtnRotation(bool value) { isBtnRotation_ = value; }
    // Mirrored top to bottom (flip), left to right (flop).
    bool isflip() const { return isflip_; }
    bool isflop() const { return isflop_; }
    bool isChanges() const { return isChanges_.load(); }
    void setIsChanges(bool changed)
    {
        if (changed)
            ++changeCount_;
        isChanges_.store(changed);
    }
    // Grows with every change marked; a save compares it before and after writing to know whether
    // the file holds the picture as it is now.
    quint64 changeCount() const { return changeCount_.load(); }
    // A full-size render for a save, a print or a copy to send runs. Main thread: whoever starts one
    // raises the flag before its work begins and lowers it once the job has ended; renders may overlap.
    bool isExportSaving() const { return exportRenders_ > 0; }
    void exportRenderStarted() { ++exportRenders_; }
    void exportRenderEnded();

    // Actions.
    void btnRotation(QObject* sender = nullptr);
    void btnFlip(QObject* sender = nullptr);
    void btnFlop(QObject* sender = nullptr);
    // Every selection change re-renders this way: from the base, without turning it.
    void renderSelectionChange();

    // The chain.
    void doeffects();
    QImage getCropOkImage();
    void doEffect(bool flag = false);
    void dolight();
    void doborder(const QImage& picture);
    // The adjustments over the last layer (the light, else the effect, else the display base), then
    // the border when one is selected; shown, marks the picture changed and returned.
    QImage doEffectArg();
    QImage getDarkImage(int index, const QImage& cgimg);

    void removeSelectState();
    void clearAllData();
    // After a load: the full chain over the new display base, as doEffectArg.
    void showAdjustments() { doEffectArg(); }

    // What the layers read, from the live selection, carrier and catalogue.
    RenderInputs renderInputs() const;

    // The full-size render. The snapshot is taken on the main thread; the render may run anywhere, with
    // the textures of the screen's render.
    RenderSnapshot saveSnapshot(bool customsize, QSize size) const;
    QImage renderSaveImage(const RenderSnapshot& snapshot) const;
    TextureCache& textureCache() const { return cache_; }
    QImage getSaveImage(bool flag, QSize customsize);

    // The selection and browser-tab half (IMEffectControllerSelection*.cpp). Main thread, except
    // reloadImageDate, which runs on the preview thread.
    void setBrowserView(BrowserView* view);
    BrowserView* browserView() const { return selection_.browserview; }
    void setKindButtons(DropDownButton* effect, DropDownButton* light, DropDownButton* border);
    void setRandomGenerator(std::function<int()> generator) { selection_.rand = std::move(generator); }
    void updateSelectItemView(const void* object);
    void updateSelectDictionary(int position);
    void selectFrontItemView();
    void selectNextItemView();
    // Every browser cell may (or may not) start dragging its thumbnail out ("Item", sic).
    void setAllItmeViewDrag(bool flag);
    void clickBtnEffect(QObject* sender = nullptr);
    void clickBtnLight(QObject* sender = nullptr);
    void clickBtnBorder(QObject* sender = nullptr);
    // Rebuilds the browser's lists from `currentimage` (a copy) on the preview thread, polled every
    // 0.5 s; `ended` runs on the main thread once they are built, and reloadImageFinish shows them.
    // A rebuild still running is waited for first: two never run at once.
    void startReloadImageDate(const QImage& currentimage, std::function<void()> ended);
    // A rebuild has started and its lists have not been handed over yet.
    bool isReloadingImageDate() const { return selection_.rebuild != nullptr; }
    // Waits for the running rebuild's thread, if any; its lists still come with the next poll.
    void waitForReloadImageDate();
    // What the preview thread runs in place of reloadImageDate, so that tests can hold a rebuild
    // open and see what it was given; a null one restores reloadImageDate.
    void setReloadWork(std::function<BrowserLists(const QImage&)> work) { selection_.work = std::move(work); }
    void prepareReloadImageDate();
    BrowserLists reloadImageDate(const QImage& currentimage);
    void reloadImageFinish();
    void popupAction(QObject* sender);
    void scrollToSelect();
    void btnRandom(QObject* sender = nullptr);
    void randomEffectImageItem(int position);
    void availableEffectBtn();
    void invalidationEffectBtn();
    // The callout's content and the text field inside it, as the interface makes them.
    void setCalloutOutlets(platform::View* view, platform::TextField* textField);
    // Shows the callout: a fresh one in place of any that is open, holding the content view, its arrow
    // below the point 100 points in from the main window's top-right corner; it takes the keys.
    void btnChooseKind(QObject* sender = nullptr);
    AttachedWindow* attachedWindow() const { return selection_.attachedWindow.get(); }

    // The adjustment half (IMEffectControllerAdjustments.cpp). The three copies of the values: the
    // defaults, the working values every render reads and the panels write, and the committed ones.
    const AdjustmentArguments& dicdefargument() const { return adjustments_.dicdefargument; }
    AdjustmentArguments& dicnewargument() { return adjustments_.dicnewargument; }
    const AdjustmentArguments& dicnewargument() const { return adjustments_.dicnewargument; }
    AdjustmentArguments& dicnewokargument() { return adjustments_.dicnewokargument; }
    const AdjustmentArguments& dicnewokargument() const { return adjustments_.dicnewokargument; }
    // Render variants; each shown one goes to the carrier's image view and is returned. A null source
    // shows nothing and gives a null picture.
    QImage doEffectArgNoBorder();
    QImage doEffectArgNoBorderVignetteTiltShift();
    // Not shown.
    QImage doEffectArgNoTiltShift();
    // The stages over a full-size picture with the working values, the vignette scaled from the
    // display base's width to the picture's, then the tilt-shift; the caller adds the border.
    QImage doEffectArgForSave(const QImage& picture);
    // Panel operations: a value equal to the working one renders nothing.
    void sliderEffectBright(double value);
    void sliderEffectContrast(double value);
    void sliderEffectSaturation(double value);
    void sliderEffectExposure(double value);
    void sliderEffectSharpen(double value);
    // Stores the value's integer part.
    void sliderEffectNoise(double value);
    void doEffectArgOk();
    void doEffectArgCancel();
    // The six slider values return to their defaults; the vignette and tilt-shift settings stay.
    void reSetEffectArg();
    void btnEnableVignette(int flag);
    // Only the colour's red, green and blue count: it is kept as opaque RGB.
    void btnSetVignetteColor(const QColor& color);
    void sliderVignetteRadius(double value);
    void doEffectVignetteOK();
    void doEffectVignetteCancel();

    // The text half (IMEffectControllerText*.cpp): adds text objects and edits the selected ones from
    // the text panel, keeps the editing mirror and the selected object in step, opens the inspector.
    // "Selected text object", for what needs one, is the lowest selected node of kind 3.
    void setTextOutlets(const IMEffectControllerTextOutlets& outlets);
    const IMEffectControllerTextOutlets& textOutlets() const { return text_.outlets; }
    AssetCollectionView* acv() const { return text_.outlets.acv; }
    MiddleTextView* textview() const { return text_.outlets.textview; }
    TextViewForFont* tvtext() const { return text_.outlets.tvtext; }
    platform::UndoManager* undoManager() const { return text_.outlets.undoManager; }
    // How the inspector is made on first use; until one is given its control stays disabled.
    void setInspectorMaker(std::function<std::unique_ptr<TextObjectController>()> make);
    // The text inspector, made on first use.
    TextObjectController* toc() const { return text_.toc.get(); }
    // The mirror's push gate and the selected object's style as editing began.
    bool btextviewdonotupdatetextnode() const { return text_.btextviewdonotupdatetextnode; }
    const TextStyleRecord& textstyledic1() const { return text_.textstyledic1; }
    // Once after launch: the mirror gets its controller and the text entry its document.
    void upWhenAppLoadFinish();
    // The text-style galleries, which the launch update lists into the text panel.
    void setTextStyleGalleries(TextStyleGalleries* galleries) { textStyles_ = galleries; }
    // The text-style gallery in use: 0 fill (In), 1 outline (Out), 2 whole style (All).
    int ntextstyletype() const { return text_.ntextstyletype; }
    void setNtextstyletype(int type) { text_.ntextstyletype = type; }

    void btnAddText(QObject* sender = nullptr);
    void makeTextViewFocus();
    void layoutWhenChangeNodeFrame();
    void beginEditText();
    // Applies the edit snapshot back to the selected object (the panel's Cancel does not call it).
    void btnCancelTextView();
    void textDidChangeCustom(TextViewForFont& entry) override;
    // The text of every selected text object.
    void inputText(const QString& text);
    void fontChange(const std::optional<QFont>& font) override;
    void fontChangeWithFont(const QFont& font);
    void selectFont(QObject* sender = nullptr);
    // The alignment pop-up's action, and the alignment it applies to the selected objects (sic).
    void setAlignMent(QObject* sender = nullptr);
    void fontChangeAlignt(int align);
    AssetCollectionViewNode* getSelectTextNodeView() const;
    void upTextNodeViewToMiddleTextView();
    void upTextNodeViewFromMiddleTextView();
    void setUpTextObjectWindow(QObject* sender = nullptr);
    void btnOKTextView() {}
    void deleteSelected() {}
    void btnFontWillPop(QObject*) {}
    // Wherever the selected text object may have changed: when it is another node than the one the
    // mirror holds, the mirror takes its style (no undo step), an open inspector re-reads it, and the
    // undo list forgets the steps of the other object. Nothing selected keeps the mirror as it is.
    void mirrorFollowsSelection();

    // The tilt-shift half (IMEffectControllerTiltShift.cpp).
    // The focus editor whose area the tilt-shift stage composes through.
    void setMyview(MyView* editor) { myview_ = editor; }
    MyView* myview() const { return myview_; }
    // `picture` sharp inside the editor's focus area and blurred outside, with the integer part of the
    // working "tiltshiftblur"; `picture` itself while the stage is off. With `isexport` the screen's
    // kept layers are neither used nor replaced.
    // `pixelScale` 0: the screen's; a full-size picture passes its own, so the blur reaches as far as on screen.
    QImage doTiltShift(const QImage& picture, bool isexport, double pixelScale = 0);
    // `picture` blurred with radius and sigma the integer part of `blurval` (see getTiltShiftBlurImage
    // in src/render); kept, so the screen's stage reuses a blur the panel made of the same picture.
    QImage getTiltShiftBlurImage(const QImage& picture, float blurval);
    // The panel's last blur. It is handed back only while the picture it was made from would come out
    // the same: the same base, layers, adjustments (noise aside) and blur value; otherwise null.
    void setTiltShiftImgRef(const QImage& blurred);
    QImage getTiltShiftImgRef() const;
    // The blur slider: stores a new value in the working copy; renders nothing (the editor shows it).
    void slideTiltShiftBlurVal(float value);
    // The panel's OK: committed := working, rendered when the tilt-shift is on.
    void doOKTiltShiftView();
    // The panel's Cancel: working := committed, rendered.
    void doCancelTiltShiftView();

private:
    // The text panel set the selected objects' font or alignment: a mirror that holds the selected
    // object takes both as one undo step, so the inspector's next change keeps them and Undo takes
    // them back.
    void mirrorTakesPanelFont();
    // The text panel shows `view`'s font and alignment, and the outline its size.
    void showPanelFont(const SlideCarrierView& view);

    // The source of the adjustment variants: the light layer, else the effect layer, else the base.
    const QImage& adjustmentSource() const;
    // The adjustment stages over the source, the vignette only with `withVignette`.
    QImage adjustedPicture(bool withVignette);
    // Shows a variant's result in the carrier's image view.
    QImage showAdjusted(const QImage& picture);
    // The screen renders' pixel scale: the display copy's pixels per point.
    double screenPixelScale() const;
    // Stores a slider's value when it differs from the working one and previews the six values.
    void setSliderValue(double AdjustmentArguments::*field, double value);

    void showTab(int tab);
    // The cell `step` places after the first marked one becomes the selection (-1 the one before).
    void moveSelection(int step);
    // A click on a browser cell is taken only while the canvas's tools are: not in crop or compare
    // mode, nor while a panel, a load or a save holds them.
    bool takesBrowserChoice() const;
    void markCellsNamed(const QString& name);
    QString selectedName(int tab) const;
    QString& kind(int tab);
    DropDownButton* kindButton(int tab) const;
    platform::Menu* kindMenu(int tab) const;
    // The tab buttons' states and the tab's category button, shown alone.
    void showTabControls(int tab);
    bool optionPanelsHidden() const;
    void toggleMirror(bool& mirrored);
    // The text objects follow a turned or mirrored picture; the selection outline follows them.
    void followPicture(platform::Size textBefore, const PictureTurn& change);
    // The render from the base; `turn` first turns the picture a quarter and refits the canvas.
    void rerender(bool turn);
    // Marks the cell at `position` of tab `tab` (0 effects, 1 lights, 2 borders) as the selection.
    void selectRandomItem(int tab, int position);
    void refitCanvas(const QImage& picture);

    EffectData& catalogue_;
    TextureCache& cache_;
    platform::Services& services_;
    CanvasLink* superview_ = nullptr;
    EffectCarriedView* ecview_ = nullptr;
    std::function<TextObjectsSnapshot()> textObjects_;
    platform::View* effectargumentview_ = nullptr;
    platform::View* textargmentview_ = nullptr;
    TextStyleGalleries* textStyles_ = nullptr;
    platform::View* tiltshiftargmentview_ = nullptr;
    platform::View* vignetteargmentview_ = nullptr;

    int neffectselectedindex_ = -1;
    int nlightselectedindex_ = -1;
    int nborderselectedindex_ = -1;
    int nmodel_ = -1;
    // The framed picture as the canvas shows it, for the framed picture it was split from.
    render::SplitBorder shownBorder_;
    qint64 shownBorderFor_ = 0;
    bool isBtnRotation_ = true;
    bool isflip_ = false;
    bool isflop_ = false;
    // The canvas was last fitted to a nine-piece frame's trimmed size.
    bool fittedToBorder_ = false;
    // The screen's layers, each kept with what it was made from.
    LayerStack layers_;
    AdjustmentState adjustments_;
    std::atomic<bool> isChanges_{false};
    std::atomic<quint64> changeCount_{0};
    // Full-size renders running (isExportSaving).
    int exportRenders_ = 0;
    IMEffectControllerSelectionState selection_;
    MyView* myview_ = nullptr;
    // What the panel's blur was made from; it is valid while this stays.
    struct TiltShiftBlurSource {
        quint64 base = 0;
        int effect = -1;
        int light = -1;
        AdjustmentArguments arguments;
        bool operator==(const TiltShiftBlurSource&) const = default;
    };
    TiltShiftBlurSource tiltShiftBlurSource() const;
    QImage tiltshiftimgref_;
    TiltShiftBlurSource tiltshiftimgrefSource_;
    IMEffectControllerTextState text_;
};
