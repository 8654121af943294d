// The drag operations of the focus area, one per handle.
#include "render/TiltShiftGeometryModel.h"

#include <algorithm>

using platform::Point;
using platform::Size;

namespace {

constexpr float kMinimumRadius = 10;
constexpr double kBandViewWidth = 200;

// A rim step by quadrant: near an axis the half axis across it follows the pointer, elsewhere the one
// along it; the other follows at aspect c (rx / ry).
void rimStep(int quadrant, float alpha, Point step, float c, float& rx, float& ry)
{
    const float dx = float(step.x);
    const float dy = float(step.y);
    bool alongY = false;
    float sign = 1;
    switch (quadrant) {
    case 1:
        alongY = alpha > 60;
        break;
    case 2:
        alongY = alpha < 120;
        sign = alongY ? 1 : -1;
        break;
    case 3:
        alongY = alpha > 240;
        sign = -1;
        break;
    default:
        alongY = alpha < 300;
        sign = alongY ? -1 : 1;
        break;
    }
    if (alongY) {
        ry += sign * dy;
        rx = ry * c;
    } else {
        rx += sign * dx;
        ry = rx / c;
    }
}

} // namespace

void TiltShiftGeometryModel::mouseDragged(Point location)
{
    if (empty())
        return;
    endPoint1_ = location;
    if (isLiner_)
        changeGradientForLiner(location);
    else
        changeGradientForNotLiner(location);
    startPoint1_ = location;
}

void TiltShiftGeometryModel::changeGradientForLiner(Point location)
{
    switch (downMode_) {
    case 1:
        move(location);
        break;
    case 7:
        changeForLineHor(location);
        break;
    case 8:
        changeForLineInner(location);
        break;
    case 9:
        changeForLineOuter(location);
        break;
    default:
        return;
    }
    update();
}

void TiltShiftGeometryModel::changeGradientForNotLiner(Point location)
{
    const float direction = getAngle1(grdientPoint_, location);
    switch (downMode_) {
    case 1:
        move(location);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        changeForSide(downMode_, location);
        break;
    case 6:
        setAngle(direction - 90);
        break;
    case 7:
        setAngle(direction);
        break;
    case 8:
        changeForInner(location);
        break;
    case 9:
        changeForOuter(location);
        break;
    default:
        return;
    }
    update();
}

void TiltShiftGeometryModel::move(Point location)
{
    // Each view follows the pointer so that the point grabbed stays under it.
    for (auto [view, grip] :
         {std::pair{&innerView_, innerRelativePoint_}, std::pair{&outerView_, outerRelativePoint_}}) {
        const Point local = view->toLocal(location);
        view->frame.origin = view->toEditor({local.x - grip.x, local.y - grip.y});
    }
    const Point c = innerView_.centre();
    const Point clamped{std::clamp(c.x, 0.0, bounds_.width), std::clamp(c.y, 0.0, bounds_.height)};
    grdientPoint_ = c;
    if (clamped != c) {
        grdientPoint_ = clamped;
        placeBoth();
    }
}

void TiltShiftGeometryModel::changeForLineHor(Point location)
{
    double angle = getAngle1(grdientPoint_, location);
    // The band has no front: pointing left of the centre means the same lines as pointing right.
    if (innerView_.toLocal(location).x < innerView_.size().width / 2)
        angle -= 180;
    setAngle(angle);
}

void TiltShiftGeometryModel::changeForLineInner(Point location)
{
    const float dy = float(innerView_.localStep(startPoint1_, location).y);
    float h = IndexOfquadrant_ == 0 ? innerRadius2_ + dy : innerRadius2_ - dy;
    if (h < kMinimumRadius) {
        // Past the centre line the same drag widens the band from the other side.
        h = kMinimumRadius;
        IndexOfquadrant_ = IndexOfquadrant_ == 0 ? 1 : 0;
    }
    outerRadius2_ = innerRadius2_ > 0 ? outerRadius2_ / innerRadius2_ * h : std::max(outerRadius2_, h);
    innerRadius2_ = h;
    innerView_.placeCentred(grdientPoint_, Size{kBandViewWidth, 2.0 * innerRadius2_});
    outerView_.placeCentred(grdientPoint_, Size{kBandViewWidth, 2.0 * outerRadius2_});
}

