/*
 * Every Clock registers itself in a process-wide list when it is built and leaves it when
 * destroyed, which lets releaseHeldTimers reach every clock. Timer adds and removes itself through
 * the friend methods. After each change, reschedule finds the earliest due time among timers that
 * are not held and reports it through nextDueChanged. fireDue fires due timers one at a time in
 * due order, moving the clock forward with advanceTo before each one.
 */
#include "platform/services/Clock.h"

#include "platform/services/RealClock.h"
#include "platform/services/Timer.h"

#include <algorithm>

namespace platform {

namespace {

std::vector<Clock*>& clocks()
{
    static std::vector<Clock*> all;
    return all;
}

Clock* sharedOverride = nullptr;

} // namespace

Clock::Clock()
{
    clocks().push_back(this);
}

Clock::~Clock()
{
    std::erase(clocks(), this);
    // Destroying the clock that was set as shared makes shared() fall back to the RealClock
    // instead of returning a dangling clock.
    if (sharedOverride == this)
        sharedOverride = nullptr;
}

Clock& Clock::shared()
{
    if (sharedOverride)
        return *sharedOverride;
    static RealClock real;
    return real;
}

void Clock::setShared(Clock* clock)
{
    sharedOverride = clock;
}

void Clock::releaseHeldTimers()
{
    // The loop runs over a copy, so a clock made or destroyed by a released timer cannot
    // invalidate it.
    const std::vector<Clock*> all = clocks();
    for (Clock* clock : all)
        clock->releaseHeld();
}

void Clock::add(std::shared_ptr<Timer> timer)
{
    timers_.push_back(std::move(timer));
    reschedule();
}

void Clock::remove(const Timer* timer)
{
    std::erase_if(timers_, [timer](const std::shared_ptr<Timer>& t) { return t.get() == timer; });
    reschedule();
}

void Clock::reschedule()
{
    bool any = false;
    double due = 0;
    for (const auto& t : timers_) {
        if (t->held_)
            continue;
        // Held timers are skipped, and on a tie the earlier one stays. Example: dues 5 and 3 plus
        // a held timer due at 1 report (true, 3).
        if (!any || t->due_ < due)
            due = t->due_;
        any = true;
    }
    nextDueChanged(any, due);
}

void Clock::fireDue(double until)
{
    // The list is scanned again each round because fall may add, remove or reschedule timers.
    // Example: with until 10 and dues 4 and 7, time moves to 4 and that timer falls, then to 7.
    // std::max keeps an overdue timer from moving time backwards.
    for (;;) {
        std::shared_ptr<Timer> next;
        for (const auto& t : timers_) {
            if (!t->held_ && t->due_ <= until && (!next || t->due_ < next->due_))
                next = t;
        }
        if (!next)
            break;
        advanceTo(std::max(now(), next->due_));
        next->fall();
    }
    reschedule();
}

void Clock::releaseHeld()
{
    std::vector<std::shared_ptr<Timer>> held;
    for (const auto& t : timers_) {
        if (t->held_)
            held.push_back(t);
    }
    // The stable sort keeps timers with equal due times in the order they were added.
    std::stable_sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a->due_ < b->due_; });
    for (const auto& t : held) {
        t->held_ = false;
        // A timer whose valid_ is false only loses its hold and is not released.
        if (t->valid_)
            t->release(now());
    }
    reschedule();
}

void ManualClock::advance(double seconds)
{
    const double target = now_ + seconds;
    // Firing happens before now_ is set, so each timer sees its own due time through advanceTo;
    // time then ends at the target whether or not anything fired.
    fireDue(target);
    now_ = target;
}

} // namespace platform
