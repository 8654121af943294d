#include "canvas/SuperView.h"

#include "canvas/CanvasBrowserLink.h"
#include "canvas/CanvasCropLink.h"
#include "canvas/CanvasExportLink.h"
#include "canvas/RatioButtonLink.h"
#include "controller/IMEffectController.h"
#include "effects/EffectCarriedView.h"
#include "platform/Presenters.h"
#include "platform/SaveChangesPrompt.h"
#include "platform/Services.h"

// Loading a picture: the save-changes question, the carrier's open panel and decode, and the
// browser's rebuild on the preview thread, whose end gives the tools back.

void SuperView::loadImage(QObject*)
{
    // One load at a time: a second one would replace the picture under the first one's preview
    // thread and leave two polls giving the tools back.
    if (isLoading() || !ecview)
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

bool SuperView::isLoading() const
{
    return loading_ || (ecview && ecview->isDecoding());
}

void SuperView::beginLoad()
{
    loading_ = true;
    hideBtnAll();
    // The carrier runs the open panel and decodes the chosen file on a worker; from here its decode,
    // then the preview thread it starts for a picture it could read, keep the load going.
    ecview->loadImage();
    if (ibratiomenu)
        ibratiomenu->setUsesMenu(false);
    loading_ = false;
}

void SuperView::availableIBWhenLoadImage()
{
    loading_ = true;
    previewRunning_ = true;
    // The rebuild gets a copy of the picture only; it touches no view.
    const QImage picture = ecview ? ecview->currentimage().copy() : QImage();
    if (!browser) {
        upIbAfterLoadImage();
        return;
    }
    std::weak_ptr<void> alive = lifeToken();
    browser->startReloadImageDate(picture, [this, alive] {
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
    if (browser)
        browser->reloadImageFinish();
    previewRunning_ = false;
    isthreadfinish_ = true;
    loading_ = false;
}
