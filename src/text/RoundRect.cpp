/*
 * Keeps the radial centre both as a fraction (xRep_, yRep_) and as the knob's place in pad points.
 * The setters go from fraction to place and post nothing; presses and drags go from place to
 * fraction and post the change.
 */
#include "text/RoundRect.h"

#include "platform/services/NotificationCenter.h"
#include "platform/ui/Event.h"
#include "platform/ui/Graphics.h"
#include "text/PadDrawing.h"

#include <QPainterPath>
#include <algorithm>

using platform::Point;

namespace {

const QString kXYRepChange = QStringLiteral("XYRepChange");

// The knob stays 4 points inside the pad.
constexpr double kInset = 4;

} // namespace

RoundRect::RoundRect(platform::NotificationCenter& notifications) : notifications_(notifications)
{
    setFrameSize(platform::Size(kSide, kSide));
}

void RoundRect::setXRep(float x)
{
    xRep_ = x;
    // The setters do not clamp: 0.5 puts the knob at 25.
    position_.x = double(x) * kSide;
    display();
}

void RoundRect::setYRep(float y)
{
    yRep_ = y;
    position_.y = double(y) * kSide;
    display();
}

void RoundRect::moveKnob(const platform::Event& event)
{
    const Point p = convertPoint(event.locationInWindow, nullptr);
    // Clamped to 4..46, so a click at x = 2 stores 4 and a fraction of 0.08.
    position_ = Point(std::clamp(p.x, kInset, kSide - kInset), std::clamp(p.y, kInset, kSide - kInset));
    xRep_ = float(position_.x / kSide);
    yRep_ = float(position_.y / kSide);
}

void RoundRect::post()
{
    notifications_.postNotification(kXYRepChange, this, {{QStringLiteral("x"), xRep_}, {QStringLiteral("y"), yRep_}});
}

void RoundRect::mouseDown(const platform::Event& event)
{
    // The hook hears of the press before the first change is posted.
    if (dragHook_)
        dragHook_(true);
    moveKnob(event);
    post();
    display();
}

void RoundRect::mouseUp(const platform::Event&)
{
    if (dragHook_)
        dragHook_(false);
}

void RoundRect::mouseDragged(const platform::Event& event)
{
    moveKnob(event);
    display();
    post();
}

void RoundRect::draw(platform::Graphics& g, platform::Rect)
{
    QPainterPath outline;
    // Corner radius 5 on the full 50 x 50 square.
    outline.addRoundedRect(QRectF(0, 0, kSide, kSide), 5, 5);
    g.strokePath(outline, Qt::black, 1);
    pad::drawCross(g);
    pad::drawKnob(g, position_);
}
