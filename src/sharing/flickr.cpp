/*
 * Drives the photo-sharing login and upload. ensureClient builds a PhotoShareClient from the
 * settings; oldStyleAuthentication asks it for a frob, requestCompleted loads the login page for
 * that frob, and schedulePoll then asks for the token again after each failed try while the login
 * is pending. Each request carries a Tag, so requestCompleted and requestFailed know which step
 * answered. flkUpload needs a login first; its answer goes through uploaded, which offers the
 * picture's page. Both a finished and a failed upload report the sent file through the sheet
 * hooks.
 */
#include "sharing/flickr.h"

#include "platform/services/Presenters.h"
#include "platform/services/Services.h"
#include "platform/services/SystemLog.h"
#include "platform/services/Timer.h"
#include "sharing/PhotoShareClient.h"
#include "sharing/ShareError.h"
#include "sharing/ShareToken.h"

#include <QUrlQuery>
#include <utility>

namespace {

// A failure code that requestFailed treats like a cancel: it shows no alert, and a failed token
// request is still retried.
constexpr int TokenNotYetGranted = 108;

// Reads the "_text" entry of answer[element], or of answer[element][child] when child is given,
// trimmed; a missing level gives an empty map and so an empty string.
QString textOf(const QVariantMap& answer, const QString& element, const QString& child = {})
{
    QVariantMap map = answer.value(element).toMap();
    if (!child.isEmpty())
        map = map.value(child).toMap();
    return map.value(QStringLiteral("_text")).toString().trimmed();
}

} // namespace

flickr::flickr(platform::Services& services, std::unique_ptr<platform::WebArea> web, QString settingsPath)
    : services_(services), settingsPath_(std::move(settingsPath)), views_(std::move(web))
{
    // These signals drive the spinner and the static view for every page the area loads, the login
    // page and the picture's page alike.
    connect(views_.web(), &platform::WebArea::loadStarted, this, &flickr::webLoadStarted);
    connect(views_.web(), &platform::WebArea::loadFinished, this, &flickr::webLoadFinished);
    connect(views_.web(), &platform::WebArea::loadFailed, this, &flickr::webLoadFailed);
}

flickr::~flickr()
{
    // The pending timer's callback captures this, so it is invalidated before the object goes
    // away.
    if (poll_)
        poll_->invalidate();
}

bool flickr::isLoggedIn() const
{
    return client_ && client_->isAuthorized();
}

bool flickr::isRequestRunning() const
{
    return client_ && client_->isRunning();
}

void flickr::setTransferTimeout(int ms)
{
    transferTimeoutMs_ = ms;
    // A client made later gets the stored value in ensureClient, so the timeout holds across new
    // contexts.
    if (client_)
        client_->setTransferTimeout(ms);
}

// The settings are read afresh at each login; other settings make a new context, which drops the tokens
// of the old one.
bool flickr::ensureClient()
{
    settings_ = SharingSettings::read(settingsPath_);
    // A settings problem stops with an alert and leaves any existing client as it is.
    if (const QString problem = settings_.photoProblem(); !problem.isEmpty()) {
        services_.presenters().runAlert(SharingSettings::notSetUp(problem));
        return false;
    }
    // A change of key, secret or service address makes a new client; the old one is destroyed with
    // its connections, and loginPending_ is cleared because the frob belonged to it.
    if (!client_ || contextSettings_.apiKey != settings_.apiKey || contextSettings_.secret != settings_.secret ||
        contextSettings_.serviceAddress != settings_.serviceAddress) {
        contextSettings_ = settings_;
        client_ = std::make_unique<PhotoShareClient>(settings_.apiKey, settings_.secret, settings_.serviceAddress);
        client_->setTransferTimeout(transferTimeoutMs_);
        connect(client_.get(), &PhotoShareClient::completed, this, &flickr::requestCompleted);
        connect(client_.get(), &PhotoShareClient::failed, this, &flickr::requestFailed);
        connect(client_.get(), &PhotoShareClient::uploadProgress, this,
                [this](qint64 sent, qint64 total) { views_.setBarProgress(sent, total); });
        loginPending_ = false;
    }
    return true;
}

