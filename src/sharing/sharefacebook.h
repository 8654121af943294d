#pragma once

#include "sharing/ShareViews.h"
#include "sharing/SharingSettings.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>
#include <optional>

class HttpExchange;
class QNetworkAccessManager;

namespace platform {
class Services;
}

// The social-network upload: the login page in the web area, the access token taken from the address
// the login sends the user back to, the multipart upload with the token in a header, and the logout.
// The token lives in memory only. Main thread only.
class sharefacebook : public QObject {
public:
    // Where a login shown in the user's browser sends the user back to.
    static const QString BrowserRedirect;

    sharefacebook(platform::Services& services, std::unique_ptr<platform::WebArea> web,
                  QString settingsPath = SharingSettings::defaultPath());
    ~sharefacebook() override;

    void setEpwc(SheetHooks epwc) { epwc_ = std::move(epwc); }
    platform::WebArea* webview() const { return views_.web(); }
    QProgressBar* progress() const { return views_.spinner(); }
    QProgressBar* progressIndicator() const { return views_.bar(); }
    void setFbimgstr(const QString& path) { fbimgstr_ = path; }
    const QString& fbimgstr() const { return fbimgstr_; }
    const std::optional<QString>& accesstoken() const { return accesstoken_; }
    bool isLoginPending() const { return !state_.isEmpty(); }
    // The file an upload under way sends; empty when none runs.
    const QString& sending() const { return sending_; }

    void loginFB();
    void fbUpload();
    void fbLogout();
    // A "share-image://callback/social" address handed to the program: the token of a login shown in the
    // browser. One that is not the answer to our login is dropped.
    void handleIncomingURL(const QUrl& url);

    // The value that follows `parameter` (found in any case) in `url`, up to the next "&" or the end;
    // none when the parameter is absent.
    static std::optional<QString> extractParameter(const QString& parameter, const QString& url);
    // Whether the cookie belongs to the network: its domain matches the host of either address.
    static bool isNetworkCookie(const QNetworkCookie& cookie, const QUrl& api, const QUrl& web);

    // Milliseconds a stalled transfer waits before it fails (60 s unless set).
    void setTransferTimeout(int ms);

private:
    QUrl redirectAddress() const;
    // The token `address` carries for the login under way, when it is the expected answer to it.
    std::optional<QString> tokenFor(const QUrl& address) const;
    void uploadFinished();
    void uploadFailed(int code);
    int runAlert(const QString& message, const QString& text, const QString& defaultButton,
                 const QString& alternateButton = {});
    void webLoadStarted();
    void webLoadFinished();
    void webLoadFailed(int code, bool beforeFirstData);
    bool webAreaHidden() const;

    platform::Services& services_;
    QString settingsPath_;
    SharingSettings settings_;
    ShareViews views_;
    SheetHooks epwc_;
    QNetworkAccessManager* network_;
    HttpExchange* exchange_;
    QString fbimgstr_;
    QString sending_;
    std::optional<QString> accesstoken_;
    // The state of the login under way; empty when none is.
    QString state_;
    std::optional<QPoint> oldprogresspoint_;
};
