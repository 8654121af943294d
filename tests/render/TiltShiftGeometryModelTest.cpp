/*
 * Tests TiltShiftGeometryModel, the editable tilt-shift area of a 600 x 400 editor with y growing
 * upward, in band ("liner") mode and ellipse mode. A model gets its bounds first, then either a
 * first layout from upSizeForFirst or stored frames through updateViews; changeLinerState sets up
 * the handle areas. Hovering goes through mouseMoved or judgeDownMode, which pick a handle number
 * and a cursor. A drag is mouseDown followed by mouseDragged steps, and each step changes the
 * radii, frames, outline points, centre (grdientPoint) or angle that the tests read back. The
 * band's lines and the ellipse's axes are cut off at the editor edges.
 */
#include "render/TiltShiftGeometryModel.h"
#include "render/TiltShiftCalculatePoints.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

// First layouts split the editor height into thirds, such as 133.333, so values are compared to a
// thousandth.
constexpr double kTolerance = 1e-3;

void expectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, kTolerance);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, kTolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, kTolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, kTolerance);
}

void expectPoint(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

// Used where the outline points come from line intersections that can run off near quarter turns.
bool finite(Point p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// A 600 x 400 editor laid out for the first time in the given mode.
TiltShiftGeometryModel firstLayout(bool liner)
{
    // Bounds must come before upSizeForFirst, because the first layout is sized from them.
    TiltShiftGeometryModel model;
    model.setBounds({600, 400});
    model.setIsLiner(liner);
    model.upSizeForFirst();
    return model;
}

// The model's area turned about its centre to `angle`, restored as the canvas restores it.
void restoreTurned(TiltShiftGeometryModel& model, float angle)
{
    // The frames are turned about their own centres and then fed back with the same angle, as
    // stored frames would be.
    TiltShiftFrame inner = model.innerView();
    TiltShiftFrame outer = model.outerView();
    inner.setCenterRotation(angle);
    outer.setCenterRotation(angle);
    model.updateViews(inner.frame, outer.frame, model.isLiner(), angle);
}

// handle is the expected downMode number, where 0 means no handle and shows the arrow.
struct HitCase {
    Point at;
    int handle;
    TiltShiftCursor cursor;
};

// Hovering at each point finds the handle and shows its cursor.
void expectHits(TiltShiftGeometryModel& model, std::initializer_list<HitCase> cases)
{
    for (const HitCase& k : cases) {
        // mouseMoved returns the cursor and, as a side effect, records the handle that downMode
        // then reports.
        EXPECT_EQ(model.mouseMoved(k.at), k.cursor) << k.at.x << "," << k.at.y;
        EXPECT_EQ(model.downMode(), k.handle) << k.at.x << "," << k.at.y;
    }
}

void drag(TiltShiftGeometryModel& model, Point from, std::initializer_list<Point> steps)
{
    // mouseDown picks the handle and each step is applied in order. Several tests depend on the
    // intermediate steps, because drags work on the movement from the previous point.
    model.mouseDown(from);
    for (Point p : steps)
        model.mouseDragged(p);
}

} // namespace

TEST(TiltShiftGeometryModel, FirstLayoutInBothModes)
{
    // The band's inner height is 400/3 and its outer height is twice that. Its lines run the full
    // width from x 0 to 600, for example the inner top line at 200 + 66.667.
    const TiltShiftGeometryModel band = firstLayout(true);
    expectPoint(band.grdientPoint(), {300, 200});
    expectRect(band.innerView().frame, Rect(200, 133.333, 200, 133.333));
    expectRect(band.outerView().frame, Rect(200, 66.667, 200, 266.667));
    expectPoint(band.outlines().centerLeftPoint, {0, 200});
    expectPoint(band.outlines().innerTopRightPoint, {600, 266.667});
    expectPoint(band.outlines().outerBottomLeftPoint, {0, 66.667});

    // The ellipse's inner frame is 400 x 133.333 and its outer frame fills the width, 600 x 200.
    // The axis end points lie on the editor edges.
    const TiltShiftGeometryModel ellipse = firstLayout(false);
    expectPoint(ellipse.grdientPoint(), {300, 200});
    expectRect(ellipse.innerView().frame, Rect(100, 133.333, 400, 133.333));
    expectRect(ellipse.outerView().frame, Rect(0, 100, 600, 200));
    expectPoint(ellipse.outlines().horLeftPoint, {0, 200});
    expectPoint(ellipse.outlines().horRightPoint, {600, 200});
    expectPoint(ellipse.outlines().verTopPoint, {300, 400});
    expectPoint(ellipse.outlines().verBottomPoint, {300, 0});
}

// The canvas lays the band out first and opens the panel in ellipse mode: the restored band frames
// become ellipses, the outer one scaled from the inner.
TEST(TiltShiftGeometryModel, FirstOpeningTurnsTheBandFramesIntoEllipses)
{
    const TiltShiftGeometryModel band = firstLayout(true);
    TiltShiftGeometryModel model;
    model.setBounds({600, 400});
    // The band frames are read in ellipse mode, the same order the canvas uses when the panel
    // first opens in ellipse mode.
    model.updateViews(band.innerView().frame, band.outerView().frame, false, band.gradientAngle());
    model.changeLinerState(false);
    // The outer rim is scaled from the inner one by the height ratio 266.667 / 133.333 = 2, so the
    // half width 100 becomes 200 and the outer frame is 400 x 266.667.
    EXPECT_NEAR(model.outerRadius1(), 200, kTolerance);
    expectRect(model.innerView().frame, Rect(200, 133.333, 200, 133.333));
    expectRect(model.outerView().frame, Rect(100, 66.667, 400, 266.667));
    expectRect(model.outerFrame(), model.outerView().frame);
}

TEST(TiltShiftGeometryModel, DirectionAngles)
{
    const Point c{10, 10};
    const struct {
        Point to;
        float degrees;
    } cases[] = {{{20, 10}, 0},  {{10, 20}, 90}, {{0, 10}, 180}, {{10, 0}, 270}, {{10, 10}, 90},
                 {{20, 20}, 45}, {{0, 20}, 135}, {{0, 0}, 225},  {{20, 0}, 315}};
    // Angles are in degrees counterclockwise from +x, in [0, 360). A target equal to the centre
    // gives 90.
    for (const auto& k : cases)
        EXPECT_NEAR(TiltShiftGeometryModel::getAngle1(c, k.to), k.degrees, 1e-3) << k.to.x << "," << k.to.y;
}

TEST(TiltShiftGeometryModel, QuadrantsFollowTheTurnedArea)
{
    TiltShiftGeometryModel ellipse = firstLayout(false);
    // In ellipse mode, quadrants 1 to 4 run counterclockwise from upper right. A point on the
    // turned horizontal axis belongs to none and gives -1.
    EXPECT_EQ(ellipse.judgeIndexOfquadrant({350, 250}), 1);
    EXPECT_EQ(ellipse.judgeIndexOfquadrant({250, 250}), 2);
    EXPECT_EQ(ellipse.judgeIndexOfquadrant({250, 150}), 3);
    EXPECT_EQ(ellipse.judgeIndexOfquadrant({350, 150}), 4);
    EXPECT_EQ(ellipse.judgeIndexOfquadrant({350, 200}), -1);

    TiltShiftGeometryModel band = firstLayout(true);
    // In band mode, 0 means above the centre line and 1 means below it.
    EXPECT_EQ(band.judgeIndexOfquadrant({100, 210}), 0);
    EXPECT_EQ(band.judgeIndexOfquadrant({100, 190}), 1);
    // Turned upright, "above the centre line" is to the left of it.
    restoreTurned(band, 90);
    EXPECT_EQ(band.judgeIndexOfquadrant({band.grdientPoint().x - 30, 200}), 0);
}

TEST(TiltShiftGeometryModel, HitTestAndCursors)
{
    TiltShiftGeometryModel ellipse = firstLayout(false);
    ellipse.changeLinerState(false); // the corners 1 point inside, as every later update has them
    // The handle numbers are 1 for the centre, 2 and 3 for the side ends at 500 - 1 and 100 + 1, 4
    // and 5 for the top and bottom ends, 9 for the outer rim, 8 for the inner rim (points at cos
    // 0.6, sin 0.8), 7 for the horizontal axis, 6 for the vertical axis and 0 elsewhere.
    expectHits(ellipse, {{{305, 195}, 1, TiltShiftCursor::openHand},
                         {{101, 200}, 2, TiltShiftCursor::picture3},
                         {{499, 200}, 3, TiltShiftCursor::picture3},
                         {{300, 265}, 4, TiltShiftCursor::picture2},
                         {{300, 135}, 5, TiltShiftCursor::picture2},
                         {{300 + 300 * 0.6, 200 + 100 * 0.8}, 9, TiltShiftCursor::picture5},
                         {{300 - 200 * 0.6, 200 + 66.667 * 0.8}, 8, TiltShiftCursor::picture1},
                         {{50, 202}, 7, TiltShiftCursor::picture4},
                         {{302, 380}, 6, TiltShiftCursor::picture4},
                         {{50, 380}, 0, TiltShiftCursor::arrow}});

    // A small area: the side squares reach into the centre square, which wins.
    TiltShiftGeometryModel small;
    small.setBounds({600, 400});
    small.updateViews(Rect(290, 190, 20, 20), Rect(280, 180, 40, 40), false, 0);
    // 296 lies in both the centre square and the left side square, and the centre square wins. 289
    // lies only in the side square.
    EXPECT_EQ(small.judgeDownMode({296, 200}), 1);
    EXPECT_EQ(small.judgeDownMode({289, 200}), 2);

    TiltShiftGeometryModel band = firstLayout(true);
    // In band mode: 1 is the centre, 7 the centre line, 8 the inner line (near 266.667), 9 the
    // outer line (near 333.333), and 0 lies between the inner and outer lines.
    expectHits(band, {{{300, 205}, 1, TiltShiftCursor::openHand},
                      {{100, 205}, 7, TiltShiftCursor::picture4},
                      {{100, 270}, 8, TiltShiftCursor::picture2},
                      {{100, 330}, 9, TiltShiftCursor::picture2},
                      {{100, 300}, 0, TiltShiftCursor::arrow}});
    // Cursor pictures are named by their digit. The open hand has no picture.
    EXPECT_EQ(tiltShiftCursorPicture(TiltShiftCursor::picture4), "4");
    EXPECT_TRUE(tiltShiftCursorPicture(TiltShiftCursor::openHand).isEmpty());
}

TEST(TiltShiftGeometryModel, BandInnerLineStopsAtTenAndGoesOnAcrossTheCentre)
{
    TiltShiftGeometryModel band = firstLayout(true);
    // The upper inner line (66.67 above the centre) dragged down past the centre line.
    drag(band, {100, 266}, {{100, 216}, {100, 150}});
    // Moving 66 down from the line at 66.667 would leave less than 10, so the radius stops at 10
    // and the quadrant flips to below.
    EXPECT_FLOAT_EQ(band.innerRadius2(), 10);
    EXPECT_EQ(band.IndexOfquadrant(), 1);
    band.mouseDragged({100, 120});
    // The next 30-point step grows the radius from 10 to 40, not to the pointer's distance of 80,
    // so the drag works on movement. The inner frame becomes 80 tall.
    EXPECT_NEAR(band.innerRadius2(), 40, kTolerance);
    // The outer band keeps its proportion to the inner one.
    EXPECT_NEAR(band.outerRadius2() / band.innerRadius2(), 2, 1e-4);
    expectRect(band.innerView().frame, Rect(200, 160, 200, 80));
}

TEST(TiltShiftGeometryModel, BandOuterLineFollowsEveryStep)
{
    TiltShiftGeometryModel band = firstLayout(true);
    // Three steps of 10 move the outer line from 133.333 to 163.333, and its left end follows to y
    // 363.333.
    drag(band, {100, 333}, {{100, 343}, {100, 353}, {100, 363}});
    EXPECT_NEAR(band.outerRadius2(), 133.333 + 30, kTolerance);
    expectPoint(band.outlines().outerTopLeftPoint, {0, 363.333});
    // Below the inner line it stops at it.
    band.mouseDragged({100, 0});
    EXPECT_FLOAT_EQ(band.outerRadius2(), band.innerRadius2());
    // The next inner-line drag starts from where the outer line was left.
    drag(band, {100, 266.6}, {{100, 266.6}});
    EXPECT_FLOAT_EQ(band.outerRadius2(), band.innerRadius2());
}

TEST(TiltShiftGeometryModel, BandTurnTakesTheDirectionModuloHalfATurn)
{
    TiltShiftGeometryModel band = firstLayout(true);
    // The drag starts on the centre line right of the centre. The direction (100, 100) from (300,
    // 200) gives 45 degrees.
    drag(band, {500, 200}, {{400, 300}});
    EXPECT_NEAR(band.gradientAngle(), 45, 1e-3);
    // The pointer left of the centre (in the band's own coordinates) means the same line.
    band.mouseDragged({200, 100});
    EXPECT_NEAR(band.gradientAngle(), 45, 1e-3);
    // (-100, -100) gives 225, which is reduced by half a turn to 45. (-100, 100) gives 135, which
    // becomes -45, so the angle stays within a half turn.
    band.mouseDragged({200, 300});
    EXPECT_NEAR(band.gradientAngle(), -45, 1e-3);
}

TEST(TiltShiftGeometryModel, QuarterTurnsStayFinite)
{
    for (const float angle : {90.f, 270.f, -90.f}) {
        TiltShiftGeometryModel band = firstLayout(true);
        restoreTurned(band, angle);
        const TiltShiftOutlines& o = band.outlines();
        for (Point p : {o.centerLeftPoint, o.centerRightPoint, o.innerTopLeftPoint, o.innerBottomRightPoint,
                        o.outerTopRightPoint, o.outerBottomLeftPoint})
            EXPECT_TRUE(finite(p)) << angle;
        // Upright lines end on the bottom and top edges; their hit areas are beside them.
        EXPECT_NEAR(o.centerLeftPoint.y + o.centerRightPoint.y, 400, kTolerance);
        EXPECT_NEAR(o.centerLeftPoint.x, 300, kTolerance);
        // A point 5 beside the upright centre line still hits handle 7.
        EXPECT_EQ(band.judgeDownMode({305, 50}), 7) << angle;

        TiltShiftGeometryModel ellipse = firstLayout(false);
        restoreTurned(ellipse, angle);
        const TiltShiftOutlines& e = ellipse.outlines();
        for (Point p : {e.horLeftPoint, e.horRightPoint, e.verTopPoint, e.verBottomPoint})
            EXPECT_TRUE(finite(p)) << angle;
        // When turned, the horizontal axis runs upright through x 300 and the vertical axis lies
        // flat at y 200.
        EXPECT_NEAR(e.horLeftPoint.x, 300, kTolerance);
        EXPECT_NEAR(e.verTopPoint.y, 200, kTolerance);
    }
    // Parallel lines of slope 1 have no intersection, and neither does a segment whose two points
    // coincide.
    EXPECT_FALSE(CalculatePoints::intersection({0, 0}, {1, 1}, {0, 1}, {1, 2}));
    EXPECT_FALSE(CalculatePoints::intersection({3, 3}, {3, 3}, {0, 1}, {1, 2}));
}

TEST(TiltShiftGeometryModel, InnerRimStopsAtTenAndTheSameDragGrowsItAgain)
{
    TiltShiftGeometryModel ellipse = firstLayout(false);
    ellipse.changeLinerState(false);
    const Point rim{300 + 200 * 0.94, 200 + 66.667 * 0.342}; // on the inner ellipse, 20 degrees up
    ellipse.mouseDown(rim);
    ASSERT_EQ(ellipse.downMode(), 8);
    ASSERT_EQ(ellipse.IndexOfquadrant(), 1);
    ellipse.mouseDragged({rim.x - 200, rim.y});
    // Aspect 3: the half width 10 would make the height 3.3, so the height stops at 10 instead.
    EXPECT_FLOAT_EQ(ellipse.innerRadius2(), 10);
    // The half width is three times the height: 3 * 10 = 30. The quadrant flips to the opposite
    // one, 3.
    EXPECT_NEAR(ellipse.innerRadius1(), 30, 1e-3);
    EXPECT_EQ(ellipse.IndexOfquadrant(), 3);
    ellipse.mouseDragged({rim.x - 250, rim.y});
    // 50 more to the left grows the half width from 30 to 80. The outer rim keeps its ratio 300 /
    // 200 = 1.5, and the centre does not move.
    EXPECT_NEAR(ellipse.innerRadius1(), 80, 1e-3);
    EXPECT_NEAR(ellipse.outerRadius1() / ellipse.innerRadius1(), 1.5, 1e-4);
    expectPoint(ellipse.grdientPoint(), {300, 200});
}

TEST(TiltShiftGeometryModel, OuterRimNeverInsideTheInner)
{
    TiltShiftGeometryModel ellipse = firstLayout(false);
    ellipse.changeLinerState(false);
    const Point rim{300 + 300 * 0.94, 200 + 100 * 0.342};
    drag(ellipse, rim, {{rim.x - 40, rim.y}});
    ASSERT_EQ(ellipse.downMode(), 9);
    // The outer half width goes 300 - 40 = 260, and the height keeps the outer aspect of 3, giving
    // 260 / 3 = 86.667.
    EXPECT_NEAR(ellipse.outerRadius1(), 260, 1e-3);
    EXPECT_NEAR(ellipse.outerRadius2(), 86.667, 1e-3);
    ellipse.mouseDragged({rim.x - 400, rim.y});
    // Dragged far inside, the outer rim stops on the inner one in both radii and in its frame.
    EXPECT_FLOAT_EQ(ellipse.outerRadius1(), ellipse.innerRadius1());
    EXPECT_FLOAT_EQ(ellipse.outerRadius2(), ellipse.innerRadius2());
    expectRect(ellipse.outerView().frame, ellipse.innerView().frame);
}

TEST(TiltShiftGeometryModel, SideHandlesStretchAndTurn)
{
    TiltShiftGeometryModel ellipse = firstLayout(false);
    ellipse.changeLinerState(false);
    drag(ellipse, {499, 200}, {{519, 200}});
    // The side handle moves 20 outward, so the inner half width goes from 200 to 220 and the outer
    // one becomes 220 * 1.5 = 330. The angle stays 0.
    EXPECT_NEAR(ellipse.innerRadius1(), 220, 1e-3);
    EXPECT_NEAR(ellipse.outerRadius1(), 330, 1e-3);
    EXPECT_NEAR(ellipse.gradientAngle(), 0, 1e-3);
    drag(ellipse, {300, 135}, {{300, 400}}); // the bottom handle far up: at least 10, turned over
    // The handle crosses the centre, so the height stops at 10 and the area turns by half a turn,
    // to -180.
    EXPECT_FLOAT_EQ(ellipse.innerRadius2(), 10);
    EXPECT_NEAR(ellipse.gradientAngle(), 90 - 270, 1e-3);
}

TEST(TiltShiftGeometryModel, MoveKeepsTheGripAndTheCentreInside)
{
    TiltShiftGeometryModel ellipse = firstLayout(false);
    restoreTurned(ellipse, 30);
    const Point grip{303, 205};
    const Point local = ellipse.innerView().toLocal(grip);
    drag(ellipse, grip, {{350, 250}, {403, 105}});
    // The grip (3, 5) from the centre is kept in the turned area's own coordinates, so ending at
    // (403, 105) puts the centre at (400, 100) with the angle unchanged.
    expectPoint(ellipse.grdientPoint(), {400, 100});
    expectPoint(ellipse.innerView().toLocal({403, 105}), local);
    EXPECT_NEAR(ellipse.gradientAngle(), 30, 1e-4);

    ellipse.mouseDragged({2000, 150});
    // The centre is clamped to the editor: x stops at 600, while y follows the pointer less the
    // grip offset, 150 - 5 = 145. The outer frame moves with it.
    expectPoint(ellipse.grdientPoint(), {600, 145});
    expectPoint(ellipse.outerView().centre(), {600, 145});

    TiltShiftGeometryModel band = firstLayout(true);
    drag(band, {300, 200}, {{-500, -500}});
    // In band mode the centre is clamped to the corner when dragged past it.
    expectPoint(band.grdientPoint(), {0, 0});
}

TEST(TiltShiftGeometryModel, RestoreRoundTrip)
{
    TiltShiftGeometryModel ellipse = firstLayout(false);
    ellipse.changeLinerState(false);
    drag(ellipse, {50, 202}, {{300 + 100, 200 + 173.2}}); // the horizontal axis turned to 60 degrees
    drag(ellipse, {300, 200}, {{250, 220}});
    TiltShiftGeometryModel restored;
    restored.setBounds({600, 400});
    // Dragging the horizontal axis to (400, 373.2) gives a direction of 100 and 200 * sin 60 from
    // the centre, which is 60 degrees.
    restored.updateViews(ellipse.innerView().frame, ellipse.outerView().frame, false, ellipse.gradientAngle());
    // Repeated restores from the model's own frames must not drift.
    for (int i = 0; i < 5; ++i)
        restored.updateViews(restored.innerView().frame, restored.outerView().frame, false, restored.gradientAngle());
    expectRect(restored.innerView().frame, ellipse.innerView().frame);
    expectRect(restored.outerView().frame, ellipse.outerView().frame);
    expectPoint(restored.grdientPoint(), ellipse.grdientPoint());
    EXPECT_NEAR(restored.gradientAngle(), 60, 1e-2);
}

TEST(TiltShiftGeometryModel, EmptyEditorIgnoresDrags)
{
    TiltShiftGeometryModel model;
    model.upSizeForFirst();
    model.changeLinerState(false);
    // Without bounds, the first layout, the state change and the drag must still leave every value
    // finite.
    drag(model, {0, 0}, {{10, 10}});
    EXPECT_TRUE(std::isfinite(model.outerRadius1()));
    EXPECT_TRUE(finite(model.grdientPoint()));
}