void flickr::oldStyleAuthentication()
{
    // While a login is pending no new frob is asked for, so frob_ stays the one the poll uses.
    if (loginPending_ && client_) {
        // The login under way goes on: its page stays up and its poll keeps running.
        views_.hideSpinner();
        views_.web()->show();
        return;
    }
    if (!ensureClient())
        return;
    views_.startSpinner();
    views_.web()->hide();
    // With a token already granted there is nothing to ask: the web area comes back and the static
    // view goes.
    if (client_->isAuthorized()) {
        views_.hideSpinner();
        views_.web()->show();
        if (epwc_.hideStaticWebView)
            epwc_.hideStaticWebView();
        return;
    }
    // Set before the request, so the Frob answer knows to start polling and a Frob failure can
    // clear it.
    loginPending_ = true;
    client_->callMethod(QStringLiteral("flickr.auth.getFrob"), {}, int(Tag::Frob));
}

void flickr::tryObtainAuthToken()
{
    // The timer may fire after the sheet closed or the context changed; without a pending login no
    // token is asked for.
    if (!client_ || !loginPending_)
        return;
    client_->callMethod(QStringLiteral("flickr.auth.getToken"), {{QStringLiteral("frob"), frob_}}, int(Tag::TryAuth));
}

void flickr::schedulePoll()
{
    // At most one poll timer is held: a new one replaces the old, so retries never run side by
    // side.
    if (poll_)
        poll_->invalidate();
    poll_ = platform::Timer::scheduled(services_.clock(), PollSeconds, false, [this] { tryObtainAuthToken(); });
}

void flickr::sheetClosed()
{
    // Nothing is stopped when no login is pending, so closing the sheet does not abort an upload
    // under way.
    if (!loginPending_)
        return;
    loginPending_ = false;
    if (poll_)
        poll_->invalidate();
    poll_.reset();
    if (client_ && client_->isRunning())
        client_->abort();
}

void flickr::flkUpload()
{
    // Without a login the alert is the whole result; no upload starts and no hook is called.
    if (!isLoggedIn()) {
        platform::AlertSpec alert;
        alert.message = QStringLiteral("No Auth Token");
        alert.informativeText = QStringLiteral("Please authenticate first");
        alert.defaultButton = QStringLiteral("Dismiss");
        services_.presenters().runAlert(alert);
        return;
    }
    views_.showBar();
    // sending_ keeps the path until the answer, since flkimgstr_ may change meanwhile and the hook
    // must name the file that was sent.
    sending_ = flkimgstr_;
    client_->upload(flkimgstr_, int(Tag::None));
}

void flickr::requestCompleted(int tag, const QVariantMap& answer)
{
    views_.resetBar();
    switch (Tag(tag)) {
    case Tag::Frob: {
        // The frob must be well formed before it goes into the login address; a bad one fails
        // under the Frob tag, which ends the pending login.
        const QString frob = textOf(answer, QStringLiteral("frob"));
        if (!isWellFormedToken(frob)) {
            requestFailed(tag, ShareCannotParse);
            return;
        }
        frob_ = frob;
        views_.web()->load(client_->loginAddress(frob_));
        // Polling starts only if the login is still pending when the frob arrives.
        if (loginPending_)
            schedulePoll();
        break;
    }
    case Tag::TryAuth: {
        const QString token = textOf(answer, QStringLiteral("auth"), QStringLiteral("token"));
        // A malformed token goes to requestFailed, which schedules another try while the login is
        // pending.
        if (!isWellFormedToken(token)) {
            requestFailed(tag, ShareCannotParse);
            return;
        }
        // The token is set on the client and the frob, now spent, is cleared, so the next login
        // asks for a fresh one.
        client_->authToken = token;
        loginPending_ = false;
        frob_.clear();
        break;
    }
    case Tag::None:
        uploaded(answer);
        break;
    }
}

