/*
 * Applies drags to the selected object inde_. dragSelectedObject measures the pointer's step since
 * the saved start point, in the object's coordinates, and picks a transform by the handle pressed:
 * 6 stretches, 7 scales and turns, -1 moves. Each transform sets the object's frame and then
 * realigns shapeView from it. The document is marked changed only when the frame or rotation
 * actually moved.
 */
#include "canvas/SuperView.h"

#include "canvas/CanvasTextObjects.h"
#include "canvas/ObjectGeometry.h"
#include "canvas/ShapeView.h"
#include "controller/IMEffectController.h"
#include "text/SlideCarrierView.h"

// Moving, scaling and turning the selected object: by dragging its body or handles 6 and 7, and by
// the arrow keys' nudge. Each step changes the object's frame and the outline together, and the
// window repaints them once.

using platform::Point;
using platform::Rect;
namespace geo = objectgeometry;

namespace {
Point minus(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y};
}
} // namespace

float SuperView::getAngle1(Point p1, Point p2)
{
    // Angle of the segment from p1 to p2, with no conversion.
    return geo::angle(p1, p2);
}

float SuperView::getAngle(Point p1, Point p2) const
{
    // Both points are converted from the selected object's coordinates into this view's; without a
    // selection the raw points are used.
    const SlideCarrierView* view = canvastext::object(acv, inde_);
    if (!view)
        return geo::angle(p1, p2);
    return geo::angle(convertPoint(p1, view), convertPoint(p2, view));
}

void SuperView::alignOutline(int index)
{
    const SlideCarrierView* view = canvastext::object(acv, index);
    if (!shapeView || !view)
        return;
    // Same placement as placeOutline, but null-checked and without setting the visible area.
    shapeView->setFrameCenterRotation(view->frameCenterRotation());
    const Point origin = convertPoint({-geo::OutlineMargin, -geo::OutlineMargin}, view);
    const platform::Size size = view->bounds().size;
    shapeView->setFrame(
        Rect(origin.x, origin.y, size.width + 2 * geo::OutlineMargin, size.height + 2 * geo::OutlineMargin));
}

void SuperView::applyTextRect(int index, const Rect& t)
{
    SlideCarrierView* view = canvastext::object(acv, index);
    // t is the text rect inside the object. The frame starts TextLeft and TextBottom before it, is
    // TextMargins larger in each size, and has its origin mapped to the superview. Needs a valid
    // index.
    const Point origin = view->pointToSuperview({t.origin.x - geo::TextLeft, t.origin.y - geo::TextBottom});
    const platform::Size size{t.size.width + geo::TextMargins, t.size.height + geo::TextMargins};
    view->setFrame(Rect(origin.x, origin.y, size.width, size.height));
    view->changeFrame_t(Rect(0, 0, size.width, size.height));
    view->setNeedsDisplay();
}

void SuperView::changeFrameAndAngleForSubView(int index, Point inWindow, Point step)
{
    SlideCarrierView* view = canvastext::object(acv, index);
    if (!view)
        return;
    // The height floor passed on is LineHeight times the object's line count.
    const float minH = geo::LineHeight * float(view->numberofLines());
    const Point p = view->convertPoint(inWindow, nullptr);
    const platform::Size size = view->bounds().size;
    // Angles use the size from before the resize.
    const Point c = geo::textCentre(size);
    const Point corner{size.width, size.height};
    applyTextRect(index, geo::scaledTextRect(size, step.x, minH));
    const float a1 = getAngle1(c, corner);
    const float a2 = geo::angle(convertPoint(c, view), convertPoint(p, view));
    // Rotation becomes the pointer's angle about the text centre, measured in this view, less the
    // corner's angle in the object's own bounds.
    view->setFrameCenterRotation(float(a2 - a1));
    alignOutline(index);
}

void SuperView::changeFrame1AndAngleForSubView(int index, Point, Point step)
{
    SlideCarrierView* view = canvastext::object(acv, index);
    if (!view)
        return;
    const float minH = geo::LineHeight * float(view->numberofLines());
    // Handle 6 feeds step.y to stretchedTextRect and leaves the rotation and the window point
    // unused.
    applyTextRect(index, geo::stretchedTextRect(view->bounds().size, step.y, minH));
    alignOutline(index);
}

void SuperView::makeTrueDrag(Point inWindow)
{
    SlideCarrierView* view = canvastext::object(acv, inde_);
    if (!view || !shapeView || !view->superview())
        return;
    const Point m = shapeView->convertPoint(inWindow, nullptr);
    // The outline moves so the press point point_ stays under the pointer. The object is then
    // placed OutlineMargin inside the outline's origin, so the two move together.
    shapeView->setFrameOrigin(convertPoint(minus(m, point_), shapeView));
    view->setFrameOrigin(view->superview()->convertPoint({geo::OutlineMargin, geo::OutlineMargin}, shapeView));
}

void SuperView::setSubViewFrame(const Rect& outlineFrame)
{
    SlideCarrierView* view = canvastext::object(acv, inde_);
    if (!view || !shapeView || !view->superview())
        return;
    // The object's rect is OutlineMargin inside the outline and twice the margin smaller in each
    // size, undoing placeOutline's growth.
    const Point origin = view->superview()->convertPoint({geo::OutlineMargin, geo::OutlineMargin}, shapeView);
    view->setvRect(Rect(origin.x, origin.y, outlineFrame.size.width - 2 * geo::OutlineMargin,
                        outlineFrame.size.height - 2 * geo::OutlineMargin));
    view->setNeedsDisplay();
    if (imec_)
        imec_->setIsChanges(true);
}

void SuperView::dragSelectedObject(const platform::Event& event)
{
    SlideCarrierView* view = canvastext::object(acv, inde_);
    if (!view)
        return;
    endPoint_ = event.locationInWindow;
    // step is the movement since the last event, in the object's own coordinates, so it follows
    // the object's rotation.
    const Point step = minus(view->convertPoint(endPoint_, nullptr), view->convertPoint(startPoint(), nullptr));
    const Rect frameBefore = view->frame();
    const double rotationBefore = view->frameCenterRotation();
    switch (indexOfPoint_) {
    case 6:
        changeFrame1AndAngleForSubView(inde_, endPoint_, step);
        break;
    case 7:
        changeFrameAndAngleForSubView(inde_, endPoint_, step);
        break;
    case -1:
        makeTrueDrag(endPoint_);
        break;
    default:
        break;
    }
    // The start point moves to this event even when no case ran, so the next event measures only
    // its own step.
    mouseFlags_.startPoint = endPoint_;
    if (imec_ && (view->frame() != frameBefore || view->frameCenterRotation() != rotationBefore))
        imec_->setIsChanges(true);
}
