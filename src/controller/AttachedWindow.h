#pragma once

#include "platform/ui/Window.h"

#include <QColor>
#include <memory>

namespace platform {
class HostWidget;
class View;
} // namespace platform

// A callout: a borderless window that holds one view in a rounded bubble whose arrow points at a
// point of the screen. The side says where the bubble lies from the point: 0 left, 1 below, 2 right,
// 3 above (any other value: below); the arrow's tip stays `distance` away from the point. The bubble
// keeps to the screen, its arrow still on the point. It does not own the view and gives it back when
// it goes. Escape hides it.
class AttachedWindow : public platform::Window {
public:
    static constexpr double Padding = 10;
    static constexpr double ArrowLength = 12;
    static constexpr double ArrowBase = 22;
    static constexpr double CornerRadius = 8;
    static constexpr double BorderWidth = 2;

    // `point` in y-up screen coordinates; `screen` is the size the bubble keeps to.
    AttachedWindow(platform::View* view, platform::Point point, int side, double distance, platform::Size screen);
    ~AttachedWindow() override;
    AttachedWindow(const AttachedWindow&) = delete;
    AttachedWindow& operator=(const AttachedWindow&) = delete;

    // Makes its window on the screen: borderless, see-through outside the bubble, above its owner.
    platform::HostWidget* attachHost();
    void makeKeyAndOrderFront();
    void keyDown(const platform::Event& event) override;

    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& color);
    QColor backgroundColor() const { return backgroundColor_; }

    int side() const { return side_; }
    // Where the arrow's tip is, in screen coordinates.
    platform::Point arrowTip() const;
    // The bubble without its arrow, in the window's coordinates.
    platform::Rect bubbleRect() const;

private:
    class Bubble;

    platform::View* view_;
    // The view may go first: then there is nothing to give back.
    std::weak_ptr<void> viewLife_;
    int side_;
    // The arrow's tip in the window's coordinates.
    platform::Point tip_;
    QColor borderColor_{255, 255, 255};
    QColor backgroundColor_{28, 29, 33, 235};
    std::unique_ptr<Bubble> bubble_;
};
