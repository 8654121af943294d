#pragma once

#include "platform/ui/Responder.h"
#include "platform/ui/TrackingArea.h"

#include <QImage>
#include <memory>
#include <vector>

namespace platform {

class Graphics;
class Window;

// Views belong to the main thread: a debug build stops a worker (a save, a preview) that reaches one
// through a view's frame, bounds, tree or drawing, since nothing guards a view's state against a
// second thread.
#ifdef NDEBUG
inline void checkViewThread() {}
#else
void checkViewThread();
#endif

// A rectangle of the window with y growing upward. Its frame is its place in the superview: the
// bounds' origin sits at frame.origin and the bounds turn by frameRotation degrees (anticlockwise)
// about it. The tree owns nothing; whoever made a view keeps it, and a destroyed view leaves its
// tree and its window on its own.
class View : public Responder {
public:
    explicit View(const Rect& frame = {});
    ~View() override;

    // Frame and bounds.
    Rect frame() const
    {
        checkViewThread();
        return frame_;
    }
    void setFrame(const Rect& frame); // keeps the rotation
    void setFrameOrigin(Point origin);
    void setFrameSize(Size size);
    Rect bounds() const
    {
        checkViewThread();
        return Rect(0, 0, frame_.size.width, frame_.size.height);
    }
    double frameRotation() const { return rotation_; }
    void setFrameRotation(double degrees); // about the frame origin
    double frameCenterRotation() const { return rotation_; }
    void setFrameCenterRotation(double degrees); // keeps the centre where it is

    // Tree.
    void addSubview(View* view); // on top of the others
    void addSubviewBelow(View* view, View* sibling);
    void removeFromSuperview();
    View* superview() const { return superview_; }
    const std::vector<View*>& subviews() const { return subviews_; }
    bool isDescendantOf(const View* ancestor) const;
    Window* window() const;
    void setHidden(bool hidden);
    bool isHidden() const { return hidden_; }
    bool isHiddenOrHasHiddenAncestor() const;

    // Conversion. A null view stands for the window.
    Point convertPoint(Point p, const View* from) const;     // from `from` into this view
    Point convertPointTo(Point p, const View* to) const;     // from this view into `to`
    Rect convertRect(const Rect& r, const View* from) const; // bounding box when rotated
    Rect convertRectTo(const Rect& r, const View* to) const;
    Point pointToSuperview(Point p) const;
    Point pointFromSuperview(Point p) const;

    // The deepest visible view under `inSuperview` (a point in the superview's coordinates), topmost
    // subview first; null when none. A view that returns null is transparent to the pointer.
    virtual View* hitTest(Point inSuperview);
    // Draws the view's own content; the dirty rectangle is always the bounds.
    virtual void draw(Graphics& g, Rect dirty);
    // The part of the view's own coordinates its drawing covers, painted and redisplayed: the bounds,
    // or more for a view whose drawing reaches past them (a text's shadow). Hit testing keeps to the
    // bounds.
    virtual Rect drawingBounds() const { return bounds(); }
    // The last step of building the interface, after every outlet is connected.
    virtual void awakeFromNib() {}

    // Drawing.
    void setNeedsDisplay(bool needs = true);
    void display();
    // A layer-backed view keeps its drawing in a cache that only setNeedsDisplay and a new size renew;
    // moving, turning or showing it again reuses the cache.
    void setWantsLayer(bool wants);
    bool wantsLayer() const { return wantsLayer_; }
    // Paints this view and its subviews into g, whose frame is the superview's.
    void paintTree(Graphics& g);

    // Tracking areas, in bounds coordinates.
    std::shared_ptr<TrackingArea> addTrackingArea(const Rect& rect, unsigned options, Responder* owner);
    void removeTrackingArea(const std::shared_ptr<TrackingArea>& area);
    const std::vector<std::shared_ptr<TrackingArea>>& trackingAreas() const { return trackingAreas_; }

    Responder* nextResponder() const override;

protected:
    // Called on a view and all its descendants after the frame, visibility or tree position of the
    // view or of an ancestor changed.
    virtual void viewGeometryChanged() {}
    // Called on a view and all its descendants when the subtree joins or leaves a window.
    virtual void viewDidMoveToWindow() {}

private:
    friend class Window;
    void setRootWindow(Window* window);
    void notifyGeometryChanged();
    void notifyMovedToWindow();
    void setNeedsDisplayInWindow();
    void paintCached(Graphics& g);
    Rect boundingBoxInWindow() const;
    Point pointToWindow(Point p) const;
    Point pointFromWindow(Point p) const;

    Rect frame_;
    double rotation_ = 0;
    bool hidden_ = false;
    bool wantsLayer_ = false;
    bool cacheValid_ = false;
    QImage cache_;
    View* superview_ = nullptr;
    Window* rootWindow_ = nullptr; // set on the content view only
    std::vector<View*> subviews_;
    std::vector<std::shared_ptr<TrackingArea>> trackingAreas_;
};

} // namespace platform
