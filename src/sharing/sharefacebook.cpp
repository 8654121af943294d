/*
 * Runs the social-network login and upload. loginFB loads the authorize page with a fresh random
 * state; the answer comes back either as the page the web area finishes on or as an address handed
 * to handleIncomingURL, and tokenFor takes the access token from it only when address and state
 * match the login under way. fbUpload posts the image as multipart form data through HttpExchange
 * with the token in a bearer header, and uploadFinished or uploadFailed reports the file through
 * the sheet hooks. fbLogout forgets token and state and deletes the network's cookies from the web
 * area.
 */
#include "sharing/sharefacebook.h"

#include "platform/services/Presenters.h"
#include "platform/services/Services.h"
#include "platform/services/SystemLog.h"
#include "platform/services/Workspace.h"
#include "sharing/HttpExchange.h"
#include "sharing/ShareError.h"
#include "sharing/ShareToken.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <utility>

// The redirect used when the web area shows no pages; tokenFor then expects the answer on this
// address.
const QString sharefacebook::BrowserRedirect = QStringLiteral("share-image://callback/social");

namespace {

// Where the spinner goes while no page loads.
const QPoint OutOfSight(2500, 2500);

// 128 random bits from the system generator as 32 hex digits: each word gives eight digits,
// zero-padded, so 0x1a becomes "0000001a".
QString newState()
{
    quint32 bits[4];
    QRandomGenerator::system()->fillRange(bits);
    QString state;
    for (quint32 word : bits)
        state += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    return state;
}

QString contentTypeOf(const QString& path)
{
    // The format comes from the file's content as QImageReader detects it; anything but PNG or
    // TIFF, an unreadable file included, is sent as JPEG.
    const QByteArray format = QImageReader::imageFormat(path);
    if (format == "png")
        return QStringLiteral("image/png");
    if (format == "tiff")
        return QStringLiteral("image/tiff");
    return QStringLiteral("image/jpeg");
}

bool domainMatches(const QString& host, QString domain)
{
    if (domain.startsWith(QLatin1Char('.')))
        domain.remove(0, 1);
    domain = domain.toLower();
    const QString h = host.toLower();
    if (domain.isEmpty() || h.isEmpty())
        return false;
    if (h == domain)
        return true;
    // A suffix only counts for a host name, never for an address.
    return h.endsWith(QLatin1Char('.') + domain) && QHostAddress(h).isNull();
}

} // namespace

sharefacebook::sharefacebook(platform::Services& services, std::unique_ptr<platform::WebArea> web, QString settingsPath)
    : services_(services), settingsPath_(std::move(settingsPath)), views_(std::move(web)),
      network_(new QNetworkAccessManager(this)), exchange_(new HttpExchange(*network_, this))
{
    connect(views_.web(), &platform::WebArea::loadStarted, this, &sharefacebook::webLoadStarted);
    connect(views_.web(), &platform::WebArea::loadFinished, this, &sharefacebook::webLoadFinished);
    connect(views_.web(), &platform::WebArea::loadFailed, this, &sharefacebook::webLoadFailed);
    connect(exchange_, &HttpExchange::succeeded, this, &sharefacebook::uploadFinished);
    connect(exchange_, &HttpExchange::failed, this, &sharefacebook::uploadFailed);
    connect(exchange_, &HttpExchange::uploadProgress, this,
            [this](qint64 sent, qint64 total) { views_.setBarProgress(sent, total); });
}

sharefacebook::~sharefacebook() = default;

void sharefacebook::setTransferTimeout(int ms)
{
    exchange_->setTransferTimeout(ms);
}

