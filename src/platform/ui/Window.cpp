/*
 * Routes a host's input into the content view tree. A press hit-tests, may set the first
 * responder, and grabs the drags and the release. Moves drive the tracking areas, whose hover set
 * yields enter and exit events. Raw responder pointers are paired with weak life tokens or are
 * cleared by viewDestroyed and viewLeftWindow. Display and restacking go to an optional backend.
 */
#include "platform/ui/Window.h"

#include "platform/services/NotificationCenter.h"
#include "platform/services/Presenters.h"
#include "platform/ui/NativeView.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowBackend.h"

#include <algorithm>

namespace platform {

const QString Window::WillCloseNotification = QStringLiteral("WindowWillClose");
const QString Window::DidResizeNotification = QStringLiteral("WindowDidResize");
const QString Window::DidBecomeKeyNotification = QStringLiteral("WindowDidBecomeKey");
const QString Window::DidResignKeyNotification = QStringLiteral("WindowDidResignKey");

namespace {

// A hidden view adds no areas, and neither do its subviews.
void collectAreas(View* view, std::vector<std::shared_ptr<TrackingArea>>& out)
{
    if (view->isHidden())
        return;
    for (const auto& area : view->trackingAreas())
        out.push_back(area);
    for (View* child : view->subviews())
        collectAreas(child, out);
}

// Used for the enter and exit events made from a move or from pointerLeft.
Event retyped(const Event& event, EventType type, const TrackingArea* area)
{
    Event e = event;
    e.type = type;
    e.trackingArea = area;
    return e;
}

} // namespace

Window::Window(const Rect& frame) : frame_(frame) {}

// contentView_ is cleared before the view's notifications run, so they find no content view here.
Window::~Window()
{
    if (contentView_) {
        View* content = contentView_;
        contentView_ = nullptr;
        content->setRootWindow(nullptr);
    }
}

// Converts y-up coordinates to Qt's top edge: on an 800-high screen, a 300-high window at y 100
// has its top at 800 - 100 - 300 = 400.
void Window::setFrameOrigin(Point origin)
{
    frame_.origin = origin;
    if (backend_)
        backend_->moveTo(origin.x, screenSize().height - origin.y - frame_.size.height);
}

// The inverse of setFrameOrigin: a top of 400 gives y 100 again.
void Window::hostMoved(double qtX, double qtTop)
{
    frame_.origin = {qtX, screenSize().height - qtTop - frame_.size.height};
}

void Window::setFrameSize(Size size)
{
    // An unchanged size resizes nothing and posts nothing.
    if (size == frame_.size)
        return;
    frame_.size = size;
    if (backend_)
        backend_->resizeTo(size);
    if (contentView_)
        contentView_->setFrame(Rect(Point{}, size));
    NotificationCenter::defaultCenter().postNotification(DidResizeNotification, this);
}

Size Window::screenSize() const
{
    return backend_ ? backend_->screenSize() : screenSize_;
}

void Window::setContentView(View* view)
{
    if (view == contentView_)
        return;
    // The old view gives up its first responder and hovers before it loses the window.
    if (contentView_) {
        View* old = contentView_;
        viewLeftWindow(old);
        contentView_ = nullptr;
        old->setRootWindow(nullptr);
    }
    contentView_ = view;
    if (view) {
        // The new view leaves any superview and fills the window.
        view->removeFromSuperview();
        view->setFrame(Rect(Point{}, frame_.size));
        view->setRootWindow(this);
    }
    viewTreeChanged();
    setNeedsDisplayInRect(Rect(Point{}, frame_.size));
}

bool Window::makeFirstResponder(Responder* responder)
{
    // The window itself means no first responder; firstResponder() falls back to the window.
    if (responder == this)
        responder = nullptr;
    // A refusal leaves the current first responder in place.
    if (responder && !responder->acceptsFirstResponder())
        return false;
    firstResponder_ = responder;
    firstResponderLife_ = responder ? responder->lifeToken() : std::weak_ptr<void>();
    if (backend_) {
        // A native view gets Qt focus on its own widget; anything else focuses the host.
        if (auto* native = dynamic_cast<NativeViewBase*>(responder); native && native->nativeWidget())
            native->nativeWidget()->setFocus(Qt::OtherFocusReason);
        else
            backend_->focusHost();
    }
    return true;
}

Responder* Window::firstResponder()
{
    // Never returns null: an absent or expired responder yields the window.
    if (firstResponder_ && firstResponderLife_.expired())
        firstResponder_ = nullptr;
    return firstResponder_ ? firstResponder_ : this;
}

void Window::setKeyWindow(bool key)
{
    if (key == key_)
        return;
    key_ = key;
    NotificationCenter::defaultCenter().postNotification(key ? DidBecomeKeyNotification : DidResignKeyNotification,
                                                         this);
}

void Window::dispatch(const Event& event)
{
    switch (event.type) {
    case EventType::LeftMouseDown:
        mouseDownEvent(event);
        break;
    case EventType::LeftMouseDragged:
    case EventType::LeftMouseUp:
        mouseDraggedOrUp(event);
        break;
    case EventType::MouseMoved:
        mouseMovedEvent(event);
        break;
    case EventType::KeyDown:
        firstResponder()->keyDown(event);
        break;
    case EventType::FlagsChanged:
        firstResponder()->flagsChanged(event);
        break;
    case EventType::ScrollWheel:
        // The view under the pointer, whoever holds the keyboard.
        if (View* hit = contentView_ ? contentView_->hitTest(event.locationInWindow) : nullptr)
            hit->scrollWheel(event);
        break;
    case EventType::MouseEntered:
    case EventType::MouseExited:
        break; // made here from the moves, never taken from outside
    }
}

void Window::mouseDownEvent(const Event& event)
{
    // The hit view, or the window when nothing is hit, becomes the grab that receives this press's
    // drags and release, even outside its bounds.
    buttonDown_ = true;
    lastMouse_ = event.locationInWindow;
    View* hit = contentView_ ? contentView_->hitTest(event.locationInWindow) : nullptr;
    // This takes the keyboard before its mouseDown runs.
    if (hit && hit->acceptsFirstResponder())
        makeFirstResponder(hit);
    Responder* target = hit ? static_cast<Responder*>(hit) : this;
    grab_ = target;
    grabLife_ = target->lifeToken();
    target->mouseDown(event);
}

void Window::mouseDraggedOrUp(const Event& event)
{
    lastMouse_ = event.locationInWindow;
    // The target is chosen before a release clears the grab; an expired grab receives nothing.
    Responder* target = buttonDown_ && !grabLife_.expired() ? grab_ : nullptr;
    const bool up = event.type == EventType::LeftMouseUp;
    if (up) {
        buttonDown_ = false;
        grab_ = nullptr;
        grabLife_.reset();
    }
    if (target) {
        if (up)
            target->mouseUp(event);
        else
            target->mouseDragged(event);
    }
    // Hover was frozen during the press, so the release brings the enters and exits up to date.
    if (up)
        updateHover(event);
}

void Window::mouseMovedEvent(const Event& event)
{
    lastMouse_ = event.locationInWindow;
    pointerInside_ = true;
    // During a press, moves only update lastMouse_: there are no hover changes and no mouseMoved.
    if (buttonDown_)
        return;
    updateHover(event);

    // An owner is called once for each area that reaches it. The first responder then gets the
    // move only if no area already reached it.
    std::vector<Responder*> reached;
    for (const auto& area : activeAreas()) {
        if (!(area->options & TrackingOption::MouseMoved) || !area->owner)
            continue;
        if (area->owner->lifeToken().expired() || !areaContains(*area, event.locationInWindow))
            continue;
        reached.push_back(area->owner);
        area->owner->mouseMoved(event);
    }
    if (acceptsMouseMoved_) {
        Responder* responder = firstResponder();
        if (std::find(reached.begin(), reached.end(), responder) == reached.end())
            responder->mouseMoved(event);
    }
}

// Keeps ActiveAlways and ActiveInActiveApp areas; ActiveWhenFirstResponder areas only while their
// view is first responder; ActiveInKeyWindow areas only while the window is key; and any area with
// none of these bits.
std::vector<std::shared_ptr<TrackingArea>> Window::activeAreas() const
{
    std::vector<std::shared_ptr<TrackingArea>> all;
    if (contentView_)
        collectAreas(contentView_, all);
    std::erase_if(all, [this](const std::shared_ptr<TrackingArea>& area) {
        const unsigned o = area->options;
        if (o & (TrackingOption::ActiveAlways | TrackingOption::ActiveInActiveApp))
            return false;
        if (o & TrackingOption::ActiveWhenFirstResponder)
            return firstResponder_ != area->view;
        return (o & TrackingOption::ActiveInKeyWindow) && !key_;
    });
    return all;
}

bool Window::areaContains(const TrackingArea& area, Point inWindow) const
{
    // InVisibleRect uses the view's current bounds, so the area follows resizes.
    const Rect r = (area.options & TrackingOption::InVisibleRect) ? area.view->bounds() : area.rect;
    return pointInRect(area.view->convertPoint(inWindow, nullptr), r);
}

bool Window::isHovered(const TrackingArea* area) const
{
    // The weak pointer must be alive, so a new area at a freed area's address is not taken as
    // hovered.
    return std::any_of(hovered_.begin(), hovered_.end(),
                       [area](const Hover& h) { return h.raw == area && !h.area.expired(); });
}

void Window::updateHover(const Event& event)
{
    // Containment is settled and hovered_ replaced before any handler runs, so handlers that
    // change the tree do not disturb this pass; exits go out before enters.
    const auto areas = activeAreas();
    std::vector<std::shared_ptr<TrackingArea>> exits;
    std::vector<std::shared_ptr<TrackingArea>> enters;
    std::vector<Hover> now;
    for (const auto& area : areas) {
        if (!(area->options & TrackingOption::MouseEnteredAndExited))
            continue;
        // After pointerLeft, every area counts as outside.
        const bool inside = pointerInside_ && areaContains(*area, event.locationInWindow);
        const bool was = isHovered(area.get());
        if (inside)
            now.push_back({area, area.get()});
        if (inside && !was)
            enters.push_back(area);
        else if (!inside && was)
            exits.push_back(area);
    }
    hovered_ = std::move(now);
    for (const auto& area : exits) {
        if (area->owner && !area->owner->lifeToken().expired())
            area->owner->mouseExited(retyped(event, EventType::MouseExited, area.get()));
    }
    for (const auto& area : enters) {
        if (area->owner && !area->owner->lifeToken().expired())
            area->owner->mouseEntered(retyped(event, EventType::MouseEntered, area.get()));
    }
}

void Window::pointerLeft()
{
    pointerInside_ = false;
    // The exits carry the last known pointer position.
    Event event = Event::mouse(EventType::MouseExited, lastMouse_, 0);
    std::vector<std::shared_ptr<TrackingArea>> exits;
    for (const Hover& h : hovered_) {
        if (auto area = h.area.lock())
            exits.push_back(area);
    }
    hovered_.clear();
    for (const auto& area : exits) {
        if (area->owner && !area->owner->lifeToken().expired())
            area->owner->mouseExited(retyped(event, EventType::MouseExited, area.get()));
    }
}

void Window::trackingAreaAdded(const std::shared_ptr<TrackingArea>& area)
{
    // A renewed area starts with the containment the pointer already has, so replacing an area on
    // every move does not make it enter again.
    const bool inside =
        (area->options & TrackingOption::AssumeInside) || (pointerInside_ && areaContains(*area, lastMouse_));
    // AssumeInside counts as inside wherever the pointer is.
    if (inside && (area->options & TrackingOption::MouseEnteredAndExited))
        hovered_.push_back({area, area.get()});
}

bool Window::windowShouldClose()
{
    // Reset before posting, so only a vetoClose made during this post counts.
    closeVetoed_ = false;
    NotificationCenter::defaultCenter().postNotification(WillCloseNotification, this);
    const bool go = !closeVetoed_;
    closeVetoed_ = false;
    return go;
}

void Window::performClose()
{
    // A close that goes ahead only hides the window through the backend.
    if (windowShouldClose())
        orderOut();
}

void Window::orderFront()
{
    if (backend_)
        backend_->show();
}

void Window::orderOut()
{
    if (backend_)
        backend_->hide();
}

void Window::miniaturize()
{
    if (backend_)
        backend_->minimize();
}

void Window::beginSheet(QWidget* sheet, std::function<void(int)> didEnd)
{
    if (presenters_) {
        presenters_->beginSheet(sheet, hostWidget(), std::move(didEnd));
        return;
    }
    // Without presenters, only the sheet and its callback are kept, and a second sheet replaces
    // the first one's callback.
    sheet_ = sheet;
    sheetEnd_ = std::move(didEnd);
}

void Window::endSheet(QWidget* sheet, int returnCode)
{
    if (presenters_) {
        presenters_->endSheet(sheet, returnCode);
        return;
    }
    // A sheet other than the current one is ignored.
    if (sheet != sheet_)
        return;
    sheet_ = nullptr;
    // The callback is taken out before it runs, so it may begin another sheet.
    auto end = std::move(sheetEnd_);
    sheetEnd_ = nullptr;
    if (end)
        end(returnCode);
}

void Window::setNeedsDisplayInRect(const Rect& inWindow)
{
    // Reached from setNeedsDisplay; display goes through displayRect and the backend's repaint
    // instead.
    if (backend_)
        backend_->update(inWindow);
}

void Window::displayRect(const Rect& inWindow)
{
    if (backend_)
        backend_->repaint(inWindow);
}

void Window::viewTreeChanged()
{
    if (backend_)
        backend_->restackNativeViews();
}

void Window::viewLeftWindow(View* view)
{
    // Clears a first responder inside the leaving subtree, so keys go to the window. Also drops
    // hovers for the subtree's areas, or for areas already gone, without sending exits.
    if (auto* responder = dynamic_cast<View*>(firstResponder_); responder && responder->isDescendantOf(view))
        firstResponder_ = nullptr;
    std::erase_if(hovered_, [view](const Hover& h) {
        auto area = h.area.lock();
        return !area || area->view->isDescendantOf(view);
    });
}

void Window::viewDestroyed(View* view)
{
    // Clears the raw pointers the view would leave dangling: the content view, the grab, the first
    // responder and the hovers it owns. It then handles its subtree's areas through
    // viewLeftWindow.
    if (contentView_ == view)
        contentView_ = nullptr;
    if (grab_ == view) {
        grab_ = nullptr;
        grabLife_.reset();
    }
    if (firstResponder_ == view)
        firstResponder_ = nullptr;
    std::erase_if(hovered_, [view](const Hover& h) {
        auto area = h.area.lock();
        return !area || area->owner == view;
    });
    viewLeftWindow(view);
}

void Window::setBackend(std::unique_ptr<WindowBackend> backend)
{
    // Replacing the backend destroys the previous one.
    backend_ = std::move(backend);
}

QWidget* Window::hostWidget() const
{
    // Null while there is no backend.
    return backend_ ? backend_->widget() : nullptr;
}

} // namespace platform
