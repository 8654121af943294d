#pragma once

#include <QObject>
#include <QString>

namespace platform {
class MenuItem;
class Services;
} // namespace platform

class IMEffectController;
class MainWindow;
class MainWindowController;

// The application's delegate: launch completion, the scratch folder and the application-level menu
// commands (about, log folder, help and web pages).
class TavrinAppDelegate {
public:
    explicit TavrinAppDelegate(platform::Services& services);

    // Outlets.
    IMEffectController* imec = nullptr;
    platform::MenuItem* menusurpport = nullptr;
    MainWindowController* mwc = nullptr;

    MainWindow* window() const { return window_; }
    void setWindow(MainWindow* window) { window_ = window; }

    void applicationDidFinishLaunching();
    void applicationWillTerminate() {}
    void removeTempImage();

    void openAboutPanel(QObject* sender = nullptr);
    void showLogInfo(QObject* sender = nullptr);
    void goFeedback(QObject* sender = nullptr);
    void goOnlinehelp(QObject* sender = nullptr);
    void moreAppVelmora(QObject* sender = nullptr);
    void moreAppOmbrisk(QObject* sender = nullptr);
    void moreAppDrennic(QObject* sender = nullptr);
    void review_app(QObject* sender = nullptr);

private:
    // Stops a modal run first: the page opens in the browser, which the dialog would hide.
    void openPageStoppingModal(const QString& key);

    platform::Services& services_;
    MainWindow* window_ = nullptr;
};
