/*
 * Drives the tilt-shift panel: it builds the controls into the panel view and carries the focus
 * editor, the canvas's tilt-shift flags and the effect controller's working arguments through
 * opening, preview, OK and Cancel. The confirmed area in tiltshifdic_ is what the editor is
 * redrawn from on opening and on Cancel; it is rescaled whenever the editor's frame follows a
 * resized text layer, and recordGeometry overwrites it only on OK. The shape and slider actions
 * switch the preview on first, and close undoes the hiding of text objects and the editor.
 */
#include "canvas/TiltShiftPanel.h"

#include "canvas/CanvasTextObjects.h"
#include "canvas/SuperView.h"
#include "canvas/ToolIcon.h"
#include "controller/IMEffectController.h"
#include "effects/EffectCarriedView.h"
#include "effects/MyView.h"
#include "platform//ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DoubleSlider.h"
#include "platform/ui/SegmentedControl.h"
#include "text/AssetCollectionView.h"

#include <cmath>

using platform::Rect;

namespace {

// Segment indices of the shape control; showShape and the segment action both map band and ellipse
// through them.
constexpr int kEllipseSegment = 0;
constexpr int kBandSegment = 1;

} // namespace

TiltShiftPanel::TiltShiftPanel(SuperView& canvas, MyView& editor, platform::View& panel)
    : canvas_(canvas), editor_(editor), panel_(panel)
{
    const double h = panel.frame().size.height;
    const double mid = h / 2;
    // All controls share one row centred in the panel: each y is half the panel height less half
    // the control's own height.
    check_ = std::make_unique<platform::CheckBox>(Rect(16, mid - 11, 100, 22), QStringLiteral("Tilt-shift"));
    slider_ = std::make_unique<platform::DoubleSlider>(Rect(124, mid - 11, 200, 22), MinBlur, MaxBlur);
    segments_ = std::make_unique<platform::SegmentedControl>(
        Rect(344, mid - 12, 150, 24), QStringList{QStringLiteral("Ellipse"), QStringLiteral("Band")});
    toggle_ = std::make_unique<platform::Button>(Rect(506, mid - 18, 36, 36));
    // OK before Cancel, as in the other panels.
    ok_ = std::make_unique<platform::Button>(Rect(572, mid - 14, 72, 28));
    cancel_ = std::make_unique<platform::Button>(Rect(652, mid - 14, 72, 28));
    cancel_->setTitle(QStringLiteral("Cancel"));
    ok_->setTitle(QStringLiteral("OK"));
    for (platform::View* control : std::initializer_list<platform::View*>{check_.get(), slider_.get(), segments_.get(),
                                                                          toggle_.get(), cancel_.get(), ok_.get()})
        panel.addSubview(control);

    check_->setAction([this](QObject*) { btnEnableTiltShiftBlur(); });
    slider_->setAction([this](QObject*) { slideTiltShiftBlurVal(); });
    segments_->setAction([this](QObject*) {
        if (segments_->selectedSegment() == kBandSegment)
            btnRectTs();
        else
            btnCircleTs();
    });
    toggle_->setAction([this](QObject*) { changeTiltShiftState(); });
    cancel_->setAction([this](QObject*) { btnCancelTiltShiftView(); });
    ok_->setAction([this](QObject*) { btnOKTiltShiftView(); });
    // The blur starts at 3 and the shape at ellipse until btTiltShiftView loads the working
    // values.
    slider_->setDoubleValue(3);
    showShape(false);
}

TiltShiftPanel::~TiltShiftPanel() = default;

Rect TiltShiftPanel::layerFrame() const
{
    // The text layer's frame wins over the carrier's; with neither view the frame is empty.
    if (canvas_.acv)
        return canvas_.acv->frame();
    return canvas_.ecview ? canvas_.ecview->frame() : Rect();
}

void TiltShiftPanel::setUpTiltShift()
{
    editor_.setFrame(layerFrame());
    // The first area's frames and angle become the confirmed area, but the mode is forced to
    // ellipse in both the editor and the record.
    editor_.upSizeForFirst();
    tiltshifdic_.setFrames(editor_.innerView()->frame(), editor_.outerView()->frame());
    tiltshifdic_.tiltshiftangle = editor_.gradientAngle();
    editor_.setIsLiner(false);
    tiltshifdic_.tiltshiftislinear = false;
}

