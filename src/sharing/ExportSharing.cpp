/*
 * Queues copy requests and renders them one at a time. writeCopy appends a callback, and
 * startNextCopy snapshots the picture into a ShareCopy whose write runs on a PolledJob. copyEnded
 * then hands the resulting path to the callback or alerts the user. Upload objects report back
 * through the hooks built in setEpwc, which lead to uploadEnded. whenIdle callbacks fire from
 * tellIfIdle once no copy is queued or running and neither upload object is sending.
 */
#include "sharing/ExportSharing.h"

#include "controller/IMEffectController.h"
#include "platform/services/MailComposer.h"
#include "platform/services/PolledJob.h"
#include "platform/services/Presenters.h"
#include "platform/services/Services.h"
#include "sharing/ExportWindowController.h"
#include "sharing/QualityView.h"
#include "sharing/ShareCopy.h"
#include "sharing/flickr.h"
#include "sharing/sharefacebook.h"

#include <QLabel>
#include <QPushButton>
#include <utility>

namespace {
// The quality used when the controller has no quality view.
constexpr float kDefaultQuality = 0.9f;
} // namespace

ExportSharing::ExportSharing(flickr& flk, sharefacebook& fb, platform::MailComposer& mail, platform::Services& services)
    : flk_(flk), fb_(fb), mail_(mail), services_(services)
{}

ExportSharing::~ExportSharing()
{
    // A copy still rendering finishes first: it refers to the effect controller, whose flag it lowers.
    if (copyJob_) {
        copyJob_.reset();
        // copyImec_ is always set together with copyJob_, so this balances the exportRenderStarted
        // call in startNextCopy.
        copyImec_->exportRenderEnded();
    }
}

void ExportSharing::setEpwc(ExportWindowController& epwc)
{
    epwc_ = &epwc;
    // The hooks capture epwc by reference and this by pointer, so both must outlive any hook call
    // made by the upload objects.
    const SheetHooks hooks{[&epwc] { return epwc.webView->isHidden(); }, [&epwc] { epwc.showStaticWebView(); },
                           [&epwc] { epwc.hideStaticWebView(); }, [this](const QString& sent) { uploadEnded(sent); }};
    flk_.setEpwc(hooks);
    fb_.setEpwc(hooks);
    epwc.placeShareViews(flk_.webviewflikr(), flk_.progress(), flk_.progressIndicator());
    epwc.placeShareViews(fb_.webview(), fb_.progress(), fb_.progressIndicator());
}

void ExportSharing::writeCopy(CopyDone done)
{
    waitingCopies_.push_back(std::move(done));
    startNextCopy();
}

void ExportSharing::startNextCopy()
{
    // A request popped while no controller or effect controller is set is dropped, and its
    // callback never runs.
    while (!copyJob_ && !waitingCopies_.empty()) {
        CopyDone done = std::move(waitingCopies_.front());
        waitingCopies_.pop_front();
        IMEffectController* imec = epwc_ ? epwc_->imec() : nullptr;
        if (!imec)
            continue;
        const QualityView* quality = epwc_->qualityview;
        // Taken now, so the copy is the picture as it was asked for, whatever the user does meanwhile.
        auto copy = std::make_shared<ShareCopy>(*imec, epwc_->mailSizeIsCustom(), epwc_->mailOutputSize(),
                                                quality ? quality->nFormat() : 0,
                                                quality ? quality->nQuality() : kDefaultQuality);
        // These two belong to the job started below; copyEnded reads both of them.
        copyDone_ = std::move(done);
        copyImec_ = imec;
        imec->exportRenderStarted();
        // The write runs off the main thread. The job checks for its end every CopyPollSeconds on
        // the services' clock and calls copyEnded with the result.
        copyJob_ = std::make_unique<platform::PolledJob<ShareCopy::Result>>(
            services_.clock(), CopyPollSeconds, [copy] { return copy->write(); },
            [this](const ShareCopy::Result& result) { copyEnded(result); });
    }
}