std::optional<QString> sharefacebook::extractParameter(const QString& parameter, const QString& url)
{
    // The first match in any case decides. Example: "access_token=abc&state=s" with
    // "access_token=" finds it at 0, starts at 13, stops at the "&" at 16 and gives "abc"; without
    // a following "&" the value runs to the end.
    const qsizetype at = url.indexOf(parameter, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + parameter.size();
    const qsizetype end = url.indexOf(QLatin1Char('&'), start);
    return url.mid(start, end < 0 ? -1 : end - start);
}

bool sharefacebook::isNetworkCookie(const QNetworkCookie& cookie, const QUrl& api, const QUrl& web)
{
    return domainMatches(api.host(), cookie.domain()) || domainMatches(web.host(), cookie.domain());
}

QUrl sharefacebook::redirectAddress() const
{
    // A web area that shows pages ends on the site's login_success page; otherwise the browser
    // comes back through BrowserRedirect.
    if (!views_.web()->showsPages())
        return QUrl(BrowserRedirect);
    return SharingSettings::join(settings_.webAddress, QStringLiteral("/connect/login_success.html"));
}

std::optional<QString> sharefacebook::tokenFor(const QUrl& address) const
{
    // Without a login under way nothing is taken, so an answer that arrives after the token was
    // taken or after logout is refused.
    if (state_.isEmpty())
        return std::nullopt;
    const QUrl expected = redirectAddress();
    const int defaultPort = address.scheme() == QLatin1String("https") ? 443 : 80;
    if (address.scheme() != expected.scheme() || address.host() != expected.host() ||
        address.port(defaultPort) != expected.port(defaultPort) || address.path() != expected.path())
        return std::nullopt;
    // The token travels in the fragment; a query is the fallback.
    for (const QString& part : {address.fragment(QUrl::FullyEncoded), address.query(QUrl::FullyEncoded)}) {
        const std::optional<QString> token = extractParameter(QStringLiteral("access_token="), part);
        if (!token)
            continue;
        const std::optional<QString> state = extractParameter(QStringLiteral("state="), part);
        // The first part that carries a token decides: a malformed token or a missing or different
        // state refuses the address without trying the query.
        if (isWellFormedToken(*token) && state && *state == state_)
            return token;
        return std::nullopt;
    }
    return std::nullopt;
}

void sharefacebook::loginFB()
{
    settings_ = SharingSettings::read(settingsPath_);
    if (const QString problem = settings_.socialProblem(); !problem.isEmpty()) {
        services_.presenters().runAlert(SharingSettings::notSetUp(problem));
        return;
    }
    views_.startSpinner();
    views_.web()->hide();
    // An existing token skips the login page entirely.
    if (accesstoken_) {
        views_.hideSpinner();
        views_.web()->show();
        if (epwc_.hideStaticWebView)
            epwc_.hideStaticWebView();
        return;
    }
    // A new state for each login, so a late answer to an earlier one no longer matches.
    state_ = newState();
    QUrl page = SharingSettings::join(settings_.apiAddress, QStringLiteral("/oauth/authorize"));
    const QList<std::pair<QString, QString>> items{
        {QStringLiteral("client_id"), settings_.appId},
        {QStringLiteral("redirect_uri"), redirectAddress().toString()},
        {QStringLiteral("scope"), QStringLiteral("read_stream,publish_stream")},
        {QStringLiteral("type"), QStringLiteral("user_agent")},
        {QStringLiteral("display"), QStringLiteral("popup")},
        {QStringLiteral("state"), state_}};
    QByteArray query;
    for (const auto& [name, value] : items)
        query += (query.isEmpty() ? "" : "&") + name.toLatin1() + '=' + QUrl::toPercentEncoding(value);
    page.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    views_.web()->load(page);
}

void sharefacebook::handleIncomingURL(const QUrl& url)
{
    if (const std::optional<QString> token = tokenFor(url)) {
        accesstoken_ = token;
        // The state is cleared once used, so the same answer cannot be taken twice.
        state_.clear();
        return;
    }
    platform::systemLog(QStringLiteral("A social-network callback answers no login under way; it was dropped"));
}

void sharefacebook::fbUpload()
{
    views_.hideSpinner();
    if (!accesstoken_) {
        runAlert(QStringLiteral("No Auth Token"), QStringLiteral("Please authenticate first"),
                 QStringLiteral("Dismiss"));
        return;
    }
    auto* file = new QFile(fbimgstr_);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        // sending_ is not yet set here, so the failure path calls the hook with no file.
        uploadFailed(ShareFileUnreadable);
        return;
    }
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // The file becomes a child of the form, so it lives as long as the form does.
    file->setParent(form);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(QFileInfo(fbimgstr_).fileName()));
    part.setHeader(QNetworkRequest::ContentTypeHeader, contentTypeOf(fbimgstr_));
    part.setBodyDevice(file);
    form->append(part);
    QNetworkRequest request(SharingSettings::join(settings_.apiAddress, QStringLiteral("/me/photos")));
    request.setRawHeader("Authorization", "Bearer " + accesstoken_->toLatin1());
    // sending_ names the file for the hook, whatever fbimgstr_ becomes meanwhile.
    sending_ = fbimgstr_;
    exchange_->post(request, form);
    views_.showBar();
}

