/*
 * Removes every current tracking area before adding one over the bounds, so calling it again after
 * a resize leaves a single area that matches the new size.
 */
#include "canvas/HoverTracking.h"

#include "platform/ui/View.h"

namespace chrome {

void trackHover(platform::View& view)
{
    // A copy: removing changes the list.
    for (const auto& area : std::vector(view.trackingAreas()))
        view.removeTrackingArea(area);
    view.addTrackingArea(view.bounds(),
                         platform::TrackingOption::MouseEnteredAndExited | platform::TrackingOption::MouseMoved |
                             platform::TrackingOption::ActiveInKeyWindow,
                         &view);
}

} // namespace chrome
