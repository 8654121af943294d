/*
 * Rescales a rectangle between two frame sizes, keeping its origin and size as fractions of the
 * frame.
 */
#include "canvas/TiltShiftGeometry.h"

platform::Rect getRect(const platform::Rect& r, const platform::Rect& newRect, const platform::Rect& oldRect)
{
    const double ow = oldRect.size.width, oh = oldRect.size.height;
    if (ow <= 0 || oh <= 0)
        return r;
    // With old width 200 and new width 300, x 50 gives 0.25 × 300 = 75.
    const auto scaled = [](double v, double from, double to) { return double(float(float(v / from) * to)); };
    return platform::Rect(scaled(r.origin.x, ow, newRect.size.width), scaled(r.origin.y, oh, newRect.size.height),
                          scaled(r.size.width, ow, newRect.size.width), scaled(r.size.height, oh, newRect.size.height));
}
