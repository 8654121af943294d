#include "app/MainWindowController.h"

#include "app/MainWindow.h"
#include "canvas/CropDefaults.h"
#include "canvas/SuperView.h"
#include "controller/IMEffectController.h"
#include "modal/MyLog.h"
#include "platform/services/Presenters.h"
#include "platform/services/SaveChangesPrompt.h"
#include "platform/services/Services.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/Application.h"
#include "sharing/ExportWindowController.h"

using platform::Window;

MainWindowController::MainWindowController(MainWindow* window, platform::Services& services)
    : window_(window), services_(services)
{
    platform::UserDefaults& defaults = services.defaults();
    defaults.setInteger(1, cropdefaults::RatioValue);
    defaults.setInteger(0, cropdefaults::RatioDirection);
    defaults.setInteger(120, QStringLiteral("BrowseImageWidth"));
    defaults.setInteger(94, QStringLiteral("BrowseImageHeight"));
}

MainWindowController::~MainWindowController()
{
    services_.notifications().removeObserver(this);
}

void MainWindowController::awakeFromNib()
{
    saveMyLog(QStringLiteral("MainWindow awakeFromNib begin"));
    platform::NotificationCenter& center = services_.notifications();
    center.addObserver(this, Window::WillCloseNotification, nullptr,
                       [this](const platform::Notification& n) { windowShouldClose(n); });
    center.addObserver(this, Window::DidResizeNotification, window_,
                       [this](const platform::Notification& n) { windowShouldResize(n); });
    center.addObserver(this, Window::DidBecomeKeyNotification, window_,
                       [this](const platform::Notification& n) { windowDidBecomeKey(n); });
    center.addObserver(this, Window::DidResignKeyNotification, window_,
                       [this](const platform::Notification& n) { windowDidResignKey(n); });
    // The window is made translucent when its host is made, before it first shows.
    if (superview)
        superview->setMwc(this);
    saveMyLog(QStringLiteral("MainWindow awakeFromNib end"));
}

bool MainWindowController::isChanges() const
{
    return imec && imec->isChanges();
}

void MainWindowController::quit()
{
    // Quitting closes every window; the main window's close must not ask a second time.
    quitting_ = true;
    // A save, a copy for mail or an upload under way is finished first, not cut off.
    if (epwController && epwController->isBusy()) {
        epwController->afterBusy([] { platform::Application::terminate(); });
        return;
    }
    platform::Application::terminate();
}

void MainWindowController::windowShouldClose(const platform::Notification& notification)
{
    if (notification.object != window_) {
        if (superview)
            superview->btnCSWCancel(nullptr);
        return;
    }
    if (quitting_)
        return;
    if (isChanges()) {
        const int answer = platform::runSaveChangesPrompt(services_.presenters());
        if (answer == platform::AlertOther) {
            // Cancel keeps the window and the picture.
            window_->vetoClose();
            return;
        }
        if (answer == platform::AlertDefault) {
            // The window stays until the file is on disk; a cancelled panel or a failed write keeps
            // the picture open with its changes.
            window_->vetoClose();
            if (epwController) {
                epwController->saveToDisk([this](SaveOutcome outcome) {
                    if (outcome == SaveOutcome::Saved)
                        quit();
                });
            }
            return;
        }
    }
    quit();
}

void MainWindowController::windowShouldResize(const platform::Notification& notification)
{
    if (notification.object == window_ && superview)
        superview->windowShouldResize();
}

void MainWindowController::windowDidBecomeKey(const platform::Notification&)
{
    if (textWindow)
        textWindow->orderOut();
    if (imec)
        imec->setNtextstyletype(2);
}

void MainWindowController::windowDidResignKey(const platform::Notification&) {}

void MainWindowController::btnClose(QObject*)
{
    if (!isChanges()) {
        quit();
        return;
    }
    const int answer = platform::runSaveChangesPrompt(services_.presenters());
    if (answer == platform::AlertDefault) {
        // Saves and stays open; the user quits again once the picture is saved.
        if (epwController)
            epwController->saveToDisk([](SaveOutcome) {});
    } else if (answer == platform::AlertAlternate) {
        quit();
    }
}

void MainWindowController::comandQ(QObject* sender)
{
    btnClose(sender);
}

void MainWindowController::btnMin(QObject*)
{
    window_->miniaturize();
}

void MainWindowController::sheetDidEnd(int) {}
