/*
 * Moves a view's frame in a straight line to a target over a duration, one step per tick of a
 * repeating timer. The last step stops the timer and runs the completion, and a destroyed view
 * ends the animation without it.
 */
#include "platform/ui/ViewAnimator.h"

#include "platform/services/Timer.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace platform {

ViewAnimator::ViewAnimator(Clock* clock) : clock_(clock) {}

ViewAnimator::~ViewAnimator()
{
    stop();
}

void ViewAnimator::animate(View* view, const Rect& to, double duration, std::function<void()> done)
{
    // Stopping first drops the previous completion without calling it.
    stop();
    Clock& clock = clock_ ? *clock_ : Clock::shared();
    view_ = view;
    viewLife_ = view->lifeToken();
    from_ = view->frame();
    to_ = to;
    start_ = clock.now();
    duration_ = duration;
    done_ = std::move(done);
    timer_ = Timer::scheduled(clock, FrameInterval, true, [this] { step(); });
}

void ViewAnimator::stop()
{
    if (timer_)
        timer_->invalidate();
    timer_.reset();
    done_ = nullptr;
}

bool ViewAnimator::isAnimating() const
{
    return timer_ && timer_->isValid();
}

void ViewAnimator::step()
{
    if (viewLife_.expired()) {
        stop();
        return;
    }
    Clock& clock = clock_ ? *clock_ : Clock::shared();
    // Example: 0.125 s into a 0.25 s animation gives t = 0.5; a zero duration jumps straight to
    // the target.
    double t = duration_ > 0 ? std::clamp((clock.now() - start_) / duration_, 0.0, 1.0) : 1.0;
    // The tick due at the end, summed from frame intervals, may fall a rounding short of it.
    if (t > 1 - 1e-9)
        t = 1;
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    view_->setFrame(Rect(mix(from_.origin.x, to_.origin.x), mix(from_.origin.y, to_.origin.y),
                         mix(from_.size.width, to_.size.width), mix(from_.size.height, to_.size.height)));
    if (t < 1)
        return;
    // It is moved out before stop clears done_, so it runs once and may start a new animation.
    auto done = std::move(done_);
    stop();
    if (done)
        done();
}

} // namespace platform
