#include "canvas/SuperView.h"

#include "canvas/CanvasExportLink.h"
#include "canvas/CropTool.h"
#include "controller/IMEffectController.h"
#include "effects/DropDownButton.h"
#include "effects/EffectCarriedView.h"
#include "effects/EffectImageView.h"
#include "platform/services/Presenters.h"
#include "platform/services/SaveChangesPrompt.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressIndicator.h"
#include "render/EffectCarriedDocument.h"

#include <algorithm>

namespace {
// Between the busy indicator and the Cancel button under it, in points.
constexpr double CancelGap = 10;
} // namespace

// Loading a picture: the save-changes question, the carrier's open panel and decode, and the
// browser's rebuild on the preview thread, whose end gives the tools back.

void SuperView::loadImage(QObject*)
{
    // One load at a time: a second one would replace the picture under the first one's preview
    // thread and leave two polls giving the tools back.
    if (isLoading() || !ecview)
        return;
    // Every way in (the tool, a double click on the picture or on the empty canvas) is refused while
    // the Open tool is off: a new picture under compare mode, crop mode, an open panel or a running
    // save would leave that mode showing the old one or the panel half closed.
    if (btnload && !btnload->isEnabled())
        return;
    if (imec_ && imec_->isChanges()) {
        const int answer = platform::runSaveChangesPrompt(services_.presenters());
        if (answer == platform::AlertOther)
            return;
        if (answer == platform::AlertDefault) {
            // The new picture may not replace the one being saved: the load goes on only once the
            // file is written, and a cancelled or failed save keeps the picture and its changes.
            if (!epwController)
                return;
            loading_ = true;
            epwController->saveToDisk([this](SaveOutcome outcome) {
                loading_ = false;
                if (outcome == SaveOutcome::Saved)
                    beginLoad();
            });
            return;
        }
    }
    beginLoad();
}

void SuperView::openOnDoubleClick()
{
    // The first click may have closed a panel (the text panel closes on a click that selects
    // nothing) and turned Open on: a double click begun while Open was off opens nothing.
    if (openAtFirstClick_)
        loadImage();
}

bool SuperView::isLoading() const
{
    return loading_ || (ecview && ecview->isDecoding());
}

void SuperView::beginLoad()
{
    loading_ = true;
    hideBtnAll();
    // The carrier runs the open panel and decodes the chosen file on a worker; from here its decode,
    // then the preview thread started for a picture it could read, keep the load going.
    std::weak_ptr<void> alive = lifeToken();
    const bool reading = ecview->loadImage([this, alive](CarriedDocument document) {
        if (!alive.expired())
            openDocument(document, false);
    });
    if (reading)
        showCancelWhileDecoding();
    else
        giveToolsBack();
    if (ibratiomenu)
        ibratiomenu->setUsesMenu(false);
    loading_ = false;
}

bool SuperView::loadDroppedImage(const QString& path)
{
    if (!ecview)
        return false;
    if (imec_ && imec_->isChanges()) {
        const int answer = platform::runSaveChangesPrompt(services_.presenters());
        if (answer == platform::AlertOther)
            return false;
        if (answer == platform::AlertDefault) {
            if (!epwController)
                return false;
            // The document must not change while the save renders it: the load waits for the end,
            // and happens only when the changes are safely on disk.
            std::weak_ptr<void> alive = lifeToken();
            epwController->saveToDisk([this, alive, path](SaveOutcome outcome) {
                if (!alive.expired() && outcome == SaveOutcome::Saved)
                    readDroppedFile(path);
            });
            return true;
        }
    }
    return readDroppedFile(path);
}

bool SuperView::readDroppedFile(const QString& path)
{
    std::weak_ptr<void> alive = lifeToken();
    const bool reading = ecview->readImage(path, [this, alive](CarriedDocument document) {
        if (!alive.expired())
            openDocument(document, true);
    });
    // The indicator spins and the tools are held while the worker decodes.
    if (reading) {
        hideBtnAll();
        showCancelWhileDecoding();
    }
    return reading;
}

void SuperView::cancelOpening(QObject*)
{
    if (ecview)
        ecview->cancelDecode();
}

void SuperView::showCancelWhileDecoding()
{
    if (!ibcancel)
        return;
    const bool decoding = ecview && ecview->isDecoding();
    if (decoding && ibprogress) {
        // Under the indicator, and above every overlay, so a press on it reaches it.
        const platform::Rect spinner = ibprogress->frame();
        const platform::Size size = ibcancel->frame().size;
        ibcancel->setFrameOrigin({spinner.midX() - size.width / 2, spinner.minY() - CancelGap - size.height});
        addSubview(ibcancel);
    }
    ibcancel->setHidden(!decoding);
}

void SuperView::giveToolsBack()
{
    if (ecview->imageview() && ecview->imageview()->hasImage())
        showBtnAll();
    else
        showBtnLoad();
}

void SuperView::openDocument(const CarriedDocument& document, bool dropped)
{
    showCancelWhileDecoding();
    // A file that cannot be read leaves the document as it was.
    if (!document.ok()) {
        giveToolsBack();
        return;
    }
    ecview->document().open(document);
    if (!dropped)
        hideBtnAll();
    removeAllText();
    ecview->showLoadedPicture(document.image, document.pixelSize, dropped);
    ecview->document().setIsloadimage(true);
    ecview->display();

    // After a load: the browser starts again from the new picture.
    showIBProgress();
    if (imec_) {
        imec_->clearAllData();
        imec_->removeSelectState();
    }
    ecview->loadImageOk();
    if (imec_) {
        // The adjustments stay across loads, and a save would apply them: the new picture shows them,
        // rendered from its own base now that the old crop is gone.
        imec_->showAdjustments();
        // A new picture replaces the document: nothing of it is unsaved yet.
        imec_->setIsChanges(false);
    }
    availableIBWhenLoadImage();
}

void SuperView::fitCarrierToPicture(platform::Size pixelSize)
{
    updateViewFromLoadImage(pixelSize);
    upTiltShiftData();
}

void SuperView::carrierShowedPicture(const platform::Rect& before, bool reset)
{
    if (reset) {
        upViewsWhenLoadImage();
        hideBtnAll();
    }
    const platform::Rect after = ecview ? ecview->frame() : before;
    upVignetteData(std::max(after.width(), after.height()), before, after);
}

void SuperView::availableIBWhenLoadImage()
{
    loading_ = true;
    previewRunning_ = true;
    // The rebuild gets a copy of the picture only; it touches no view.
    const QImage picture = ecview ? ecview->currentimage().copy() : QImage();
    if (!imec_) {
        upIbAfterLoadImage();
        return;
    }
    std::weak_ptr<void> alive = lifeToken();
    imec_->startReloadImageDate(picture, [this, alive] {
        if (!alive.expired())
            upIbAfterLoadImage();
    });
}

void SuperView::upIbAfterLoadImage()
{
    loadImageFinish();
    resetRatioButton();
    upViewsWhenLoadImage();
    if (crop)
        crop->upSizeForOutput();
    else
        sendOutputSize();
    showBtnAll();
    if (imec_)
        imec_->reloadImageFinish();
    previewRunning_ = false;
    isthreadfinish_ = true;
    loading_ = false;
}
