#pragma once

#include "platform/Geometry.h"

namespace platform {
class Graphics;
struct Event;
} // namespace platform

// A mode of the canvas (crop, compare, tilt-shift, object selection) with its own drawing and input.
// The canvas activates the tool when its mode flag is set and deactivates it when the flag is
// cleared; while it is active the canvas hands it every press, drag, release and key first and draws
// it over the picture. Main thread only.
class CanvasTool {
public:
    virtual ~CanvasTool() = default;

    virtual void activate() = 0;
    virtual void deactivate() = 0;
    // Drawn after the canvas, in the canvas's coordinates.
    virtual void draw(platform::Graphics& g, platform::Rect dirty) = 0;
    // Each returns true when the tool used the event; otherwise the canvas handles it as without a tool.
    virtual bool mouseDown(const platform::Event& event) = 0;
    virtual bool mouseDragged(const platform::Event& event) = 0;
    virtual bool mouseUp(const platform::Event& event) = 0;
    virtual bool keyDown(const platform::Event& event) = 0;
    // The pointer's moves over the canvas; most tools leave the cursor to the canvas.
    virtual bool mouseMoved(const platform::Event&) { return false; }
};
