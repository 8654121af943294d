#pragma once

#include "platform/services/NotificationCenter.h"

#include <QObject>

namespace platform {
class Services;
class Window;
} // namespace platform

class ExportWindowController;
class IMEffectController;
class MainWindow;
class SuperView;

// The main window's controller: the user defaults written at every launch, the window
// notifications, the save-changes prompt and the window's own close, minimise and quit buttons.
class MainWindowController {
public:
    // Writes the four defaults that every launch starts from.
    MainWindowController(MainWindow* window, platform::Services& services);
    ~MainWindowController();
    MainWindowController(const MainWindowController&) = delete;
    MainWindowController& operator=(const MainWindowController&) = delete;

    // Outlets.
    SuperView* superview = nullptr;
    platform::Window* textWindow = nullptr;
    IMEffectController* imec = nullptr;
    ExportWindowController* epwController = nullptr;

    void awakeFromNib();

    void windowShouldClose(const platform::Notification& notification);
    void windowShouldResize(const platform::Notification& notification);
    void windowDidBecomeKey(const platform::Notification& notification);
    void windowDidResignKey(const platform::Notification& notification);

    void btnClose(QObject* sender = nullptr);
    void comandQ(QObject* sender = nullptr);
    void btnMin(QObject* sender = nullptr);
    void sheetDidEnd(int returnCode);

    MainWindow* window() const { return window_; }

private:
    bool isChanges() const;
    // Quits, after the save in progress (if any) has ended.
    void quit();

    MainWindow* window_;
    platform::Services& services_;
    // Set once the user's answer (or no changes) decided to quit.
    bool quitting_ = false;
};
