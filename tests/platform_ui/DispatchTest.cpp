/*
 * Tests how a window routes events through its view tree. Presses, and the drags and release that
 * follow them, go to the view under the press. Events a view does not handle climb the superview
 * chain to the window. A press on an accepting view makes it first responder, and keys then follow
 * that view. Mouse moves go to tracking areas first and then to the first responder. Each test
 * compares the order of entries in a shared log that the recording views and window append to.
 */
#include "RecordingViews.h"

#include "platform/services/NotificationCenter.h"

#include <gtest/gtest.h>

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Rect;
namespace opt = platform::TrackingOption;

namespace {

// Defaults the click count to one for presses and releases; the mouse-moved dispatches pass zero.
Event mouse(EventType type, Point p, int clicks = 1)
{
    return Event::mouse(type, p, clicks);
}

// content (0,0,200,200) holds a (0,0,100,100) and b (100,0,100,100); b holds c (10,10,50,50).
struct Tree {
    // Declared before the views because each view keeps a reference to it, and members are built
    // in declaration order.
    QStringList log;
    recording::Window window{log, Rect(0, 0, 200, 200)};
    recording::View content{log, "content", Rect(0, 0, 200, 200)};
    // Only a handles everything, so events stop at a; b, c and content record with "~" and pass
    // events upward.
    recording::View a{log, "a", Rect(0, 0, 100, 100), {"*"}};
    recording::View b{log, "b", Rect(100, 0, 100, 100)};
    recording::View c{log, "c", Rect(10, 10, 50, 50)};
    // The constructor only links views that the members already own; the window and the views do
    // not own each other here.
    Tree()
    {
        window.setContentView(&content);
        content.addSubview(&a);
        content.addSubview(&b);
        b.addSubview(&c);
    }
};

} // namespace

// (50,50) lies in a, and (150,50) lies in b, yet the drag and the release still reach a.
TEST(Dispatch, DragsAndReleaseGoToThePressedViewWherever)
{
    Tree t;
    t.window.dispatch(mouse(EventType::LeftMouseDown, {50, 50}));
    t.window.dispatch(mouse(EventType::LeftMouseDragged, {150, 50}));
    t.window.dispatch(mouse(EventType::LeftMouseUp, {150, 50}));
    EXPECT_EQ(t.log, QStringList({"a:down", "a:dragged", "a:up"}));
}

TEST(Dispatch, UnhandledEventsClimbTheChainUnchangedToTheWindow)
{
    Tree t;
    // (125,25) is in b (x 100 to 200), and b-local (25,25) falls inside c's (10,10,50,50), so c is
    // hit first.
    Event press = mouse(EventType::LeftMouseDown, {125, 25}, 2);
    press.modifierFlags = platform::EventModifier::Shift;
    press.timestamp = 12.5;
    t.window.dispatch(press);
    // The window receives the same event object: its location, click count, modifiers and
    // timestamp are not rewritten on the way up.
    EXPECT_EQ(t.log, QStringList({"c:~down", "b:~down", "content:~down", "window:down"}));
    EXPECT_EQ(t.window.last.locationInWindow, (Point{125, 25}));
    EXPECT_EQ(t.window.last.clickCount, 2);
    EXPECT_EQ(t.window.last.modifierFlags, platform::EventModifier::Shift);
    EXPECT_EQ(t.window.last.timestamp, 12.5);

    t.log.clear();
    // (5,5) lies in a, but the release goes to c because c took the press.
    t.window.dispatch(mouse(EventType::LeftMouseUp, {5, 5}));
    EXPECT_EQ(t.log, QStringList({"c:~up", "b:~up", "content:~up", "window:up"}));
}

TEST(Dispatch, PressMakesAnAcceptingViewFirstResponderAndKeysFollowIt)
{
    Tree t;
    t.c.accepts = true;
    Event key;
    key.type = EventType::KeyDown;
    key.characters = QString(QChar(platform::KeyCharacter::Backspace));
    // No press has happened yet, so the key is recorded only by the window.
    t.window.dispatch(key);
    EXPECT_EQ(t.log, QStringList({"window:key"}));

    // c accepts, so this press on c makes it first responder.
    t.window.dispatch(mouse(EventType::LeftMouseDown, {125, 25}));
    EXPECT_EQ(t.window.firstResponder(), &t.c);
    t.window.dispatch(mouse(EventType::LeftMouseUp, {125, 25}));
    // A press on a view that does not accept leaves the first responder where it was.
    t.window.dispatch(mouse(EventType::LeftMouseDown, {50, 50}));
    t.window.dispatch(mouse(EventType::LeftMouseUp, {50, 50}));
    EXPECT_EQ(t.window.firstResponder(), &t.c);

    t.log.clear();
    t.window.dispatch(key);
    EXPECT_EQ(t.log, QStringList({"c:~key", "b:~key", "content:~key", "window:key"}));
    // The key reaches c with its characters unchanged.
    EXPECT_EQ(t.c.last.characters, QString(QChar(127)));
}

