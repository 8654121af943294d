#pragma once

#include "sharing/ShareViews.h"
#include "sharing/SharingSettings.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <memory>

class PhotoShareClient;

namespace platform {
class Services;
class Timer;
} // namespace platform

// The photo-sharing upload: the login by a frob (its page in the web area, the token asked for every
// 3.0 s until the user allows access), the upload with its progress bar, and the page of the uploaded
// picture. The tokens live in memory for the rest of the run. Main thread only.
class flickr : public QObject {
public:
    // The tag of the request in flight, which comes back with its answer.
    enum class Tag { None, Frob, TryAuth };

    static constexpr double PollSeconds = 3.0;

    flickr(platform::Services& services, std::unique_ptr<platform::WebArea> web,
           QString settingsPath = SharingSettings::defaultPath());
    ~flickr() override;

    void setEpwc(SheetHooks epwc) { epwc_ = std::move(epwc); }
    platform::WebArea* webviewflikr() const { return views_.web(); }
    QProgressBar* progress() const { return views_.spinner(); }
    QProgressBar* progressIndicator() const { return views_.bar(); }
    void setFlkimgstr(const QString& path) { flkimgstr_ = path; }
    const QString& flkimgstr() const { return flkimgstr_; }
    // The file an upload under way sends; empty when none runs.
    const QString& sending() const { return sending_; }

    void oldStyleAuthentication();
    void tryObtainAuthToken();
    void flkUpload();
    // A "share-image://callback" address handed to the program. None is taken: the login here never
    // asks for a request token, so a callback cannot answer one of ours.
    void handleIncomingURL(const QUrl& url);
    // The sheet closed: the login stops polling and its request ends.
    void sheetClosed();

    bool isLoggedIn() const;
    bool isLoginPending() const { return loginPending_; }
    bool isRequestRunning() const;
    // Milliseconds a stalled transfer waits before it fails (60 s unless set).
    void setTransferTimeout(int ms);

private:
    bool ensureClient();
    void requestCompleted(int tag, const QVariantMap& answer);
    void requestFailed(int tag, int code);
    void uploaded(const QVariantMap& answer);
    void schedulePoll();
    void showConnectionError();
    void webLoadStarted();
    void webLoadFinished();
    void webLoadFailed(int code, bool beforeFirstData);
    bool webAreaHidden() const;

    platform::Services& services_;
    QString settingsPath_;
    SharingSettings settings_;
    // The settings the API context was made from.
    SharingSettings contextSettings_;
    ShareViews views_;
    SheetHooks epwc_;
    std::unique_ptr<PhotoShareClient> client_;
    std::shared_ptr<platform::Timer> poll_;
    QString frob_;
    QString flkimgstr_;
    QString sending_;
    int transferTimeoutMs_ = 60000;
    bool loginPending_ = false;
};
