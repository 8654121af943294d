#include "app/WindowDrag.h"

std::optional<platform::Point> dragStep(platform::Point press, platform::Point screenPoint, platform::Size window,
                                        platform::Size screen)
{
    const double x = screenPoint.x - press.x;
    const double y = screenPoint.y - press.y;
    // The vertical limits win; the sides are only looked at when neither applied.
    if (y > screen.height - window.height - 20)
        return platform::Point{x, screen.height - window.height - 20};
    if (y < 10 - window.height)
        return platform::Point{x, 10 - window.height};
    if (x > screen.width - 10 || x < 10 - window.width)
        return std::nullopt;
    return platform::Point{x, y};
}