void flickr::uploaded(const QVariantMap& answer)
{
    // A success without a well-formed photo id counts as a failed upload; requestFailed then
    // clears sending_ and calls the hook.
    const QString photoid = textOf(answer, QStringLiteral("photoid"));
    if (!isWellFormedToken(photoid)) {
        requestFailed(int(Tag::None), ShareCannotParse);
        return;
    }
    // sending_ is emptied before the modal alert, so sending() already reports no upload while it
    // is shown.
    const QString sent = std::exchange(sending_, {});
    platform::AlertSpec alert;
    alert.message = QStringLiteral("Upload image");
    alert.informativeText = QStringLiteral("Image uploaded successfully! Do you want to view the image in Flickr?");
    alert.defaultButton = QStringLiteral("Yes");
    alert.alternateButton = QStringLiteral("No");
    if (services_.presenters().runAlert(alert) == platform::AlertDefault) {
        QUrl page = SharingSettings::join(settings_.siteAddress, QStringLiteral("/photos/upload/edit/"));
        // Example: photo id 123 gives the site address joined with "/photos/upload/edit/" and the
        // query "ids=123"; the id is percent-encoded so it cannot add further query items.
        page.setQuery(QStringLiteral("ids=") + QString::fromLatin1(QUrl::toPercentEncoding(photoid)), QUrl::StrictMode);
        views_.web()->load(page);
    }
    views_.resetBar();
    if (epwc_.uploadEnded)
        epwc_.uploadEnded(sent);
}

void flickr::requestFailed(int tag, int code)
{
    views_.resetBar();
    // The hook hears of every failed upload; only a cancel or TokenNotYetGranted goes without an
    // alert.
    if (Tag(tag) == Tag::None) {
        // An upload's failure is always told: the web area is hidden once the login page has loaded.
        const QString sent = std::exchange(sending_, {});
        if (code != ShareCancelled && code != TokenNotYetGranted) {
            showConnectionError();
            views_.hideSpinner();
        }
        if (epwc_.uploadEnded)
            epwc_.uploadEnded(sent);
        return;
    }
    // A failed token request retries after PollSeconds while pending; a failed frob request ends
    // the login, so the next oldStyleAuthentication starts afresh.
    if (Tag(tag) == Tag::TryAuth && loginPending_)
        schedulePoll();
    if (Tag(tag) == Tag::Frob)
        loginPending_ = false;
    if (code == ShareCancelled || code == TokenNotYetGranted)
        return;
    // Login errors are told only while the web area shows.
    if (!webAreaHidden()) {
        showConnectionError();
        views_.hideSpinner();
    }
}

void flickr::showConnectionError()
{
    platform::AlertSpec alert;
    alert.message = QStringLiteral("Error");
    alert.informativeText = QStringLiteral("Please make sure your internet is connected and try again.");
    alert.defaultButton = QStringLiteral("OK");
    services_.presenters().runAlert(alert);
}

bool flickr::webAreaHidden() const
{
    // Without a webAreaHidden hook the area counts as hidden, which silences login and page
    // errors.
    return !epwc_.webAreaHidden || epwc_.webAreaHidden();
}

void flickr::webLoadStarted()
{
    views_.startSpinner();
    if (epwc_.showStaticWebView)
        epwc_.showStaticWebView();
}

void flickr::webLoadFinished()
{
    views_.hideSpinner();
    if (epwc_.hideStaticWebView)
        epwc_.hideStaticWebView();
    views_.web()->show();
}

void flickr::webLoadFailed(int code, bool beforeFirstData)
{
    // Cancelled loads, and any failure while the area is hidden, show nothing and leave the
    // spinner as it is.
    if (code == platform::WebArea::Cancelled || webAreaHidden())
        return;
    // beforeFirstData separates a failed connection from a page that started and then failed,
    // whose code is shown.
    if (beforeFirstData) {
        showConnectionError();
    } else {
        platform::AlertSpec alert;
        alert.message = QStringLiteral("The page could not be loaded.");
        alert.informativeText = QStringLiteral("Error %1.").arg(code);
        alert.defaultButton = QStringLiteral("OK");
        services_.presenters().runAlert(alert);
    }
    views_.hideSpinner();
    if (epwc_.hideStaticWebView)
        epwc_.hideStaticWebView();
}

void flickr::handleIncomingURL(const QUrl& url)
{
    const QUrlQuery query(url);
    const QString token = query.queryItemValue(QStringLiteral("oauth_token"));
    const QString verifier = query.queryItemValue(QStringLiteral("oauth_verifier"));
    if (url.scheme() != QLatin1String("share-image") || url.host() != QLatin1String("callback") ||
        !isWellFormedToken(token) || !isWellFormedToken(verifier)) {
        platform::systemLog(QStringLiteral("Invalid callback URL"));
        return;
    }
    // A well-formed callback changes no state either; only the log line tells it apart from a
    // malformed one.
    platform::systemLog(QStringLiteral("A photo-sharing callback answers no login of this run; it was refused"));
}
