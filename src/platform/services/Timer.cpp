/*
 * Timer runs against a Clock: the clock calls fall when the due time passes, and fall either fires
 * at once or, while Application::modalDepth() is positive, only marks the timer held. release
 * advances a repeating timer past the current time, or unregisters a one-shot, before running the
 * callback.
 */
#include "platform/services/Timer.h"

#include "platform/ui/Application.h"

#include <cmath>

namespace platform {

Timer::Timer(Clock& clock, double seconds, bool repeats, Fire fire)
    : clock_(&clock), interval_(std::max(seconds, 0.0001)), repeats_(repeats), fire_(std::move(fire)),
      due_(clock.now() + interval_)
{}

std::shared_ptr<Timer> Timer::scheduled(double seconds, bool repeats, Fire fire)
{
    return scheduled(Clock::shared(), seconds, repeats, std::move(fire));
}

std::shared_ptr<Timer> Timer::scheduled(Clock& clock, double seconds, bool repeats, Fire fire)
{
    auto timer = std::make_shared<Timer>(clock, seconds, repeats, std::move(fire));
    clock.add(timer);
    return timer;
}

void Timer::invalidate()
{
    if (!valid_)
        return;
    valid_ = false;
    held_ = false;
    clock_->remove(this);
}

void Timer::fall()
{
    if (Application::modalDepth() > 0) {
        held_ = true;
        return;
    }
    release(clock_->now());
}

void Timer::release(double now)
{
    if (repeats_) {
        // Ticks missed while waiting merge into this one.
        const double missed = std::floor((now - due_) / interval_) + 1;
        due_ += std::max(missed, 1.0) * interval_;
    } else {
        valid_ = false;
        clock_->remove(this); // the caller holds a reference while we fire
    }
    Fire fire = fire_;
    fire();
}

} // namespace platform
