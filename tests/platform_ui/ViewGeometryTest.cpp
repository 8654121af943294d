/*
 * Tests the view tree's geometry and structure. Points and rectangles are converted between nested
 * views that are rotated about their frame origin or their centre, with nullptr standing for
 * window coordinates. Hit testing is checked through rotation, half-open edges, hidden views and a
 * subclass that answers nullptr. The tree keeps its subviews in stacking order, unlinks views when
 * they are destroyed or moved to another parent, and in a debug build stops the program when a
 * worker thread touches a view.
 */
#include "platform/services/WorkerThread.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using platform::View;

namespace {

void expectNear(Point a, Point b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

} // namespace

TEST(ViewGeometry, ConversionRoundTripsThroughRotatedViews)
{
    // The angles include non-right, negative and over-half-turn ones, and the leaf turns by minus
    // twice the middle's angle, so the two rotations do not cancel.
    for (const double angle : {0.0, 30.0, 90.0, -45.0, 180.0, 271.5}) {
        View root(Rect(0, 0, 400, 300));
        View middle(Rect(50, 40, 200, 150));
        View leaf(Rect(20, 10, 80, 60));
        root.addSubview(&middle);
        middle.addSubview(&leaf);
        middle.setFrameCenterRotation(angle);
        leaf.setFrameCenterRotation(-2 * angle);
        for (const Point p : {Point{0, 0}, Point{79.5, 59.5}, Point{-10, 33}}) {
            // The same point is taken to the window and back, into root from leaf, and into middle
            // and out again; each pair of conversions must be the inverse of the other.
            const Point inWindow = leaf.convertPointTo(p, nullptr);
            expectNear(leaf.convertPoint(inWindow, nullptr), p);
            expectNear(root.convertPoint(p, &leaf), inWindow);
            expectNear(middle.convertPointTo(middle.convertPoint(p, &leaf), &leaf), p);
        }
    }
}

TEST(ViewGeometry, QuarterTurnMapsCornersExactly)
{
    View root(Rect(0, 0, 400, 300));
    View v(Rect(100, 100, 40, 20));
    root.addSubview(&v);
    v.setFrameRotation(90); // about the frame origin, anticlockwise
    // A 90 degree turn about the frame origin (100, 100) takes the local offset (40, 0) to (0, 40)
    // and (0, 20) to (-20, 0), giving (100, 140) and (80, 100).
    expectNear(v.convertPointTo(Point{40, 0}, &root), Point{100, 140});
    expectNear(v.convertPointTo(Point{0, 20}, &root), Point{80, 100});
    // The converted rectangle is the bounding box of the turned corners: x from 80 to 100 and y
    // from 100 to 140, so the 40 by 20 bounds come out 20 by 40.
    const Rect box = v.convertRectTo(v.bounds(), &root);
    EXPECT_NEAR(box.minX(), 80, 1e-9);
    EXPECT_NEAR(box.minY(), 100, 1e-9);
    EXPECT_NEAR(box.width(), 20, 1e-9);
    EXPECT_NEAR(box.height(), 40, 1e-9);
}

TEST(ViewGeometry, CenterRotationKeepsTheCentreAndSetFrameKeepsTheAngle)
{
    View root(Rect(0, 0, 400, 300));
    View v(Rect(100, 50, 60, 40));
    root.addSubview(&v);
    // The centre of the frame (100, 50, 60, 40) is (130, 70); the bounds centre (30, 20) must land
    // there whatever the angle.
    const Point centre{130, 70};
    for (const double angle : {15.0, 90.0, 200.0, -30.0}) {
        v.setFrameCenterRotation(angle);
        EXPECT_DOUBLE_EQ(v.frameCenterRotation(), angle);
        expectNear(v.convertPointTo(Point{30, 20}, &root), centre);
    }
    // setFrame moves and sizes the view but keeps the last angle set, -30, and the frame reads
    // back as it was given.
    v.setFrame(Rect(10, 20, 60, 40));
    EXPECT_DOUBLE_EQ(v.frameRotation(), -30.0);
    EXPECT_EQ(v.frame(), Rect(10, 20, 60, 40));
}

TEST(ViewGeometry, HitTestThroughRotationAndHalfOpenEdges)
{
    View root(Rect(0, 0, 400, 300));
    View turned(Rect(100, 100, 100, 20));
    root.addSubview(&turned);
    turned.setFrameCenterRotation(45); // centre (150, 110)

    struct Case {
        Point p;
        View* expected;
    };
    // The point (115, 140) is offset (-35, 30) from the centre, which is about 46 across the
    // turned long axis, beyond its half-height of 10; (185, 80) is the same distance across on the
    // other side.
    const Case cases[] = {
        {{150, 110}, &turned},
        {{150 + 30, 110 + 30}, &turned}, // along the turned long axis
        {{115, 140}, &root},             // inside the bounding box, outside the turned rectangle
        {{185, 80}, &root},
    };
    for (const Case& c : cases)
        EXPECT_EQ(root.hitTest(c.p), c.expected) << c.p.x << "," << c.p.y;

    View plain(Rect(0, 0, 10, 10));
    root.addSubview(&plain);
    // Edges are half-open: x and y of 0 are inside plain, 10 is outside it but inside root, and
    // -0.001 is outside every view.
    const Case edges[] = {
        {{0, 0}, &plain}, {{9.999, 9.999}, &plain}, {{10, 5}, &root}, {{5, 10}, &root}, {{-0.001, 5}, nullptr},
    };
    for (const Case& c : edges)
        EXPECT_EQ(root.hitTest(c.p), c.expected) << c.p.x << "," << c.p.y;
}

namespace {
class Transparent : public View {
public:
    using View::View;
    // Though it is topmost and covers the whole root, it always answers nullptr, so the search
    // falls through to the views beneath it.
    View* hitTest(Point) override { return nullptr; }
};
} // namespace

TEST(ViewGeometry, TopmostVisibleSubviewWinsAndTransparentViewsPassThrough)
{
    View root(Rect(0, 0, 100, 100));
    View below(Rect(0, 0, 50, 50));
    View above(Rect(0, 0, 50, 50));
    Transparent glass(Rect(0, 0, 100, 100));
    root.addSubview(&below);
    root.addSubview(&above);
    root.addSubview(&glass);
    // The subview added last is searched first, so above wins over below where they overlap.
    EXPECT_EQ(root.hitTest({10, 10}), &above);
    above.setHidden(true);
    EXPECT_EQ(root.hitTest({10, 10}), &below);
    root.setHidden(true);
    // Hiding the root hides the whole tree: nothing is hit, and a visible child still reports a
    // hidden ancestor.
    EXPECT_EQ(root.hitTest({10, 10}), nullptr);
    EXPECT_TRUE(below.isHiddenOrHasHiddenAncestor());
}

TEST(ViewGeometry, TreeKeepsOrderAndDestroyedViewsLeaveIt)
{
    View root(Rect(0, 0, 100, 100));
    View a, b;
    auto c = std::make_unique<View>();
    root.addSubview(&a);
    root.addSubview(&b);
    root.addSubview(c.get());
    // Adding a view that is already a subview moves it to the end of the list, which is the top of
    // the stack.
    root.addSubview(&a); // again: moves to the top
    EXPECT_EQ(root.subviews(), (std::vector<View*>{&b, c.get(), &a}));
    View child;
    c->addSubview(&child);
    // Destroying c takes it out of root's list and leaves its child with no superview.
    c.reset();
    EXPECT_EQ(root.subviews(), (std::vector<View*>{&b, &a}));
    EXPECT_EQ(child.superview(), nullptr);
    b.addSubview(&a); // moves between parents
    EXPECT_EQ(root.subviews(), (std::vector<View*>{&b}));
    EXPECT_EQ(a.superview(), &b);
}

// A save or preview thread must work from plain values: in a debug build, reaching a view from a
// worker stops the program at once instead of racing the main thread.
TEST(ViewDeathTest, AWorkerThatReachesAViewStopsADebugBuild)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the check is compiled into debug builds only";
#else
    // The threadsafe style runs each death test in a freshly started copy of the test program,
    // which is needed when the code under test starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    View view(Rect(0, 0, 10, 10));
    EXPECT_EQ(view.frame(), Rect(0, 0, 10, 10)) << "the main thread may";
    // Both a read and a write from the worker must stop the program with a message containing
    // "main thread".
    EXPECT_DEATH(platform::WorkerThread([&] { (void)view.frame(); }), "main thread");
    EXPECT_DEATH(platform::WorkerThread([&] { view.setHidden(true); }), "main thread");
#endif
}
