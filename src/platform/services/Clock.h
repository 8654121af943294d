#pragma once

#include <memory>
#include <vector>

namespace platform {

class Timer;

// The time the timers run on. The clock keeps its scheduled timers and fires the ones that fall due;
// RealClock follows the monotonic system time, ManualClock moves only when a test advances it.
class Clock {
public:
    Clock();
    virtual ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    virtual double now() const = 0; // seconds

    // The clock that Timer::scheduled uses unless given one (a RealClock unless set).
    static Clock& shared();
    static void setShared(Clock* clock);

    // Fires, once each and in due order, the timers that fell due while a modal run held them.
    static void releaseHeldTimers();

protected:
    // The earliest due time changed (or no timer is left when `any` is false).
    virtual void nextDueChanged(bool any, double due) = 0;
    // Fires every timer due at or before `until`, in due order, moving through time with `advanceTo`.
    void fireDue(double until);
    virtual void advanceTo(double) {}

private:
    friend class Timer;
    void add(std::shared_ptr<Timer> timer);
    void remove(const Timer* timer);
    void reschedule();
    void releaseHeld();

    std::vector<std::shared_ptr<Timer>> timers_;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(double start = 0) : now_(start) {}
    double now() const override { return now_; }
    // Moves time forward, firing the timers that fall due on the way, synchronously.
    void advance(double seconds);

protected:
    void nextDueChanged(bool, double) override {}
    void advanceTo(double t) override { now_ = t; }

private:
    double now_;
};

} // namespace platform
