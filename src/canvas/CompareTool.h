#pragma once

#include "canvas/CanvasTool.h"
#include "effects/EffectImageView.h"
#include "platform/ui/ViewAnimator.h"

#include <memory>

class SuperView;

namespace platform {
class Clock;
class Timer;
} // namespace platform

// Compare mode: the unedited picture (`view1`, the carrier's display base) slides to the left and the
// edited one (the carrier) to the right, both at one size, and back again. While the mode is on, every
// tool but Compare is held and the arrows change nothing. Main thread only.
class CompareTool : public CanvasTool {
public:
    static constexpr double Duration = 0.3;
    // The end of the animation, a little after its last frame.
    static constexpr double EndDelay = 0.31;

    CompareTool(SuperView& canvas, platform::Clock& clock);
    ~CompareTool() override;

    // Puts `view1` into the canvas, just above the carrier; part of connecting the interface.
    void install();
    // The Compare tool: on when off, off when on. A second call while the views move sends them from
    // where they are to the other ends.
    void contrast();
    // The carrier's frame is the one compare mode returns to.
    void updateCompareImageState();
    // The end of the animation: `view1` stays only in compare mode, and the tools follow the mode.
    void changeComparentState();

    EffectImageView& view1() { return view1_; }
    bool isAnimating() const;

    void activate() override {}
    void deactivate() override {}
    void draw(platform::Graphics&, platform::Rect) override {}
    bool mouseDown(const platform::Event&) override { return false; }
    bool mouseDragged(const platform::Event&) override { return false; }
    bool mouseUp(const platform::Event&) override { return false; }
    // The arrows would step the browser while the render refuses to show it.
    bool keyDown(const platform::Event& event) override;

private:
    void setLiveResize(bool live);

    SuperView& canvas_;
    platform::Clock& clock_;
    EffectImageView view1_;
    platform::ViewAnimator carrierAnimator_;
    platform::ViewAnimator view1Animator_;
    std::shared_ptr<platform::Timer> endTimer_;
};
