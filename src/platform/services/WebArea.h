#pragma once

#include <QNetworkCookie>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace platform {

// Where a service's pages show: a web view inside the program when it is built with QtWebEngine,
// otherwise the user's browser. Either way it reports the start, the end and the failure of each
// load, on which its owner runs its spinner and visibility rules.
class WebArea : public QWidget {
    Q_OBJECT
public:
    // A load stopped before it ended; nobody else reports this code.
    static constexpr int Cancelled = -999;
    // The address could not be handed to a browser.
    static constexpr int NoBrowser = -1;

    explicit WebArea(QWidget* parent = nullptr) : QWidget(parent) {}

    virtual void load(const QUrl& url) = 0;
    // The address of the page shown (the main frame's), empty before the first load.
    virtual QUrl url() const = 0;
    // Whether pages show in here, so that the address they end on can be read; when they show in the
    // browser, a service has to send the user back to the program through an address of its own.
    virtual bool showsPages() const = 0;
    // Deletes the cookies of the area's web profile for which `belongs` holds; nothing when the pages
    // live in the browser, whose cookies are the user's.
    virtual void deleteCookies(const std::function<bool(const QNetworkCookie&)>& belongs) = 0;

signals:
    void loadStarted();
    void loadFinished(const QUrl& url);
    // `beforeFirstData`: the page failed before any of it arrived.
    void loadFailed(int code, bool beforeFirstData);
};

} // namespace platform
