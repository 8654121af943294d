#pragma once

#include "platform/services/WebArea.h"

class QLabel;

namespace platform {

class Workspace;

// The web area without a web view of our own: every page opens in the user's browser, the load is
// reported started and ended at once, and the area says where the page went. A browser that does not
// open fails the load before its first data.
class BrowserWebArea : public WebArea {
    Q_OBJECT
public:
    explicit BrowserWebArea(Workspace& workspace, QWidget* parent = nullptr);

    void load(const QUrl& url) override;
    QUrl url() const override { return url_; }
    bool showsPages() const override { return false; }
    void deleteCookies(const std::function<bool(const QNetworkCookie&)>&) override {}

private:
    Workspace& workspace_;
    QLabel* note_;
    QUrl url_;
};

} // namespace platform