void TiltShiftGeometryModel::changeForLineOuter(Point location)
{
    const float dy = float(innerView_.localStep(startPoint1_, location).y);
    const float e = IndexOfquadrant_ == 0 ? outerRadius2_ + dy : outerRadius2_ - dy;
    outerRadius2_ = std::max(e, innerRadius2_);
    outerView_.placeCentred(grdientPoint_, Size{kBandViewWidth, 2.0 * outerRadius2_});
}

void TiltShiftGeometryModel::changeForSide(int handle, Point location)
{
    const Point step = innerView_.localStep(startPoint1_, location);
    const float direction = getAngle1(grdientPoint_, location);
    if (handle == 2 || handle == 3) {
        innerRadius1_ = std::max(innerRadius1_ + float(handle == 3 ? step.x : -step.x), kMinimumRadius);
    } else {
        const float old = innerRadius2_;
        innerRadius2_ = std::max(innerRadius2_ + float(handle == 4 ? step.y : -step.y), kMinimumRadius);
        if (old > 0)
            outerRadius2_ = outerRadius2_ / old * innerRadius2_;
    }
    refit();
    const float turn[] = {180, 0, 90, 270}; // handles 2 to 5 sit at these directions from the centre
    setAngle(direction - turn[handle - 2]);
}

void TiltShiftGeometryModel::changeForInner(Point location)
{
    if (IndexOfquadrant_ == -1 || innerRadius1_ <= 0 || innerRadius2_ <= 0 || outerRadius2_ <= 0)
        return;
    const float c = innerRadius1_ / innerRadius2_;
    const float d = outerRadius1_ / innerRadius1_;
    const float e = outerRadius1_ / outerRadius2_;
    float rx = innerRadius1_;
    float ry = innerRadius2_;
    rimStep(IndexOfquadrant_, getAngle2(grdientPoint_, globalPoint_), innerView_.localStep(startPoint1_, location), c,
            rx, ry);
    bool minimum = false;
    if (rx < kMinimumRadius) {
        rx = kMinimumRadius;
        ry = kMinimumRadius / c;
        minimum = true;
    }
    if (ry < kMinimumRadius) {
        ry = kMinimumRadius;
        rx = kMinimumRadius * c;
        if (rx < kMinimumRadius) {
            rx = kMinimumRadius;
            ry = kMinimumRadius / c;
        }
        minimum = true;
    }
    innerRadius1_ = rx;
    innerRadius2_ = ry;
    outerRadius1_ = rx * d;
    outerRadius2_ = rx * d / e;
    if (minimum) {
        // The pointer has crossed to the opposite quadrant; taking that quadrant's rule lets the same
        // drag grow the area again on the other side. (Turning the views half way round as well would
        // flip the step's sign a second time and pin the area at its minimum.)
        const int opposite[] = {0, 3, 4, 1, 2};
        IndexOfquadrant_ = opposite[IndexOfquadrant_];
    }
    innerView_.placeCentred(grdientPoint_, Size{2.0 * innerRadius1_, 2.0 * innerRadius2_});
    outerView_.placeCentred(grdientPoint_, Size{2.0 * outerRadius1_, 2.0 * outerRadius2_});
}

void TiltShiftGeometryModel::changeForOuter(Point location)
{
    if (IndexOfquadrant_ == -1 || outerRadius2_ <= 0)
        return;
    float rx = outerRadius1_;
    float ry = outerRadius2_;
    rimStep(IndexOfquadrant_, getAngle3(grdientPoint_, globalPoint_), outerView_.localStep(startPoint1_, location),
            outerRadius1_ / outerRadius2_, rx, ry);
    if (innerRadius1_ > rx || innerRadius2_ > ry) {
        rx = innerRadius1_;
        ry = innerRadius2_;
    }
    outerRadius1_ = rx;
    outerRadius2_ = ry;
    outerView_.placeCentred(grdientPoint_, Size{2.0 * outerRadius1_, 2.0 * outerRadius2_});
}
