/*
 * Embeds a QWebEngineView that fills the widget and turns its page's loadingChanged reports into
 * WebArea's loadStarted, loadFinished and loadFailed signals. The profile's cookie store is
 * mirrored into cookies_ through cookieAdded and cookieRemoved, so deleteCookies can choose
 * cookies with a predicate. prepareApplication has to run before the application object is
 * created.
 */
#include "platform/services/EngineWebArea.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <unistd.h>

namespace platform {

void EngineWebArea::prepareApplication()
{
    // Qt WebEngine needs shared OpenGL contexts set as an attribute before the application object
    // exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine's sandbox refuses to start for the superuser.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

EngineWebArea::EngineWebArea(QWidget* parent) : WebArea(parent), view_(new QWebEngineView(this))
{
    auto* layout = new QVBoxLayout(this);
    // Zero margins let the view fill the whole area.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    connect(view_->page(), &QWebEnginePage::loadingChanged, this, &EngineWebArea::loadingChanged);
    QWebEngineCookieStore* store = view_->page()->profile()->cookieStore();
    connect(store, &QWebEngineCookieStore::cookieAdded, this,
            [this](const QNetworkCookie& cookie) { cookies_.push_back(cookie); });
    connect(store, &QWebEngineCookieStore::cookieRemoved, this, [this](const QNetworkCookie& cookie) {
        // Removal matches by hasSameIdentifier (name, domain and path), so a cookie whose value
        // changed still removes the stored copy.
        std::erase_if(cookies_, [&](const QNetworkCookie& kept) { return kept.hasSameIdentifier(cookie); });
    });
    // Asks the store to report the cookies it already holds through cookieAdded, so cookies_ also
    // holds the saved ones and not only new ones.
    store->loadAllCookies();
}

void EngineWebArea::load(const QUrl& url)
{
    view_->load(url);
}

QUrl EngineWebArea::url() const
{
    return view_->url();
}

void EngineWebArea::deleteCookies(const std::function<bool(const QNetworkCookie&)>& belongs)
{
    QWebEngineCookieStore* store = view_->page()->profile()->cookieStore();
    // The loop runs over a copy because cookieRemoved, which erases from cookies_, may fire while
    // the loop runs.
    const std::vector<QNetworkCookie> all = cookies_;
    for (const QNetworkCookie& cookie : all)
        if (belongs(cookie))
            store->deleteCookie(cookie);
}

void EngineWebArea::loadingChanged(const QWebEngineLoadingInfo& info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        emit loadStarted();
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        // Reports the view's current URL, which may differ from the URL that was requested.
        emit loadFinished(view_->url());
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        // A stopped load counts as cancelled before any data arrived.
        emit loadFailed(Cancelled, true);
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        const auto domain = info.errorDomain();
        // Only connection, certificate and DNS failures count as happening before the first data.
        // Errors in the HTTP, internal and other domains are reported with false.
        const bool beforeFirstData = domain == QWebEngineLoadingInfo::ConnectionErrorDomain ||
                                     domain == QWebEngineLoadingInfo::CertificateErrorDomain ||
                                     domain == QWebEngineLoadingInfo::DnsErrorDomain;
        emit loadFailed(info.errorCode(), beforeFirstData);
        break;
    }
    }
}

} // namespace platform
