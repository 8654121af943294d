/*
 * Computes object geometry from arguments alone, keeping no state. Handle hits test squares
 * HandleSide wide centred on each handle point, reachable pulls a handle point inside a visible
 * area, and angle gives a direction in degrees. The text-rectangle functions grow or shrink an
 * object's text area, falling back to its centre when a minimum size applies.
 */
#include "canvas/ObjectGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace objectgeometry {

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {
// The angle's own value of pi, which the turned objects' stored angles were measured with.
constexpr double Pi = 3.1415926;

bool inHandleSquare(Point p, Point handle)
{
    // Half of 28 is 14, so each square reaches 14 points each way from its handle.
    const double half = HandleSide / 2;
    return platform::pointInRect(p, Rect(handle.x - half, handle.y - half, HandleSide, HandleSide));
}
} // namespace

PressCount pressCount(int numCount, int clickCount, bool objectSelected, bool insideOutline)
{
    // Three or more clicks count as two.
    const int c = std::min(clickCount, 2);
    // A single click while a multiple count is held keeps that count inside the outline; outside,
    // it drops to the click count. Example: numCount 2 and clickCount 1 give 2 inside and 1
    // outside.
    if (numCount >= 2 && c == 1)
        numCount = insideOutline ? numCount : clickCount;
    else
        numCount = c;
    const int indicator = numCount;
    // A selected object always reports 1, while the indicator keeps the computed count.
    return {objectSelected ? 1 : numCount, indicator};
}

Handles handles(Size size)
{
    const double w = size.width, h = size.height, m = OutlineMargin;
    // For a 200 by 100 outline the handles are 0 at (40,40), 2 at (160,40), 5 at (40,60), 6 at
    // (100,60) and 7 at (160,60).
    return {{{0, {m, m}}, {2, {w - m, m}}, {5, {m, h - m}}, {6, {m + (w - 2 * m) / 2, h - m}}, {7, {w - m, h - m}}}};
}

int handleAt(Point p, Size size)
{
    return handleAt(p, handles(size));
}

int handleAt(Point p, const Handles& placed)
{
    // The loop does not stop at a hit, so where squares overlap the later handle wins.
    int hit = -1;
    for (const Handle& handle : placed) {
        if (inHandleSquare(p, handle.point))
            hit = handle.index;
    }
    return hit;
}

Point reachable(Point handle, const Rect& area)
{
    // A point already inside, or an area with no width or height, is returned unchanged.
    if (area.width() <= 0 || area.height() <= 0 || platform::pointInRect(handle, area))
        return handle;
    // The icon reaches IconInset below and left of its point and HandleSide - IconInset above and right;
    // the hit square HandleSide / 2 each way.
    const double low = std::max(HandleSide / 2, IconInset);
    // low = max(14, 10) = 14 and high = max(14, 18) = 18.
    const double high = std::max(HandleSide / 2, HandleSide - IconInset);
    const auto keep = [&](double v, double min, double max) {
        // An axis shorter than 32 points cannot hold both reaches, so the point goes to its
        // middle. Example: on x from 0 to 100, x = -5 becomes 14 and x = 120 becomes 82.
        if (max - min < low + high)
            return (min + max) / 2;
        return std::clamp(v, min + low, max - high);
    };
    return {keep(handle.x, area.minX(), area.maxX()), keep(handle.y, area.minY(), area.maxY())};
}

bool keepsObject(Point p, Size size)
{
    if (platform::pointInRect(p, Rect(0, 0, size.width, size.height)))
        return true;
    const double w = size.width, h = size.height;
    // Handle squares sit on the object's own corners and bottom middle, not on the outline.
    for (const Point handle : {Point{0, 0}, Point{w, 0}, Point{0, h}, Point{w, h}, Point{w / 2, h}}) {
        if (inHandleSquare(p, handle))
            return true;
    }
    return false;
}

float angle(Point p1, Point p2)
{
    const float dx = float(p2.x - p1.x);
    const float dy = float(p2.y - p1.y);
    // Vertical directions skip the division by zero; identical points give 90.
    if (dx == 0)
        return dy >= 0 ? 90 : 270;
    if (dy == 0)
        return dx > 0 ? 0 : 180;
    // atan gives (-90, 90), and the quadrant sets the offset. Example: a step of (-1,-1) gives 45
    // + 180 = 225, and (1,-1) gives -45 + 360 = 315.
    const float g = float(std::atan(double(dy / dx)) * 180 / Pi);
    if (dy / dx > 0)
        return dy > 0 ? g : g + 180;
    return dx > 0 ? g + 360 : g + 180;
}

Rect textRect(Size size)
{
    // Width loses 15 left and 10 right; height loses 20 below and 5 above.
    return Rect(TextLeft, TextBottom, size.width - TextMargins, size.height - TextMargins);
}

Point textCentre(Size size)
{
    const Rect t = textRect(size);
    return {t.origin.x + t.size.width / 2, t.origin.y + t.size.height / 2};
}

Rect scaledTextRect(Size size, double dx, float minH)
{
    const Rect t = textRect(size);
    const Point c = textCentre(size);
    // y grows by dx / a, so the aspect stays. Example: 100 by 50 text (a = 2) with dx 10 becomes
    // 120 by 60, moved 10 left and 5 down.
    const float a = float(t.size.width) / float(t.size.height);
    double w1 = t.size.width + 2 * dx;
    double h1 = t.size.height + 2 * dx / a;
    double x1 = t.origin.x - dx;
    double y1 = t.origin.y - dx / a;
    bool centre = false;
    // Below 30 wide, the rectangle is forced to 30 wide at the same aspect and recentred.
    if (w1 < MinTextWidth) {
        w1 = MinTextWidth;
        h1 = MinTextWidth / a;
        centre = true;
    } else if (h1 < minH) {
        centre = true;
    }
    if (centre) {
        if (h1 < minH) {
            h1 = minH;
            w1 = a * minH;
            // If the width that follows from minH is under 30, width 30 wins and the height 30 / a
            // then exceeds minH.
            if (w1 < MinTextWidth) {
                w1 = MinTextWidth;
                h1 = MinTextWidth / a;
            }
        }
        // Any clamped size is centred on the text centre instead of growing from the shifted
        // origin.
        x1 = c.x - w1 / 2;
        y1 = c.y - h1 / 2;
    }
    return Rect(x1, y1, w1, h1);
}

Rect stretchedTextRect(Size size, double dy, float minH)
{
    const Rect t = textRect(size);
    double h1 = t.size.height + 2 * dy;
    double y1 = t.origin.y - dy;
    // Below minH the height is set to minH and centred on the text centre.
    if (h1 < minH) {
        h1 = minH;
        y1 = textCentre(size).y - minH / 2;
    }
    return Rect(t.origin.x, y1, t.size.width, h1);
}

} // namespace objectgeometry
