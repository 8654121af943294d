#pragma once

#include "platform/Geometry.h"

#include <functional>
#include <memory>

namespace platform {

class Timer;
class Clock;
class View;

// Moves a view's frame in a straight line to a target over a short time, on the clock's timer.
// Destroying the animator or the view stops the animation where it is.
class ViewAnimator {
public:
    explicit ViewAnimator(Clock* clock = nullptr);
    ~ViewAnimator();
    ViewAnimator(const ViewAnimator&) = delete;
    ViewAnimator& operator=(const ViewAnimator&) = delete;

    static constexpr double DefaultDuration = 0.25;
    static constexpr double FrameInterval = 1.0 / 60;

    void animate(View* view, const Rect& to, double duration = DefaultDuration, std::function<void()> done = {});
    void stop();
    bool isAnimating() const;

private:
    void step();

    Clock* clock_;
    std::shared_ptr<Timer> timer_;
    View* view_ = nullptr;
    std::weak_ptr<void> viewLife_;
    Rect from_;
    Rect to_;
    double start_ = 0;
    double duration_ = 0;
    std::function<void()> done_;
};

} // namespace platform