void TiltShiftPanel::followLayerFrame()
{
    const Rect old = editor_.frame();
    editor_.setFrame(layerFrame());
    const Rect now = editor_.frame();
    // An unchanged size leaves editor and record alone; otherwise the editor's current views,
    // still in the old frame's coordinates, are scaled into the record, so the shape shown on
    // screen becomes the record.
    if (now.size == old.size)
        return;
    tiltshifdic_.setFrames(getRect(editor_.innerView()->frame(), now, old),
                           getRect(editor_.outerView()->frame(), now, old));
    restoreEditor();
}

void TiltShiftPanel::upTiltShiftData()
{
    followLayerFrame();
}

void TiltShiftPanel::restoreEditor()
{
    editor_.updateViews(tiltshifdic_.innerFrame(), tiltshifdic_.outerFrame(), tiltshifdic_.tiltshiftislinear,
                        tiltshifdic_.tiltshiftangle);
}

void TiltShiftPanel::recordGeometry()
{
    tiltshifdic_.setFrames(editor_.innerView()->frame(), editor_.outerView()->frame());
    tiltshifdic_.tiltshiftangle = editor_.gradientAngle();
    tiltshifdic_.tiltshiftislinear = editor_.isLiner();
}

void TiltShiftPanel::showEditor(bool shown)
{
    editor_.setHidden(!shown);
    // Editor and carrier swap: the carrier is hidden exactly while the editor shows.
    if (canvas_.ecview)
        canvas_.ecview->setHidden(shown);
    if (shown)
        editor_.setNeedsDisplay();
}

void TiltShiftPanel::givePictures(const QImage& sharp, const QImage& blurred)
{
    editor_.setDueEffectimg(blurred);
    editor_.setDueBlurimg(sharp);
}

void TiltShiftPanel::btTiltShiftView()
{
    // Without an effect controller the panel does not open at all.
    IMEffectController* imec = canvas_.imec();
    if (!imec)
        return;
    // The editor takes the picture's place: text objects would stand over it, and one left selected
    // would be edited unseen by the Text tool after OK.
    if (AssetCollectionView* acv = canvas_.acv) {
        canvastext::deselectAllText(acv);
        acv->setSelectMode(0);
        canvastext::setTextHidden(acv, true);
        canvas_.updateShapeViewState();
    }
    canvas_.setTiltShiftEditing(true);
    canvas_.setNviewstate(viewstate::tiltShift);
    canvas_.hideBtnAll();
    // The other panels are hidden so only this one is open before the refit.
    for (platform::View* other : {canvas_.textargmentview, canvas_.vignetteargmentview, canvas_.effectargumentview}) {
        if (other)
            other->setHidden(true);
    }
    panel_.setHidden(false);
    canvas_.windowShouldResize();

    const AdjustmentArguments& working = imec->dicnewargument();
    slider_->setDoubleValue(working.tiltshiftblur);
    // On the first opening the preview starts on; later openings follow the working argument.
    if (canvas_.firsttiltshift())
        canvas_.setEnabletiltshiftforview(true);
    else
        canvas_.setEnabletiltshiftforview(working.enabletiltshiftblur);
    check_->setState(canvas_.enabletiltshiftforview() ? 1 : 0);

    const QImage sharp = imec->doEffectArgNoTiltShift();
    // A kept blurred picture is reused; only when none is kept is one made from the sharp picture
    // at the working blur truncated to whole pixels.
    QImage blurred = imec->getTiltShiftImgRef();
    if (blurred.isNull())
        blurred = imec->getTiltShiftBlurImage(sharp, float(std::trunc(working.tiltshiftblur)));
    givePictures(sharp, blurred);
    followLayerFrame();
    // Runs even when followLayerFrame did not redraw, so the editor always opens on the confirmed
    // area, dropping any shape left unconfirmed.
    restoreEditor();
    showShape(tiltshifdic_.tiltshiftislinear);
    editor_.changeLinerState(tiltshifdic_.tiltshiftislinear);
    showEditor(canvas_.enabletiltshiftforview());
}

