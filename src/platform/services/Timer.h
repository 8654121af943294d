#pragma once

#include "platform/services/Clock.h"
#include "platform/ui/ModalScope.h"

#include <functional>
#include <memory>

namespace platform {

// A timer on the main thread. The clock keeps a scheduled timer alive until it is invalidated or,
// for a one-shot timer, until it has fired; the returned handle only observes and stops it.
// A timer that falls due during a modal run waits for the run to end and then fires once; a
// repeating one then goes on with its period, the ticks it missed merged into that one.
class Timer {
public:
    using Fire = std::function<void()>;

    static std::shared_ptr<Timer> scheduled(double seconds, bool repeats, Fire fire);
    static std::shared_ptr<Timer> scheduled(Clock& clock, double seconds, bool repeats, Fire fire);

    void invalidate();
    bool isValid() const { return valid_; }
    double interval() const { return interval_; }
    double fireDate() const { return due_; }

    Timer(Clock& clock, double seconds, bool repeats, Fire fire);

private:
    friend class Clock;
    // Fell due: fires now, or waits while a modal run holds the timers.
    void fall();
    void release(double now);

    Clock* clock_;
    double interval_;
    bool repeats_;
    Fire fire_;
    double due_;
    bool valid_ = true;
    bool held_ = false;
};

} // namespace platform
