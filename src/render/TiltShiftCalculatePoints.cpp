/*
 * Finds where two lines meet using the cross product of their direction vectors. It gives up when
 * that product is tiny compared with the product of the two segment lengths, and when the result
 * is not finite.
 */
#include "render/TiltShiftCalculatePoints.h"

#include <cmath>

std::optional<platform::Point> CalculatePoints::intersection(platform::Point p1, platform::Point p2, platform::Point p3,
                                                             platform::Point p4)
{
    const double c = p3.y - p4.y;
    const double e = p3.x - p4.x;
    const double divisor = (p1.x - p2.x) * c - (p1.y - p2.y) * e;
    // Lines within rounding of parallel would meet astronomically far away: they meet nowhere.
    const double lengths = std::hypot(p1.x - p2.x, p1.y - p2.y) * std::hypot(c, e);
    // A segment of zero length makes both divisor and lengths 0, so the test passes and the result
    // is empty.
    if (std::abs(divisor) <= 1e-12 * lengths)
        return std::nullopt;
    // t is measured along p1→p2 and has no bounds, so the point can lie beyond either segment.
    const double t = (c * (p1.x - p3.x) - (p1.y - p3.y) * e) / divisor;
    const platform::Point p{p1.x + (p2.x - p1.x) * t, p1.y + (p2.y - p1.y) * t};
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return std::nullopt;
    return p;
}