void sharefacebook::uploadFinished()
{
    views_.resetBar();
    // Emptied before the modal alert, so sending() already reports no upload while it is shown.
    const QString sent = std::exchange(sending_, {});
    if (runAlert(QStringLiteral("Upload image"),
                 QStringLiteral("Image uploaded successfully! Do you want to go to facebook?"), QStringLiteral("Yes"),
                 QStringLiteral("No")) == platform::AlertDefault)
        services_.workspace().openURL(settings_.webAddress);
    if (epwc_.uploadEnded)
        epwc_.uploadEnded(sent);
}

void sharefacebook::uploadFailed(int code)
{
    views_.resetBar();
    const QString sent = std::exchange(sending_, {});
    // A cancel ends without an alert but still reaches the hook.
    if (code != ShareCancelled)
        runAlert(QStringLiteral("Upload image"), QStringLiteral("upload failed!"), QStringLiteral("Dismiss"));
    if (epwc_.uploadEnded)
        epwc_.uploadEnded(sent);
}

int sharefacebook::runAlert(const QString& message, const QString& text, const QString& defaultButton,
                            const QString& alternateButton)
{
    platform::AlertSpec alert;
    alert.message = message;
    alert.informativeText = text;
    alert.defaultButton = defaultButton;
    alert.alternateButton = alternateButton;
    return services_.presenters().runAlert(alert);
}

void sharefacebook::fbLogout()
{
    accesstoken_.reset();
    state_.clear();
    // Settings are read afresh, since settings_ is filled only by loginFB; with a settings problem
    // the token is still forgotten but no cookie is deleted.
    const SharingSettings settings = SharingSettings::read(settingsPath_);
    if (!settings.socialProblem().isEmpty())
        return;
    views_.web()->deleteCookies([&settings](const QNetworkCookie& cookie) {
        return isNetworkCookie(cookie, settings.apiAddress, settings.webAddress);
    });
}

bool sharefacebook::webAreaHidden() const
{
    return !epwc_.webAreaHidden || epwc_.webAreaHidden();
}

void sharefacebook::webLoadStarted()
{
    views_.startSpinner();
    // The spinner returns to the place webLoadFinished saved before moving it out of sight.
    if (QProgressBar* spinner = views_.spinner(); spinner && oldprogresspoint_)
        spinner->move(*oldprogresspoint_);
    if (epwc_.showStaticWebView)
        epwc_.showStaticWebView();
}

// Every page the area ends on decides the token: the expected answer to our login sets it, any other
// page clears it.
void sharefacebook::webLoadFinished()
{
    accesstoken_ = tokenFor(views_.web()->url());
    // state_ is cleared only on a match, so a login stays open across the pages before its answer.
    if (accesstoken_)
        state_.clear();
    views_.stopSpinner();
    if (QProgressBar* spinner = views_.spinner()) {
        // The spinner's place is saved so the next webLoadStarted can bring it back.
        oldprogresspoint_ = spinner->pos();
        spinner->move(OutOfSight);
    }
    if (epwc_.hideStaticWebView)
        epwc_.hideStaticWebView();
    views_.web()->show();
}

void sharefacebook::webLoadFailed(int code, bool beforeFirstData)
{
    if (code == platform::WebArea::Cancelled || webAreaHidden())
        return;
    if (beforeFirstData) {
        runAlert(QStringLiteral("Error"), QStringLiteral("Please make sure your internet is connected and try again."),
                 QStringLiteral("OK"));
    } else {
        runAlert(QStringLiteral("The page could not be loaded."), QStringLiteral("Error %1.").arg(code),
                 QStringLiteral("OK"));
        // Only a page that failed after its first data hides the static view; a failed connection
        // leaves it.
        if (epwc_.hideStaticWebView)
            epwc_.hideStaticWebView();
    }
    views_.hideSpinner();
}