void ExportSharing::copyEnded(const ShareCopy::Result& copy)
{
    // Gone before anything modal runs, so a request made meanwhile starts its own copy at once.
    copyJob_.reset();
    copyImec_->exportRenderEnded();
    // Taken out before it runs, so a callback that asks for another copy cannot overwrite the
    // callback being run.
    const CopyDone done = std::exchange(copyDone_, {});
    if (copy.ok()) {
        // A finished copy with no callback is deleted, because nothing else would ever read it.
        if (done)
            done(copy.path);
        else
            ShareCopy::remove(copy.path);
    } else {
        // On failure the callback does not run, and the modal alert finishes before the next copy
        // starts.
        platform::AlertSpec alert;
        alert.message = QStringLiteral("The picture could not be prepared for sending.");
        alert.informativeText = copy.error;
        alert.defaultButton = QStringLiteral("OK");
        services_.presenters().runAlert(alert);
    }
    // Starting the next copy before tellIfIdle means waiters are never told the work is idle while
    // requests remain queued.
    startNextCopy();
    tellIfIdle();
}

void ExportSharing::senderToEmail()
{
    if (!epwc_)
        return;
    epwc_->ibupload->hide();
    epwc_->ibfblogout->hide();
    // Nothing here removes the mailed copy after compose.
    writeCopy([this](const QString& path) { mail_.compose(path); });
}

void ExportSharing::getTempImage(std::function<void()> send)
{
    writeCopy([this, send = std::move(send)](const QString& path) {
        // Both upload objects receive the path before send runs, so whichever one send starts can
        // find the picture.
        flk_.setFlkimgstr(path);
        fb_.setFbimgstr(path);
        if (send)
            send();
        // Not sent after all (no login): nothing will read it.
        if (flk_.sending() != path && fb_.sending() != path)
            ShareCopy::remove(path);
    });
}

void ExportSharing::uploadEnded(const QString& sent)
{
    // The mailed copies stay for the mail program, which may read them any time until the message is
    // sent; an uploaded one has served.
    ShareCopy::remove(sent);
    tellIfIdle();
}

bool ExportSharing::isBusy() const
{
    return isPreparingCopy() || !flk_.sending().isEmpty() || !fb_.sending().isEmpty();
}

void ExportSharing::whenIdle(std::function<void()> then)
{
    whenIdle_.push_back(std::move(then));
    tellIfIdle();
}

void ExportSharing::tellIfIdle()
{
    if (isBusy())
        return;
    // The list is swapped out before it runs, so a callback that calls whenIdle again queues for a
    // later idle moment instead of changing this loop's vector.
    for (const std::function<void()>& then : std::exchange(whenIdle_, {}))
        then();
}

void ExportSharing::showLoginSheet()
{
    // epwc_ is not checked here; both callers return early when it is null.
    epwc_->showStaticWebView();
    epwc_->ibupload->show();
    epwc_->ibfblogout->show();
    // The casts give the braced list a single element type.
    for (QWidget* view : {static_cast<QWidget*>(flk_.webviewflikr()), static_cast<QWidget*>(fb_.webview()),
                          static_cast<QWidget*>(flk_.progress()), static_cast<QWidget*>(fb_.progress())})
        view->hide();
    epwc_->ibtextinfo->hide();
}

void ExportSharing::senderToFlickr()
{
    if (!epwc_)
        return;
    showLoginSheet();
    flk_.oldStyleAuthentication();
}

void ExportSharing::senderToFacebook()
{
    if (!epwc_)
        return;
    showLoginSheet();
    fb_.loginFB();
}

void ExportSharing::fbUpload()
{
    fb_.fbUpload();
}

void ExportSharing::flkUpload()
{
    flk_.flkUpload();
}

void ExportSharing::fbLogout()
{
    fb_.fbLogout();
}

void ExportSharing::sheetClosed()
{
    flk_.sheetClosed();
}
