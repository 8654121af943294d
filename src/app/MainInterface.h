#pragma once

#include "app/EditorInterface.h"
#include "app/Metrics.h"

#include <QString>
#include <QStringList>
#include <memory>

class HeadView;
class MainWindow;
class MainWindowController;
class PrintPresenter;
class SubWindowView;
class TavrinAppDelegate;
class TestBotton;
class ToolView;
class QMenuBar;

namespace platform {
class HostWidget;
class Menu;
class MenuItem;
class Services;
class View;
template <typename W> class NativeView;
} // namespace platform

// Every long-lived object of the main window, made and connected by loadMainInterface. It owns them;
// the objects refer to each other through non-owning outlets. Members are destroyed bottom-up, so
// the controllers go before the views and the window.
struct MainInterface {
    std::unique_ptr<MainWindow> window;

    // Views, back to front.
    std::unique_ptr<SubWindowView> background; // the window's content view
    std::unique_ptr<EditorInterface> editor;   // the canvas fills the content view
    std::unique_ptr<ToolView> toolview;
    std::unique_ptr<HeadView> headview;
    std::unique_ptr<platform::NativeView<QMenuBar>> menuBar;
    std::unique_ptr<TestBotton> btnClose;
    std::unique_ptr<TestBotton> btnMin;

    // Menus.
    std::unique_ptr<platform::Menu> appMenu;
    std::unique_ptr<platform::Menu> helpMenu;
    platform::MenuItem* menusurpport = nullptr;

    // Controllers.
    std::unique_ptr<MainWindowController> mwc;
    std::unique_ptr<TavrinAppDelegate> delegate;

    platform::HostWidget* host = nullptr; // owned by the window

    // The objects in the order they woke, then "applicationDidFinishLaunching".
    QStringList wakeOrder;

    MainInterface();
    ~MainInterface();
};

// Builds the main window and everything in it in three phases: construct (frames from `metrics`;
// the window controller writes its defaults here), connect (outlets, actions, menus, subviews in
// z-order), wake (in the fixed order recorded in wakeOrder). Then finishes launching and shows the
// window. Printing runs its panel through `print`.
std::unique_ptr<MainInterface> loadMainInterface(platform::Services& services, const Metrics& metrics,
                                                 PrintPresenter& print);
