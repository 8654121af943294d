#pragma once

#include "platform/ui/Window.h"

namespace platform {
class HostWidget;
}

// The main window: no title bar or frame of the system's; the user drags it by its top band, and it
// stays on the screen.
class MainWindow : public platform::Window {
public:
    static constexpr double DragBandHeight = 40;

    explicit MainWindow(const platform::Rect& frame);

    // Makes the frameless, translucent Qt window; the window's views draw all of its appearance.
    platform::HostWidget* attachHost();

    bool canBecomeKeyWindow() const override { return true; }
    void mouseDown(const platform::Event& event) override;
    void mouseDragged(const platform::Event& event) override;
    void mouseUp(const platform::Event& event) override;

    platform::Point initialLocation; // where the last press hit, in window coordinates
    bool iscanmove = false;          // the last press fell in the drag band
};
