#pragma once

#include "canvas/CanvasTool.h"

class MyView;

namespace platform {
class Responder;
}

// Tilt-shift mode of the canvas while its panel is open. The focus editor is a view above the picture
// and takes its own presses, drags and hovers (passing presses and drags on to the canvas), so the
// tool draws nothing and uses no event; what it owns is the pointer: while active the editor is first
// responder and so sets the cursor last, and when the panel closes the pointer goes back to `picture`,
// so the hidden editor no longer shows handle cursors over the picture.
class TiltShiftTool : public CanvasTool {
public:
    TiltShiftTool(MyView& editor, platform::Responder* picture) : editor_(editor), picture_(picture) {}

    void activate() override;
    void deactivate() override;
    void draw(platform::Graphics&, platform::Rect) override {}
    bool mouseDown(const platform::Event&) override { return false; }
    bool mouseDragged(const platform::Event&) override { return false; }
    bool mouseUp(const platform::Event&) override { return false; }
    bool keyDown(const platform::Event&) override { return false; }

private:
    MyView& editor_;
    platform::Responder* picture_;
};