// The destroyed view was both pressed and first responder; the remaining drag and release reach
// nobody, and first responder falls back to the window.
TEST(Dispatch, DestroyedPressedViewLosesItsDragsButADetachedOneKeepsThem)
{
    QStringList log;
    recording::Window window(log, Rect(0, 0, 200, 200));
    recording::View content(log, "content", Rect(0, 0, 200, 200));
    auto doomed = std::make_unique<recording::View>(log, "doomed", Rect(0, 0, 100, 100));
    doomed->accepts = true;
    window.setContentView(&content);
    content.addSubview(doomed.get());
    window.dispatch(mouse(EventType::LeftMouseDown, {10, 10}));
    doomed.reset();
    window.dispatch(mouse(EventType::LeftMouseDragged, {20, 10}));
    window.dispatch(mouse(EventType::LeftMouseUp, {20, 10}));
    // No dragged or up entries appear, so the destroyed view is not called after reset.
    EXPECT_EQ(log, QStringList({"doomed:~down", "content:~down", "window:down"}));
    EXPECT_EQ(window.firstResponder(), &window);

    log.clear();
    // leaving does not accept, so first responder stays the window while leaving takes the press.
    recording::View leaving(log, "leaving", Rect(0, 0, 100, 100));
    content.addSubview(&leaving);
    window.dispatch(mouse(EventType::LeftMouseDown, {10, 10}));
    // Removed while pressed, the view still receives the drag and the release, but nothing above
    // it does.
    leaving.removeFromSuperview();
    window.dispatch(mouse(EventType::LeftMouseDragged, {20, 10}));
    window.dispatch(mouse(EventType::LeftMouseUp, {20, 10}));
    // Detached, its chain ends with itself.
    EXPECT_EQ(log, QStringList({"leaving:~down", "content:~down", "window:down", "leaving:~dragged", "leaving:~up"}));
}

// Tests the order of a mouse move: entered or exited events first, then area moves from the bottom
// of the tree to the top, then the first responder last.
TEST(Dispatch, MouseMovedOrderEnteredExitedThenAreasBottomToTopThenFirstResponder)
{
    QStringList log;
    recording::Window window(log, Rect(0, 0, 200, 200));
    recording::View content(log, "content", Rect(0, 0, 200, 200));
    recording::View a(log, "a", Rect(0, 0, 100, 100), {"*"});
    recording::View canvas(log, "canvas", Rect(100, 0, 100, 100), {"*"});
    recording::View overlay(log, "overlay", Rect(10, 10, 50, 50), {"*"});
    window.setContentView(&content);
    content.addSubview(&a);
    content.addSubview(&canvas);
    canvas.addSubview(&overlay);
    window.setKeyWindow(true);
    window.setAcceptsMouseMovedEvents(true);
    a.accepts = true;
    // a is first responder, so a hears each move even when the pointer is not over a.
    window.makeFirstResponder(&a);

    const unsigned options = opt::MouseEnteredAndExited | opt::MouseMoved | opt::ActiveInKeyWindow;
    // Like the canvas, this owner replaces its own area on every move it hears.
    std::shared_ptr<platform::TrackingArea> canvasArea = canvas.addTrackingArea(canvas.bounds(), options, &canvas);
    // The handler swaps the canvas area in the middle of dispatch; the second move then gives no
    // fresh "entered" for the replacement area.
    canvas.onEvent = [&](const Event& e) {
        if (e.type == EventType::MouseMoved) {
            canvas.removeTrackingArea(canvasArea);
            canvasArea = canvas.addTrackingArea(canvas.bounds(), options, &canvas);
        }
    };
    overlay.addTrackingArea(overlay.bounds(), options, &overlay);

    // (130,30) is in canvas (x 100 to 200), and canvas-local (30,30) is in overlay, so both areas
    // are entered.
    window.dispatch(mouse(EventType::MouseMoved, {130, 30}, 0));
    EXPECT_EQ(log, QStringList({"canvas:entered", "overlay:entered", "canvas:moved", "overlay:moved", "a:moved"}));
    // Area owners get the location in window coordinates, not in their own.
    EXPECT_EQ(overlay.last.locationInWindow, (Point{130, 30}));

    log.clear();
    window.dispatch(mouse(EventType::MouseMoved, {135, 35}, 0));
    EXPECT_EQ(log, QStringList({"canvas:moved", "overlay:moved", "a:moved"}));

    log.clear();
    // (30,30) lies in a and outside canvas, so both areas exit; a still hears the move as first
    // responder.
    window.dispatch(mouse(EventType::MouseMoved, {30, 30}, 0));
    EXPECT_EQ(log, QStringList({"canvas:exited", "overlay:exited", "a:moved"}));

    // The first responder hears a move once, even when it owns an area too.
    log.clear();
    window.makeFirstResponder(&a);
    a.addTrackingArea(a.bounds(), opt::MouseMoved | opt::ActiveAlways, &a);
    // a is first responder and also owns a MouseMoved area containing (40,30), yet it is logged
    // once.
    window.dispatch(mouse(EventType::MouseMoved, {40, 30}, 0));
    EXPECT_EQ(log, QStringList({"a:moved"}));
}

