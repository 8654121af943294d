/*
 * Rotates a point about the origin. Whole quarter turns swap and negate coordinates so the result
 * stays exact, and other angles go through cosine and sine.
 */
#include "platform/Rotation.h"

#include <cmath>
#include <numbers>

namespace platform {

Point rotated(Point p, double degrees)
{
    if (degrees == 0)
        return p;
    const double quarters = degrees / 90;
    // Infinite degrees pass the floor test (floor leaves infinity as it is), so isfinite keeps
    // them away from fmod.
    if (quarters == std::floor(quarters) && std::isfinite(quarters)) {
        const double turn = std::fmod(quarters, 4);
        // Negative turns wrap into 0..3: -90 degrees gives fmod -1, plus 4, so case 3.
        const int q = static_cast<int>(turn < 0 ? turn + 4 : turn);
        switch (q) {
        case 1:
            return {-p.y, p.x};
        case 2:
            return {-p.x, -p.y};
        case 3:
            return {p.y, -p.x};
        default:
            return p;
        }
    }
    const double a = degrees * std::numbers::pi / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

} // namespace platform
