/*
 * Keeps a tree of views, each placed in its superview by an origin and a rotation, and carries
 * points, redraw requests and painting through that tree. Geometry and tree changes ask for a
 * redraw of the old area, change the state, notify the subtree, and then ask for a redraw of the
 * new area. window() climbs to the root and reads the root's rootWindow_, so a view's window
 * follows the tree it hangs in.
 */
#include "platform/ui/View.h"

#include "platform/Rotation.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QThread>
#include <algorithm>

namespace platform {

namespace {

// Returns the axis-aligned box around r's four mapped corners. Example: a map that doubles x turns
// Rect(1, 1, 2, 2) into corners (2,1), (6,1), (2,3), (6,3), which gives Rect(2, 1, 4, 2).
template <typename Map> Rect boundingBox(const Rect& r, Map map)
{
    const Point corners[] = {map(Point{r.minX(), r.minY()}), map(Point{r.maxX(), r.minY()}),
                             map(Point{r.minX(), r.maxY()}), map(Point{r.maxX(), r.maxY()})};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace

View::View(const Rect& frame) : frame_(frame) {}

// The window is told while the view still sits in its tree, since window() climbs through the
// superviews to find it.
View::~View()
{
    if (Window* w = window())
        w->viewDestroyed(this);
    removeFromSuperview();
    // Subviews are not destroyed; each one becomes the root of its own tree and hears both
    // notifications.
    const std::vector<View*> children = subviews_;
    subviews_.clear();
    for (View* child : children) {
        child->superview_ = nullptr;
        child->notifyMovedToWindow();
        child->notifyGeometryChanged();
    }
}

#ifndef NDEBUG
// Before a QCoreApplication exists there is nothing to compare with, so every thread passes.
void checkViewThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        qFatal("A view was reached from a thread other than the main thread");
}
#endif

void View::setFrame(const Rect& frame)
{
    if (frame == frame_)
        return;
    // Asking for a redraw before and after the change repaints both the old and the new area.
    setNeedsDisplayInWindow();
    // A pure move keeps the layer cache; only a new size drops it.
    const bool resized = frame.size != frame_.size;
    frame_ = frame;
    if (resized)
        cacheValid_ = false;
    notifyGeometryChanged();
    setNeedsDisplayInWindow();
}

void View::setFrameOrigin(Point origin)
{
    setFrame(Rect(origin, frame_.size));
}

void View::setFrameSize(Size size)
{
    setFrame(Rect(frame_.origin, size));
}

void View::setFrameRotation(double degrees)
{
    if (degrees == rotation_)
        return;
    setNeedsDisplayInWindow();
    rotation_ = degrees;
    notifyGeometryChanged();
    setNeedsDisplayInWindow();
}

// Keeps the centre fixed. The centre is the origin plus the half-size turned by the old angle, and
// the new origin is that centre minus the half-size turned by the new angle. Example: a 10 by 20
// frame at (0,0) with angle 0 has its centre at (5,10).
void View::setFrameCenterRotation(double degrees)
{
    const Point half{frame_.size.width / 2, frame_.size.height / 2};
    const Point oldOffset = rotated(half, rotation_);
    const Point centre{frame_.origin.x + oldOffset.x, frame_.origin.y + oldOffset.y};
    const Point newOffset = rotated(half, degrees);
    setNeedsDisplayInWindow();
    frame_.origin = {centre.x - newOffset.x, centre.y - newOffset.y};
    rotation_ = degrees;
    notifyGeometryChanged();
    setNeedsDisplayInWindow();
}

void View::addSubview(View* view)
{
    addSubviewBelow(view, nullptr);
}

// The back of subviews_ is the top. A null sibling, or one that is not in subviews_, puts view on
// top. Adding a view to itself or to one of its descendants does nothing in a release build.
void View::addSubviewBelow(View* view, View* sibling)
{
    checkViewThread();
    Q_ASSERT(view && view != this && !isDescendantOf(view));
    if (!view || view == this || isDescendantOf(view))
        return;
    // This is read before detaching, while view->window() still reaches the old window.
    Window* before = view->window();
    if (view->superview_) {
        view->setNeedsDisplayInWindow();
        std::erase(view->superview_->subviews_, view);
        view->superview_ = nullptr;
    }
    subviews_.insert(std::find(subviews_.begin(), subviews_.end(), sibling), view);
    view->superview_ = this;
    Window* after = window();
    // The old window drops any first responder and hovers inside the subtree before the subtree
    // hears that it moved.
    if (before && before != after)
        before->viewLeftWindow(view);
    if (before != after)
        view->notifyMovedToWindow();
    view->notifyGeometryChanged();
    if (before && before != after)
        before->viewTreeChanged();
    if (after)
        after->viewTreeChanged();
    view->setNeedsDisplayInWindow();
}

void View::removeFromSuperview()
{
    if (!superview_)
        return;
    // Both the window and the redraw are taken while the view still maps into the window.
    Window* w = window();
    setNeedsDisplayInWindow();
    std::erase(superview_->subviews_, this);
    superview_ = nullptr;
    if (w) {
        w->viewLeftWindow(this);
        notifyMovedToWindow();
    }
    notifyGeometryChanged();
    if (w)
        w->viewTreeChanged();
}

// A view counts as its own descendant.
bool View::isDescendantOf(const View* ancestor) const
{
    for (const View* v = this; v; v = v->superview_) {
        if (v == ancestor)
            return true;
    }
    return false;
}

Window* View::window() const
{
    const View* v = this;
    while (v->superview_)
        v = v->superview_;
    return v->rootWindow_;
}

void View::setHidden(bool hidden)
{
    if (hidden == hidden_)
        return;
    setNeedsDisplayInWindow();
    hidden_ = hidden;
    notifyGeometryChanged();
    setNeedsDisplayInWindow();
}

bool View::isHiddenOrHasHiddenAncestor() const
{
    for (const View* v = this; v; v = v->superview_) {
        if (v->hidden_)
            return true;
    }
    return false;
}

Point View::pointToSuperview(Point p) const
{
    const Point r = rotated(p, rotation_);
    return {r.x + frame_.origin.x, r.y + frame_.origin.y};
}

Point View::pointFromSuperview(Point p) const
{
    return rotated(Point{p.x - frame_.origin.x, p.y - frame_.origin.y}, -rotation_);
}

Point View::pointToWindow(Point p) const
{
    for (const View* v = this; v; v = v->superview_)
        p = v->pointToSuperview(p);
    return p;
}

// Applies pointFromSuperview from the root down. Example: with the root at (0,0) and this view at
// (10,5) unrotated, the window point (12,8) becomes (2,3).
Point View::pointFromWindow(Point p) const
{
    std::vector<const View*> chain;
    for (const View* v = this; v; v = v->superview_)
        chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = (*it)->pointFromSuperview(p);
    return p;
}

Point View::convertPoint(Point p, const View* from) const
{
    // A null from means p is already in window coordinates.
    return pointFromWindow(from ? from->pointToWindow(p) : p);
}

Point View::convertPointTo(Point p, const View* to) const
{
    const Point inWindow = pointToWindow(p);
    return to ? to->pointFromWindow(inWindow) : inWindow;
}

Rect View::convertRect(const Rect& r, const View* from) const
{
    return boundingBox(r, [&](Point p) { return convertPoint(p, from); });
}

Rect View::convertRectTo(const Rect& r, const View* to) const
{
    return boundingBox(r, [&](Point p) { return convertPointTo(p, to); });
}

View* View::hitTest(Point inSuperview)
{
    if (hidden_)
        return nullptr;
    const Point local = pointFromSuperview(inSuperview);
    // The bounds are checked before the subviews, so a subview that reaches past its superview
    // cannot be hit out there.
    if (!pointInRect(local, bounds()))
        return nullptr;
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        if (View* hit = (*it)->hitTest(local))
            return hit;
    }
    return this;
}

void View::draw(Graphics&, Rect) {}

// Passing false never cancels a pending redraw.
void View::setNeedsDisplay(bool needs)
{
    if (!needs)
        return;
    cacheValid_ = false;
    setNeedsDisplayInWindow();
}

void View::setNeedsDisplayInWindow()
{
    checkViewThread();
    if (Window* w = window())
        w->setNeedsDisplayInRect(boundingBoxInWindow());
}

// Goes through the window's displayRect rather than setNeedsDisplayInRect.
void View::display()
{
    cacheValid_ = false;
    if (Window* w = window())
        w->displayRect(boundingBoxInWindow());
}

void View::setWantsLayer(bool wants)
{
    wantsLayer_ = wants;
    cacheValid_ = false;
    cache_ = QImage();
}

Rect View::boundingBoxInWindow() const
{
    return convertRectTo(drawingBounds(), nullptr);
}

// Subviews are drawn inside this view's clip, and save/restore keeps this view's transform away
// from its siblings.
void View::paintTree(Graphics& g)
{
    if (hidden_)
        return;
    g.save();
    g.translate(frame_.origin.x, frame_.origin.y);
    if (rotation_ != 0)
        g.rotate(rotation_);
    g.clipToRect(drawingBounds());
    if (wantsLayer_)
        paintCached(g);
    else
        draw(g, bounds());
    for (View* child : subviews_)
        child->paintTree(g);
    g.restore();
}

void View::paintCached(Graphics& g)
{
    const Rect area = drawingBounds();
    const Size size = area.size;
    // An empty area paints nothing and leaves the cache as it is.
    if (size.width <= 0 || size.height <= 0)
        return;
    const QPaintDevice* device = g.painter().device();
    const double ratio = device ? device->devicePixelRatioF() : 1.0;
    // Sized in device pixels and rounded up: a 100.5 by 40 area at ratio 2 needs 201 by 80 pixels.
    const QSize pixels(int(std::ceil(size.width * ratio)), int(std::ceil(size.height * ratio)));
    if (!cacheValid_ || cache_.devicePixelRatio() != ratio || cache_.size() != pixels) {
        cache_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        cache_.setDevicePixelRatio(ratio);
        cache_.fill(Qt::transparent);
        QPainter painter(&cache_);
        Graphics cacheGraphics(painter, size.height);
        // Puts the drawing bounds' origin at the image's corner, so drawing that reaches to
        // (-4,-4) lands at pixel (0,0).
        cacheGraphics.translate(-area.origin.x, -area.origin.y);
        draw(cacheGraphics, bounds());
        cacheValid_ = true;
    }
    g.drawImage(area, cache_);
}

// The window is told, so that an area added under the pointer starts out hovered.
std::shared_ptr<TrackingArea> View::addTrackingArea(const Rect& rect, unsigned options, Responder* owner)
{
    auto area = std::make_shared<TrackingArea>(TrackingArea{rect, options, owner, this});
    trackingAreas_.push_back(area);
    if (Window* w = window())
        w->trackingAreaAdded(area);
    return area;
}

void View::removeTrackingArea(const std::shared_ptr<TrackingArea>& area)
{
    std::erase(trackingAreas_, area);
}

// A root without a window yields null.
Responder* View::nextResponder() const
{
    if (superview_)
        return superview_;
    return rootWindow_;
}

void View::setRootWindow(Window* window)
{
    rootWindow_ = window;
    notifyMovedToWindow();
    notifyGeometryChanged();
}

// Parents hear before their children.
void View::notifyGeometryChanged()
{
    viewGeometryChanged();
    for (View* child : subviews_)
        child->notifyGeometryChanged();
}

void View::notifyMovedToWindow()
{
    viewDidMoveToWindow();
    for (View* child : subviews_)
        child->notifyMovedToWindow();
}

} // namespace platform
