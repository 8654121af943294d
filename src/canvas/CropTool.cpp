/*
 * Runs crop mode over the canvas's carrier. cropImage enters it and shows the whole picture under
 * a crop rectangle; cropOk or cropCancel leaves it, either cutting the chosen file pixels or
 * putting back the picture as it was. cropImage saves the entry state (changed flag, vignette),
 * and cropOk saves the confirmed rectangle and ratio for later entries. cropOk and cropCancel do
 * nothing unless the canvas is cropping. Both call leave before applyCrop replaces the picture.
 */
#include "canvas/CropTool.h"

#include "canvas/CanvasExportLink.h"
#include "canvas/CanvasTextObjects.h"
#include "canvas/CropCursor.h"
#include "canvas/CropShapeView.h"
#include "canvas/EffectArgumentView.h"
#include "canvas/OptionPanels.h"
#include "canvas/ShapeBgView.h"
#include "canvas/SizeView.h"
#include "canvas/SuperView.h"
#include "controller/IMEffectController.h"
#include "effects/DropDownButton.h"
#include "effects/EffectCarriedView.h"
#include "platform//services/Presenters.h"
#include "platform/services/Services.h"
#include "text/AssetCollectionView.h"

#include <algorithm>

using platform::Rect;
using platform::Size;

namespace {
Size sizeOf(const QImage& picture)
{
    return Size{double(picture.width()), double(picture.height())};
}

// Only 90 and 270 count; any other value, 180 included, keeps the aspect.
bool quarterTurned(int nRation)
{
    return nRation == 90 || nRation == 270;
}
} // namespace

CropTool::CropTool(SuperView& canvas, platform::Services& services, const Views& views)
    : canvas_(canvas), services_(services), views_(views)
{
    views_.cropshapeview.setShapeBgView(&views_.shapebgview);
    views_.shapebgview.setCropShapeView(&views_.cropshapeview);
    views_.eaview.setSuperView(this);
}

CropGeometry CropTool::geometry() const
{
    // It is built anew on each call, so it follows the carrier's frame as entering, confirming and
    // cancelling change it; with no carrier it works in an empty frame.
    return CropGeometry(canvas_.ecview ? canvas_.ecview->frame() : Rect());
}

Rect CropTool::rect() const
{
    return views_.shapebgview.canvasShaperect();
}

void CropTool::cropImage()
{
    EffectCarriedView* ecview = canvas_.ecview;
    // Entering while already cropping would overwrite the entry state that cancel restores.
    if (!ecview || !ecview->isloadimage() || canvas_.iscroping())
        return;
    // Decoded before anything changes: a picture that cannot be read keeps the canvas as it is.
    const QImage whole = EffectCarriedDocument::decode(ecview->imagedata());
    if (whole.isNull()) {
        alertUnreadable();
        return;
    }
    // These are saved for cancel: the frame, whether the effects controller already counted
    // changes, and the vignette.
    entryFrame_ = ecview->frame();
    entryChanged_ = canvas_.imec() && canvas_.imec()->isChanges();
    entryVignette_.reset();
    if (canvas_.panels)
        entryVignette_ = canvas_.panels->noteVignette();
    setTextObjectsHidden(true);

    canvas_.setNviewstate(viewstate::cropBar);
    views_.eaview.setHidden(false);
    views_.eaview.upDateFrame();
    canvas_.windowShouldResize();

    canvas_.setIscroping(true);
    if (IMEffectController* imec = canvas_.imec())
        imec->invalidationEffectBtn();
    canvas_.setToolsEnabledForCrop(false);
    views_.ibratiomenu.display();
    upPopMenuForCrop();
    views_.ibratiomenu.setUsesMenu(true);

    // The whole picture is shown first, since geometry() and the surround view read the carrier's
    // frame after this call.
    ecview->showWholePicture(whole);

    // Both views stay hidden while their frames are set, and they show again together once the
    // rectangle is in place.
    views_.cropshapeview.setHidden(true);
    views_.shapebgview.setHidden(true);
    // A confirmed rectangle stays for the picture it was confirmed on; else the default for the
    // carrier as crop mode lays it out.
    const bool confirmedHere = confirmedRect_ && *confirmedRect_ == canvas_.cropokrect() && ecview->iscroped();
    views_.shapebgview.setvRect(ecview->frame());
    updateOverlay(geometry().entryRect(confirmedHere ? confirmedRect_ : std::nullopt));
    views_.cropshapeview.setHidden(false);
    views_.shapebgview.setHidden(false);
}

