#pragma once

#include "platform/Geometry.h"

class QWidget;

namespace platform {

// What a Window needs from the windowing system; the HostWidget provides it. A Window without one
// (in plain tests) keeps its state in memory only.
class WindowBackend {
public:
    virtual ~WindowBackend() = default;
    virtual QWidget* widget() = 0;
    // Rectangles in the window's y-up content coordinates.
    virtual void update(const Rect& inWindow) = 0;
    virtual void repaint(const Rect& inWindow) = 0;
    // Qt's top-left position of the window on the screen.
    virtual void moveTo(double qtX, double qtTop) = 0;
    virtual void resizeTo(Size size) = 0;
    virtual Size screenSize() const = 0;
    virtual void focusHost() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void minimize() = 0;
    virtual void close() = 0;
    // The views' native widgets changed order or membership.
    virtual void restackNativeViews() = 0;
    virtual void applyCursor() = 0;
};

} // namespace platform
