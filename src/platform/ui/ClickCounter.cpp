/*
 * Counts multiple clicks from each press's time and screen position, comparing each press only
 * with the one before it.
 */
#include "platform/ui/ClickCounter.h"

#include <cmath>

namespace platform {

int ClickCounter::press(double timestamp, Point screenLocation)
{
    const double moved = std::abs(screenLocation.x - lastPoint_.x) + std::abs(screenLocation.y - lastPoint_.y);
    // Distance is |dx| + |dy|, and a timestamp earlier than the last one breaks the run. With the
    // defaults, presses at 1.0 s and 1.3 s, 3 pixels apart, count 2; a third at 1.8 s counts 1.
    const bool continues = any_ && timestamp - lastTime_ <= interval_ && timestamp >= lastTime_ && moved <= distance_;
    count_ = continues ? count_ + 1 : 1;
    any_ = true;
    lastTime_ = timestamp;
    lastPoint_ = screenLocation;
    return count_;
}

void ClickCounter::setLimits(double interval, double distance)
{
    interval_ = interval;
    distance_ = distance;
}

} // namespace platform
