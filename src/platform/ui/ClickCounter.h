#pragma once

#include "platform/Geometry.h"

namespace platform {

// Counts the presses of a multiple click: a press within the interval and the distance of the
// previous press counts one more, any other press counts 1.
class ClickCounter {
public:
    // Seconds and pixels; the defaults are the desktop's usual double-click settings.
    explicit ClickCounter(double interval = 0.4, double distance = 5) : interval_(interval), distance_(distance) {}

    int press(double timestamp, Point screenLocation);
    void setLimits(double interval, double distance);

private:
    double interval_;
    double distance_;
    bool any_ = false;
    double lastTime_ = 0;
    Point lastPoint_;
    int count_ = 0;
};

} // namespace platform
