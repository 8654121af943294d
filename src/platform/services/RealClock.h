#pragma once

#include "platform/services/Clock.h"

#include <memory>

namespace platform {

// Monotonic system time; a Qt timer wakes it when the next timer falls due.
class RealClock : public Clock {
public:
    RealClock();
    ~RealClock() override;
    double now() const override;

protected:
    void nextDueChanged(bool any, double due) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
