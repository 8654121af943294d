#include "sharing/ExportSharing.h"

#include "platform/MailComposer.h"
#include "platform/Presenters.h"
#include "sharing/ExportWindowController.h"
#include "sharing/ShareCopy.h"
#include "sharing/flickr.h"
#include "sharing/sharefacebook.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr float kDefaultQuality = 0.9f;
} // namespace

ExportSharing::ExportSharing(flickr& flk, sharefacebook& fb, platform::MailComposer& mail,
                             platform::Presenters& presenters)
    : flk_(flk), fb_(fb), mail_(mail), presenters_(presenters)
{}

void ExportSharing::setEpwc(ExportWindowController& epwc)
{
    epwc_ = &epwc;
    // The uploaded copy has served once its upload has ended; the mailed one stays for the mail program,
    // which may read it any time until the message is sent.
    const SheetHooks hooks{[&epwc] { return epwc.webView->isHidden(); }, [&epwc] { epwc.showStaticWebView(); },
                           [&epwc] { epwc.hideStaticWebView(); }, [] { ShareCopy::remove(); }};
    flk_.setEpwc(hooks);
    fb_.setEpwc(hooks);
    epwc.placeShareViews(flk_.webviewflikr(), flk_.progress(), flk_.progressIndicator());
    epwc.placeShareViews(fb_.webview(), fb_.progress(), fb_.progressIndicator());
}

QString ExportSharing::writeCopy()
{
    IMEffectController* imec = epwc_ ? epwc_->imec() : nullptr;
    if (!imec)
        return {};
    const ExportQualityLink* quality = epwc_->qualityview;
    const ShareCopy::Result copy =
        ShareCopy::write(*imec, epwc_->mailSizeIsCustom(), epwc_->mailOutputSize(), quality ? quality->nFormat() : 0,
                         quality ? quality->nQuality() : kDefaultQuality);
    if (copy.ok())
        return copy.path;
    platform::AlertSpec alert;
    alert.message = QStringLiteral("The picture could not be prepared for sending.");
    alert.informativeText = copy.error;
    alert.defaultButton = QStringLiteral("OK");
    presenters_.runAlert(alert);
    return {};
}

void ExportSharing::senderToEmail()
{
    if (!epwc_)
        return;
    epwc_->ibupload->hide();
    epwc_->ibfblogout->hide();
    if (const QString path = writeCopy(); !path.isEmpty())
        mail_.compose(path);
}

bool ExportSharing::getTempImage()
{
    const QString path = writeCopy();
    if (path.isEmpty())
        return false;
    flk_.setFlkimgstr(path);
    fb_.setFbimgstr(path);
    return true;
}

void ExportSharing::showLoginSheet()
{
    epwc_->showStaticWebView();
    epwc_->ibupload->show();
    epwc_->ibfblogout->show();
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
