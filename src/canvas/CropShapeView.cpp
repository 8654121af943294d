/*
 * Draws the crop rectangle's frame, centre lines and handles. On each press and move it records
 * which handle the pointer is over, then passes the event to its super view. The canvas then reads
 * that handle and the press flag from this view.
 */
#include "canvas/CropShapeView.h"

#include "canvas/CropGeometry.h"
#include "platform/ui/Graphics.h"

#include <QPainterPath>

using platform::Point;
using platform::Rect;

void CropShapeView::setvRect(const Rect& rect)
{
    if (rect == vRect_)
        return;
    setFrame(rect);
    vRect_ = rect;
    // The list is copied first because removing areas changes it; the single new area then covers
    // the new bounds.
    for (const auto& area : std::vector(trackingAreas()))
        removeTrackingArea(area);
    using namespace platform::TrackingOption;
    addTrackingArea(bounds(), MouseEnteredAndExited | MouseMoved | ActiveInKeyWindow, this);
}

void CropShapeView::testHandle(const platform::Event& event)
{
    // Window coordinates become this view's own, which is the frame handleAt expects.
    dragTrackingLocation_ = convertPoint(event.locationInWindow, nullptr);
    nMousePointInAreaType_ = CropGeometry::handleAt(dragTrackingLocation_, frame().size);
}

void CropShapeView::mouseDown(const platform::Event& event)
{
    isMouseDown_ = true;
    // The handle is found before the canvas sees the press, and drags do not test again, so the
    // handle stays the one found at the press.
    testHandle(event);
    if (superview())
        superview()->mouseDown(event);
}

void CropShapeView::mouseDragged(const platform::Event& event)
{
    if (superview())
        superview()->mouseDragged(event);
}

void CropShapeView::mouseUp(const platform::Event& event)
{
    isMouseDown_ = false;
    if (superview())
        superview()->mouseUp(event);
}

void CropShapeView::mouseMoved(const platform::Event& event)
{
    testHandle(event);
    if (superview())
        superview()->mouseMoved(event);
}

void CropShapeView::draw(platform::Graphics& g, Rect)
{
    // The lengths the handles sit at are single precision, as they always were.
    const double w = double(float(bounds().width()));
    const double h = double(float(bounds().height()));
    // The frame is drawn 5 points in from each side, inside the view's margin. The odd-even fill
    // of the two rectangles paints only the 1.2-point ring between them.
    const Rect outer(5, 5, w - 10, h - 10);
    QPainterPath frame;
    frame.addRect(platform::toQt(outer));
    frame.addRect(platform::toQt(platform::insetRect(outer, 1.2, 1.2)));
    g.fillPath(frame, Qt::white, Qt::OddEvenFill);

    QColor line(Qt::white);
    line.setAlphaF(0.5);
    g.strokeLine(Point{5, h / 2}, Point{w - 7, h / 2}, line, 0.8);
    g.strokeLine(Point{w / 2, 5}, Point{w / 2, h - 7}, line, 0.8);

    const Point discs[8] = {{5, 6},         {w - 5, h - 5},     {w - 5, 6}, {5, h - 5},
                            {5, h / 2 + 1}, {w - 5, h / 2 + 1}, {w / 2, 6}, {w / 2, h - 5}};
    constexpr double Radius = 4;
    for (const Point& c : discs)
        g.fillEllipse(Rect(c.x - Radius, c.y - Radius, 2 * Radius, 2 * Radius), Qt::white);
}
