#pragma once

#include "platform/services/WebArea.h"

#include <vector>

namespace testsupport {

// A web area that shows nothing: it records the loads asked of it and plays, on the test's word, their
// start, end and failure. By default a load starts and ends at once on the address asked.
class FakeWebArea : public platform::WebArea {
public:
    explicit FakeWebArea(bool showsPages = true) : showsPages_(showsPages) {}

    void load(const QUrl& url) override
    {
        loads.push_back(url);
        if (!autoFinish)
            return;
        emit loadStarted();
        finish(url);
    }
    QUrl url() const override { return url_; }
    bool showsPages() const override { return showsPages_; }
    void deleteCookies(const std::function<bool(const QNetworkCookie&)>& belongs) override
    {
        std::erase_if(cookies, belongs);
    }

    // The page ends on `url` (a redirect's target, say).
    void finish(const QUrl& url)
    {
        url_ = url;
        emit loadFinished(url);
    }
    void fail(int code, bool beforeFirstData) { emit loadFailed(code, beforeFirstData); }

    bool autoFinish = true;
    std::vector<QUrl> loads;
    std::vector<QNetworkCookie> cookies;

private:
    bool showsPages_;
    QUrl url_;
};

} // namespace testsupport