void TiltShiftPanel::btnEnableTiltShiftBlur()
{
    // The canvas flag, not the check box, is flipped, and the check box is set from it.
    const bool on = !canvas_.enabletiltshiftforview();
    canvas_.setEnabletiltshiftforview(on);
    check_->setState(on ? 1 : 0);
    showEditor(on);
    // Turning off writes the working argument and rerenders at once; turning on only shows the
    // editor, and the working argument follows on OK.
    if (!on) {
        if (IMEffectController* imec = canvas_.imec()) {
            imec->dicnewargument().enabletiltshiftblur = false;
            imec->doEffectArg();
        }
    }
    editor_.setNeedsDisplay();
}

void TiltShiftPanel::switchOn()
{
    canvas_.setEnabletiltshiftforview(true);
    check_->setState(1);
    showEditor(true);
}

void TiltShiftPanel::slideTiltShiftBlurVal()
{
    IMEffectController* imec = canvas_.imec();
    if (!imec)
        return;
    switchOn();
    // Whole pixels only: a fractional Gaussian width sits half a pixel off-centre.
    const float v = float(std::round(slider_->doubleValue()));
    // The slider snaps to the rounded value: 4.6 becomes 5.
    slider_->setDoubleValue(v);
    const QImage sharp = imec->doEffectArgNoTiltShift();
    const QImage blurred = imec->getTiltShiftBlurImage(sharp, v);
    // The value first, so the kept blur is known to be made with it.
    imec->slideTiltShiftBlurVal(v);
    // The blur is kept so a later opening reuses it instead of remaking it.
    imec->setTiltShiftImgRef(blurred);
    givePictures(sharp, blurred);
    editor_.display();
}

void TiltShiftPanel::showShape(bool liner)
{
    // The toggle holds 0 for band and 1 for ellipse; changeTiltShiftState reads it back the same
    // way.
    toggle_->setState(liner ? 0 : 1);
    toggle_->setImage(toolIcon(liner ? QStringLiteral("tiltshifttap2") : QStringLiteral("tiltshifttap1")));
    segments_->setSelectedSegment(liner ? kBandSegment : kEllipseSegment);
}

void TiltShiftPanel::setShape(bool liner)
{
    switchOn();
    showShape(liner);
    editor_.changeLinerState(liner);
}

void TiltShiftPanel::changeTiltShiftState()
{
    // The state is flipped before setShape reads it; showShape then sets the same value again.
    toggle_->setState(toggle_->state() != 0 ? 0 : 1);
    // A click turns the toggle over: on shows the ellipse, off the band.
    setShape(toggle_->state() == 0);
}

void TiltShiftPanel::btnRectTs()
{
    setShape(true);
}

void TiltShiftPanel::btnCircleTs()
{
    setShape(false);
}

void TiltShiftPanel::close()
{
    // close leaves the record untouched: OK records into it afterwards, Cancel redraws the editor
    // from it.
    canvas_.setNviewstate(viewstate::none);
    panel_.setHidden(true);
    showEditor(false);
    canvas_.setTiltShiftEditing(false);
    canvas_.windowShouldResize();
    // Text objects come back, undoing their hiding on opening.
    canvastext::setTextHidden(canvas_.acv, false);
}

void TiltShiftPanel::btnOKTiltShiftView()
{
    close();
    // From now on openings follow the working argument instead of forcing the preview on.
    canvas_.setFirsttiltshift(false);
    // Reads the editor's views as left, so OK confirms whatever area was on screen.
    recordGeometry();
    if (IMEffectController* imec = canvas_.imec()) {
        // The canvas flag reaches the working argument only here, on OK.
        imec->dicnewargument().enabletiltshiftblur = canvas_.enabletiltshiftforview();
        imec->doOKTiltShiftView();
    }
    canvas_.showBtnAll();
}

void TiltShiftPanel::btnCancelTiltShiftView()
{
    close();
    // Cancel discards the editor's changes by redrawing it from the record.
    restoreEditor();
    if (IMEffectController* imec = canvas_.imec())
        imec->doCancelTiltShiftView();
    canvas_.showBtnAll();
}
