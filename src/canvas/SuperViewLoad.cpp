#include "canvas/SuperView.h"

#include "canvas/CanvasBrowserLink.h"
#include "canvas/CanvasCropLink.h"
#include "canvas/RatioButtonLink.h"
#include "canvas/CanvasExportLink.h"
#include "controller/IMEffectController.h"
#include "effects/EffectCarriedView.h"
#include "platform/Presenters.h"
#include "platform/SaveChangesPrompt.h"
#include "platform/Services.h"
#include "platform/Timer.h"
#include "platform/WorkerThread.h"

// Loading a picture: the save-changes question, the carrier's open panel, the preview thread and
// the poll that gives the tools back once that thread has ended.

namespace {
constexpr double LoadPollSeconds = 0.5;
} // namespace

void SuperView::loadImage(QObject*)
{
    // One load at a time: a second one would replace the picture under the first one's preview
    // thread and leave two polls giving the tools back.
    if (loading_ || !ecview)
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

void SuperView::beginLoad()
{
    loading_ = true;
    hideBtnAll();
    // The carrier runs the open panel and, for a picture it could read, starts the preview thread;
    // a cancelled panel or an unreadable file ends the load here.
    const auto pollBefore = loadtimer_;
    ecview->loadImage();
    if (ibratiomenu)
        ibratiomenu->setUsesMenu(false);
    if (loadtimer_ == pollBefore)
        loading_ = false;
}

void SuperView::availableIBWhenLoadImage()
{
    loading_ = true;
    if (loadtimer_)
        loadtimer_->invalidate();
    // Two rebuilds must never run at once; one left from an earlier picture normally ended long ago.
    thread_.reset();
    // The thread gets a copy of the picture and the browser link only; it touches no view.
    const QImage picture = ecview ? ecview->currentimage().copy() : QImage();
    CanvasBrowserLink* link = browser;
    if (link)
        link->prepareReloadImageDate();
    thread_ = std::make_unique<platform::WorkerThread>([link, picture] {
        if (link)
            link->reloadImageDate(picture);
    });
    loadtimer_ = platform::Timer::scheduled(services_.clock(), LoadPollSeconds, true, [this] { upIbAfterLoadImage(); });
}

void SuperView::upIbAfterLoadImage()
{
    if (!thread_ || !thread_->isFinished())
        return;
    loadImageFinish();
    resetRatioButton();
    upViewsWhenLoadImage();
    if (crop)
        crop->upSizeForOutput();
    else
        sendOutputSize();
    showBtnAll();
    if (loadtimer_) {
        loadtimer_->invalidate();
        loadtimer_.reset();
    }
    if (browser)
        browser->reloadImageFinish();
    thread_.reset();
    isthreadfinish_ = true;
    loading_ = false;
}
