#include "canvas/ObjectGeometry.h"
#include "canvas/ShapeView.h"
#include "platform/ui/Graphics.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

using platform::Point;
using platform::Rect;
using platform::Size;
namespace geo = objectgeometry;

TEST(ObjectGeometry, AngleOfEveryDirection)
{
    const struct {
        Point to;
        float degrees;
    } cases[] = {{{1, 0}, 0},     {{1, 1}, 45},   {{0, 1}, 90},   {{-1, 1}, 135}, {{-1, 0}, 180},
                 {{-1, -1}, 225}, {{0, -1}, 270}, {{1, -1}, 315}, {{0, 0}, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        EXPECT_NEAR(geo::angle({0, 0}, c.to), c.degrees, 1e-4);
        // Measured from anywhere, in [0, 360).
        const float moved = geo::angle({7, -3}, {7 + 2 * c.to.x, -3 + 2 * c.to.y});
        EXPECT_NEAR(moved, c.degrees, 1e-4);
        EXPECT_GE(moved, 0);
        EXPECT_LT(moved, 360);
    }
}

TEST(ObjectGeometry, PressCountKeepsADoubleClickOnlyInsideTheOutline)
{
    const struct {
        int numCount, clickCount;
        bool selected, inside;
        int expectedCount, indicator;
    } cases[] = {
        {1, 1, false, false, 1, 1}, // a single click
        {1, 2, false, false, 2, 2}, // a double click that finds nothing selected
        {1, 2, true, true, 1, 2},   // a double click on the selected object: kept, panel opens
        {2, 1, false, true, 2, 2},  // the next single click deep inside the outline keeps the count
        {2, 1, false, false, 1, 1}, // outside it starts over
        {2, 2, false, false, 2, 2}, {1, 3, false, false, 2, 2}, // three clicks count as two
        {2, 1, true, true, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.numCount << " " << c.clickCount << " " << c.selected << c.inside);
        const geo::PressCount r = geo::pressCount(c.numCount, c.clickCount, c.selected, c.inside);
        EXPECT_EQ(r.numCount, c.expectedCount);
        EXPECT_EQ(r.indicator, c.indicator);
    }
}

TEST(ObjectGeometry, HandleSquares)
{
    // A 200 x 160 outline: handles 0 (40, 40), 2 (160, 40), 5 (40, 120), 6 (100, 120), 7 (160, 120).
    const Size outline{200, 160};
    const struct {
        Point p;
        int handle;
    } cases[] = {
        {{40, 40}, 0},    {{26, 26}, 0},
        {{54, 40}, -1},   {{40, 54}, -1}, // left and bottom edges in
        {{160, 40}, 2},   {{40, 120}, 5},
        {{100, 120}, 6},  {{160, 120}, 7},
        {{175, 120}, -1}, {{160, 135}, -1}, // the icons' outer strips are no handle
        {{100, 80}, -1},  {{40 + (200 - 80) / 2.0, 40}, -1},
        {{160, 80}, -1}, // inactive handles
    };
    for (const auto& c : cases)
        EXPECT_EQ(geo::handleAt(c.p, outline), c.handle) << c.p.x << "," << c.p.y;
    // On an object 55 wide the squares of 5, 6 and 7 overlap: the higher index wins.
    const Size narrow{135, 160};
    EXPECT_EQ(geo::handleAt({53.7, 120}, narrow), 6);
    EXPECT_EQ(geo::handleAt({81.2, 120}, narrow), 7);
}

TEST(ObjectGeometry, APressNearTheSelectedObjectKeepsIt)
{
    const Size object{120, 80};
    EXPECT_TRUE(geo::keepsObject({60, 40}, object));
    EXPECT_TRUE(geo::keepsObject({120, 80}, object)); // outside, on handle 7's square
    EXPECT_TRUE(geo::keepsObject({60, 93}, object));  // handle 6
    EXPECT_TRUE(geo::keepsObject({-13, -13}, object));
    EXPECT_FALSE(geo::keepsObject({60, -13}, object)); // below the middle: no active handle
    EXPECT_FALSE(geo::keepsObject({-20, 40}, object));
}

TEST(ObjectGeometry, HandleSevenScalesAboutTheTextCentreWithinItsLimits)
{
    // A 225 x 105 view: text rectangle (15, 20, 200, 80), aspect 2.5, centre (115, 60).
    const Size view{225, 105};
    EXPECT_EQ(geo::scaledTextRect(view, 10, 15), Rect(5, 16, 220, 88));
    const struct {
        double dx;
        float minH;
        Size size;
    } clamped[] = {
        {-100, 15, {37.5, 15}},  // width 30 gives 12 high, below one line: the line wins
        {-100, 45, {112.5, 45}}, // three lines
        {-90, 5, {30, 12}},      // the width limit alone
        {-70, 45, {112.5, 45}},  // wide enough, too low
    };
    for (const auto& c : clamped) {
        SCOPED_TRACE(c.dx);
        const Rect r = geo::scaledTextRect(view, c.dx, c.minH);
        EXPECT_NEAR(r.size.width, c.size.width, 1e-4);
        EXPECT_NEAR(r.size.height, c.size.height, 1e-4);
        EXPECT_NEAR(r.midX(), 115, 1e-4);
        EXPECT_NEAR(r.midY(), 60, 1e-4);
    }
}

TEST(ObjectGeometry, HandleSixStretchesTheHeightOnly)
{
    const Size view{225, 105};
    EXPECT_EQ(geo::stretchedTextRect(view, 5, 45), Rect(15, 15, 200, 90));
    // Three lines: never below 45 high, so the view stays at least 70.
    const Rect low = geo::stretchedTextRect(view, -30, 45);
    EXPECT_EQ(low, Rect(15, 60 - 22.5, 200, 45));
    EXPECT_EQ(low.size.height + geo::TextMargins, 70);
}

TEST(ShapeView, AntsMarchOnePointPerRedrawAndIgnoreRepaints)
{
    const struct {
        double d;
        int s;
        bool painted;
    } cases[] = {{0, 0, true}, {4.5, 0, true}, {5, 0, false}, {9.9, 0, false}, {10, 0, true},  {0, 1, false},
                 {1, 1, true}, {5.5, 1, true}, {6, 1, false}, {0, 9, true},    {3.9, 9, true}, {4, 9, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ShapeView::antPainted(c.d, c.s), c.painted) << c.d << " at " << c.s;

    ShapeView outline(Rect(0, 0, 160, 120));
    outline.awakeFromNib();
    QImage target(200, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&target);
    platform::Graphics g(painter, 200);
    outline.paintTree(g);
    outline.paintTree(g); // a repaint reuses the drawing
    EXPECT_EQ(outline.i(), 1);
    // Ten redraws make one cycle; the counter wraps at 100 and the phase goes on unbroken.
    bool phase = outline.change();
    for (int k = 1; k < 100; ++k) {
        outline.setNeedsDisplay();
        outline.paintTree(g);
    }
    EXPECT_EQ(outline.i(), 100);
    EXPECT_EQ(outline.change(), !phase); // toggled at i 5, 10, ... 95: 19 times after the first
    outline.setNeedsDisplay();
    outline.paintTree(g);
    EXPECT_EQ(outline.i(), 1);
    EXPECT_EQ(outline.change(), phase);
}

} // namespace