void CropTool::cropOk()
{
    EffectCarriedView* ecview = canvas_.ecview;
    if (!ecview || !canvas_.iscroping())
        return;
    const QImage picture = EffectCarriedDocument::decode(ecview->imagedata());
    if (picture.isNull()) {
        alertUnreadable();
        return;
    }
    const Rect inCanvas = rect();
    // For example, a file 2000 pixels wide in a carrier 500 points wide gives 4 pixels per point.
    const double scale = CropGeometry::pixelScale(picture.width(), ecview->frame().width());
    const QRect cut = CropGeometry::pixelRect(geometry().toCarrier(inCanvas), scale, picture.size());
    // Nothing of the picture is inside: crop mode stays on for another rectangle.
    if (cut.isEmpty())
        return;
    const QImage crop = picture.copy(cut);

    // The menu's item name and the ratio are kept before leave turns the ratio menu off.
    canvas_.setStrpopmenuforcrop(views_.ibratiomenu.stritemname());
    confirmedDwh_ = canvas_.dwh();
    leave();
    canvas_.setCropokrect(inCanvas);
    confirmedRect_ = inCanvas;

    // The frame before the cut is kept so the vignette and the text objects can be adjusted from
    // it to the new frame.
    const Rect before = ecview->frame();
    applyCrop(crop);
    const Rect after = ecview->frame();
    canvas_.upVignetteData(std::max(float(after.width()), float(after.height())), before, after);
    if (IMEffectController* imec = canvas_.imec())
        imec->doeffects();
    upSizeForOutput();
    hideSizeView();
    canvas_.windowShouldResize();
    canvas_.setImgrect(ecview->frame());
    canvastext::moveTextObjects(canvas_.acv, before.size, ecview->frame().size);
    setTextObjectsHidden(false);
}

void CropTool::cropCancel()
{
    EffectCarriedView* ecview = canvas_.ecview;
    if (!ecview || !canvas_.iscroping())
        return;
    // A crop confirmed earlier is restored from the carrier's stored crop; with none, the whole
    // file is decoded again.
    const QImage source = ecview->iscroped() ? ecview->cropimage() : EffectCarriedDocument::decode(ecview->imagedata());
    // As in cropOk, leave comes before the picture changes, so the crop views are hidden when the
    // carrier is resized.
    leave();
    if (!source.isNull()) {
        applyCrop(source);
    } else {
        // The whole file could not be read again: the picture as first shown stays, uncropped.
        alertUnreadable();
        canvas_.windowShouldResize();
        ecview->updateCurrentImage(canvas_.imec() ? canvas_.imec()->getCropOkImage() : QImage());
    }
    if (entryVignette_ && canvas_.panels)
        canvas_.panels->restoreVignette(*entryVignette_);
    if (IMEffectController* imec = canvas_.imec()) {
        imec->doeffects();
        // Cancelling puts the picture back as it was, so it is no more changed than before.
        if (!entryChanged_)
            imec->setIsChanges(false);
    }
    canvas_.windowShouldResize();
    canvas_.setImgrect(ecview->frame());
    hideSizeView();
    setTextObjectsHidden(false);
}

// Reverses the switches cropImage made: the cropping flag, effect buttons, tools, ratio menu, both
// crop views, the bar, the hover flags and the cursor.
void CropTool::leave()
{
    canvas_.setIscroping(false);
    if (IMEffectController* imec = canvas_.imec())
        imec->availableEffectBtn();
    canvas_.setToolsEnabledForCrop(true);
    views_.ibratiomenu.setUsesMenu(false);
    views_.cropshapeview.setHidden(true);
    views_.shapebgview.setHidden(true);
    canvas_.setNviewstate(viewstate::none);
    views_.eaview.setHidden(true);
    views_.eaview.upDateFrame();
    canvas_.setIsmouseinimage(false);
    canvas_.setIsmouseincropshapeview(false);
    resetCursor();
}

void CropTool::applyCrop(const QImage& crop)
{
    EffectCarriedView* ecview = canvas_.ecview;
    // The carrier is first sized to the cut, then given the cut and the controller's current
    // image.
    canvas_.updateViewFromLoadImage(sizeOf(crop));
    canvas_.upTiltShiftData();
    ecview->updateCropSizeImage(crop);
    IMEffectController* imec = canvas_.imec();
    // With no effects controller an empty image is passed, and the quarter-turn resize below is
    // skipped.
    const QImage base = imec ? imec->getCropOkImage() : QImage();
    ecview->updateCurrentImage(base);
    // A quarter-turned picture has the other aspect: the carrier must have it before anything is
    // laid over it.
    if (quarterTurned(ecview->nRation()) && !base.isNull()) {
        canvas_.updateViewFromLoadImage(sizeOf(base));
        canvas_.upTiltShiftData();
    }
}

void CropTool::upSizeForOutput()
{
    if (!canvas_.epwController || !canvas_.ecview)
        return;
    if (const std::optional<QSize> size = canvas_.ecview->document().outputSize())
        canvas_.epwController->upSizeForOutput(*size);
}

void CropTool::setTextObjectsHidden(bool hidden)
{
    AssetCollectionView* acv = canvas_.acv;
    if (!acv)
        return;
    // Hiding also deselects all text first and returns the collection to select mode 0; showing
    // only unhides.
    if (hidden)
        canvastext::deselectAllText(acv);
    canvastext::setTextHidden(acv, hidden);
    if (hidden) {
        acv->setSelectMode(0);
        canvas_.updateShapeViewState();
    }
}

// cropImage, cropOk and cropCancel show this whenever the file cannot be decoded.
void CropTool::alertUnreadable()
{
    platform::AlertSpec spec;
    spec.message = QStringLiteral("The picture could not be read again.");
    spec.informativeText = QStringLiteral("Its crop was left as it was.");
    spec.defaultButton = QStringLiteral("OK");
    services_.presenters().runAlert(spec);
}