// Tests that an ActiveInKeyWindow area stays silent until the window is key, and that enter/exit
// changes wait until the button is released.
TEST(Dispatch, KeyWindowAreasWaitForKeyAndPressesHoldTracking)
{
    QStringList log;
    recording::Window window(log, Rect(0, 0, 200, 200));
    recording::View content(log, "content", Rect(0, 0, 200, 200), {"*"});
    recording::View button(log, "button", Rect(10, 10, 50, 50), {"*"});
    window.setContentView(&content);
    content.addSubview(&button);
    button.addTrackingArea(button.bounds(), opt::MouseEnteredAndExited | opt::MouseMoved | opt::ActiveInKeyWindow,
                           &button);

    // The window is not key yet, so the area reports nothing.
    window.dispatch(mouse(EventType::MouseMoved, {20, 20}, 0));
    EXPECT_TRUE(log.isEmpty());
    window.setKeyWindow(true);
    // The first move after becoming key reports the pointer as entering.
    window.dispatch(mouse(EventType::MouseMoved, {21, 20}, 0));
    EXPECT_EQ(log, QStringList({"button:entered", "button:moved"}));

    // While the button is down nothing enters or exits; the release settles it.
    log.clear();
    window.dispatch(mouse(EventType::LeftMouseDown, {21, 20}));
    window.dispatch(mouse(EventType::LeftMouseDragged, {150, 150}));
    EXPECT_EQ(log, QStringList({"button:down", "button:dragged"}));
    // (150,150) is outside the button, so the exit is delivered right after the up.
    window.dispatch(mouse(EventType::LeftMouseUp, {150, 150}));
    EXPECT_EQ(log, QStringList({"button:down", "button:dragged", "button:up", "button:exited"}));

    log.clear();
    window.dispatch(mouse(EventType::MouseMoved, {20, 20}, 0));
    // pointerLeft produces an exit for the area the pointer was last inside.
    window.pointerLeft();
    EXPECT_EQ(log, QStringList({"button:entered", "button:moved", "button:exited"}));
}

// Tests that windowShouldClose posts WillCloseNotification and returns false when an observer
// calls vetoClose during that post.
TEST(Dispatch, WillCloseCanBeVetoed)
{
    QStringList log;
    recording::Window window(log, Rect(0, 0, 10, 10));
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    int seen = 0;
    bool veto = true;
    // &seen serves only as the observer key used by removeObserver at the end.
    center.addObserver(&seen, platform::Window::WillCloseNotification, &window, [&](const platform::Notification&) {
        ++seen;
        if (veto)
            window.vetoClose();
    });
    EXPECT_FALSE(window.windowShouldClose());
    veto = false;
    EXPECT_TRUE(window.windowShouldClose());
    // Both calls posted the notification, including the one that was not vetoed.
    EXPECT_EQ(seen, 2);
    // The default center outlives this test, and the lambda captures locals, so the observer must
    // be removed here.
    center.removeObserver(&seen);
}
