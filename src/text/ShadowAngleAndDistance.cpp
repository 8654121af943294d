/*
 * Keeps the shadow as a polar pair, distance and angle about the pad's centre, with the knob's
 * place derived from it. The setters, geometry changes and each press or drag recompute that place
 * through recaluePositon, which also caps the distance. Only presses and drags post the pair,
 * after the cap is applied.
 */
#include "text/ShadowAngleAndDistance.h"

#include "platform/services/NotificationCenter.h"
#include "platform/ui/Event.h"
#include "platform/ui/Graphics.h"
#include "text/PadDrawing.h"

#include <cmath>

using platform::Point;

namespace {

const QString kDistanceAndAngleChange = QStringLiteral("DistanceAndAngleChange");
constexpr float kPi = 3.1415926f;

Point centreOf(const platform::Rect& bounds)
{
    return Point(bounds.size.width / 2, bounds.size.height / 2);
}

} // namespace

ShadowAngleAndDistance::ShadowAngleAndDistance(platform::NotificationCenter& notifications)
    : notifications_(notifications)
{
    setFrameSize(platform::Size(50, 50));
    position_ = centreOf(bounds());
}

float ShadowAngleAndDistance::angleOf(float dx, float dy)
{
    // atan alone gives -90 to 90, so the sign of dx picks the half: (1, -1) gives -45 + 360 = 315,
    // and (-1, 1) gives -45 + 180 = 135.
    if (dx != 0 && dy != 0) {
        const float t = std::atan(dy / dx) / kPi * 180;
        if (dx > 0)
            return t > 0 ? t : t + 360;
        return t + 180;
    }
    if (dx == 0 && dy > 0)
        return 90;
    if (dx == 0 && dy < 0)
        return 270;
    // What is left lies on the x axis; (0, 0), the centre itself, gives 180.
    return dx > 0 ? 0 : 180;
}

void ShadowAngleAndDistance::setDistance_s(float distance)
{
    distance_ = distance;
    recaluePositon();
    display();
}

void ShadowAngleAndDistance::setAngle_s(float angle)
{
    angle_ = angle;
    recaluePositon();
    display();
}

void ShadowAngleAndDistance::recaluePositon()
{
    // On the 50-wide pad the cap is 21, keeping the knob 4 inside the circle.
    const float r = float(bounds().size.width / 2 - 4);
    // The stored distance is capped too, so what follow posts never exceeds it.
    if (distance_ > r)
        distance_ = r;
    const float a = angle_ / 180 * kPi;
    const Point c = centreOf(bounds());
    position_ = Point(c.x + double(distance_ * std::cos(a)), c.y + double(distance_ * std::sin(a)));
}

void ShadowAngleAndDistance::viewGeometryChanged()
{
    // The knob's place depends on the bounds' centre and width.
    recaluePositon();
}

void ShadowAngleAndDistance::follow(const platform::Event& event)
{
    const Point p = convertPoint(event.locationInWindow, nullptr);
    const Point c = centreOf(bounds());
    const float dx = float(p.x - c.x);
    const float dy = float(p.y - c.y);
    distance_ = std::sqrt(dx * dx + dy * dy);
    angle_ = angleOf(dx, dy);
    recaluePositon();
    notifications_.postNotification(kDistanceAndAngleChange, this,
                                    {{QStringLiteral("distance"), distance_}, {QStringLiteral("angle"), angle_}});
    display();
}

void ShadowAngleAndDistance::mouseDown(const platform::Event& event)
{
    if (dragHook_)
        dragHook_(true);
    follow(event);
}

void ShadowAngleAndDistance::mouseUp(const platform::Event&)
{
    if (dragHook_)
        dragHook_(false);
}

void ShadowAngleAndDistance::mouseDragged(const platform::Event& event)
{
    follow(event);
}

void ShadowAngleAndDistance::draw(platform::Graphics& g, platform::Rect)
{
    g.strokeEllipse(platform::Rect(1, 1, 48, 48), Qt::black, 1);
    pad::drawCross(g);
    pad::drawKnob(g, position_);
}
