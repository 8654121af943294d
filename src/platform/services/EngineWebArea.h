#pragma once

#include "platform/services/WebArea.h"

#include <vector>

class QWebEngineLoadingInfo;
class QWebEngineView;

namespace platform {

// The web area as a web view inside the program (built only with QtWebEngine). A stopped load fails
// with Cancelled; connection failures count as failing before the first data, the rest after it.
class EngineWebArea : public WebArea {
    Q_OBJECT
public:
    // What the engine needs before the application object exists.
    static void prepareApplication();

    explicit EngineWebArea(QWidget* parent = nullptr);

    void load(const QUrl& url) override;
    QUrl url() const override;
    bool showsPages() const override { return true; }
    void deleteCookies(const std::function<bool(const QNetworkCookie&)>& belongs) override;

private:
    void loadingChanged(const QWebEngineLoadingInfo& info);

    QWebEngineView* view_;
    // The profile's cookies as its store reports them.
    std::vector<QNetworkCookie> cookies_;
};

} // namespace platform
