/*
 * Table tests of CropGeometry, the arithmetic behind the crop rectangle. They cover hit-testing
 * handles, fixing an anchor on a press, resizing, moving or drawing on a drag, and growing small
 * rectangles on release. They also cover ratio choices, orientation swaps, and turning a carrier
 * rectangle into file pixels. The carrier's y grows upward and the file's grows downward, so
 * pixelRect flips y. Handles are 0 to 3 for corners, 4 to 7 for edges, 8 for the move spot and -1
 * for none.
 */
#include "GeometryPrint.h"

#include "canvas/CanvasLayout.h"
#include "canvas/CropGeometry.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace canvastest {
namespace {

// Landscape at ratio 1.5, placed at the origin so its coordinates are the carrier's own.
const Rect Carrier(0, 0, 600, 400);

// A ratio that keeps width / height at k.
CropGeometry::Ratio held(double k)
{
    return {true, k};
}
const CropGeometry::Ratio Free{false, 1};

TEST(CropGeometry, FindsTheHandleUnderThePointer)
{
    // Points are in the shape view's y-up coordinates. Handles are circles of radius 6 centred 6
    // points in from the sides, so (12, 6) lies on a rim and 12.1 lies off it. Edge centres use
    // the truncated size halved as an integer, so a width of 213.4 puts the top handle at x 106.
    // The move spot sits 20 points right of the middle and wins where it overlaps a handle.
    const struct {
        const char* name;
        Size view;
        Point point;
        int type;
    } cases[] = {
        {"lower-left corner", {212, 112}, {6, 6}, 0},
        {"upper-right corner", {212, 112}, {206, 106}, 1},
        {"lower-right corner", {212, 112}, {206, 6}, 2},
        {"upper-left corner", {212, 112}, {6, 106}, 3},
        {"left edge", {212, 112}, {6, 56}, 4},
        {"right edge", {212, 112}, {206, 56}, 5},
        {"bottom edge", {212, 112}, {106, 6}, 6},
        {"top edge", {212, 112}, {106, 106}, 7},
        {"the circle's rim counts", {212, 112}, {12, 6}, 0},
        {"just beyond the rim", {212, 112}, {12.1, 6}, -1},
        {"inside, away from every handle", {212, 112}, {60, 40}, -1},
        {"the move spot right of the centre", {212, 112}, {126, 56}, 8},
        {"on a view 20 high the corner is tried before the edge", {100, 20}, {6, 7}, 0},
        {"sizes are truncated and halved as integers", {213.4, 112}, {112, 106}, 7},
        {"no centre at the unrounded half", {213.4, 112}, {112.6, 106}, -1},
        {"the move spot overrides a handle it overlaps", {60, 20}, {52, 10}, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CropGeometry::handleAt(c.point, c.view), c.type) << c.name;
}

TEST(CropGeometry, APressFixesTheAnchorOrStartsANewRectangleInsideThePicture)
{
    const CropGeometry g(Carrier);
    const Rect r(100, 100, 200, 100);
    const Point before(1, 2);
    // For (100, 100, 200, 100), a handle press anchors the opposite corner or the middle of the
    // opposite edge. A press in the shape view on no resize handle keeps the old anchor. A press
    // outside starts at the press point; within the band under 6 points past the carrier it is
    // clamped onto the edge, and further out inside is false.
    const struct {
        const char* name;
        Point press;
        int handle;
        bool inShapeView;
        bool inside;
        Point anchor;
    } cases[] = {
        {"handle 0 holds the upper-right corner", {100, 100}, 0, true, true, {300, 200}},
        {"handle 1 holds the lower-left corner", {300, 200}, 1, true, true, {100, 100}},
        {"handle 2 holds the upper-left corner", {300, 100}, 2, true, true, {100, 200}},
        {"handle 3 holds the lower-right corner", {100, 200}, 3, true, true, {300, 100}},
        {"handle 4 holds the right edge's middle", {100, 150}, 4, true, true, {300, 150}},
        {"handle 5 holds the left edge's middle", {300, 150}, 5, true, true, {100, 150}},
        {"handle 6 holds the top edge's middle", {200, 100}, 6, true, true, {200, 200}},
        {"handle 7 holds the bottom edge's middle", {200, 200}, 7, true, true, {200, 100}},
        {"a press on the rectangle keeps the anchor", {200, 150}, -1, true, true, before},
        {"so does one on the move spot", {220, 150}, 8, true, true, before},
        {"a press off the rectangle starts there", {50, 350}, -1, false, true, {50, 350}},
        {"a new rectangle in the band beyond the picture starts on its edge", {-5, 405}, -1, false, true, {0, 400}},
        {"a press beyond the band does nothing", {-7, 50}, -1, false, false, before},
        {"the band ends before 6 points past the edge", {606, 50}, -1, false, false, before},
    };
    for (const auto& c : cases) {
        const CropGeometry::Press press = g.press(c.press, r, c.handle, c.inShapeView, before);
        EXPECT_EQ(press.inside, c.inside) << c.name;
        EXPECT_EQ(press.anchor, c.anchor) << c.name;
    }
}

TEST(CropGeometry, DragsResizeMoveAndDrawWithinThePicture)
{
    const CropGeometry g(Carrier);
    // For moves the Drag also carries deltaX, deltaY and a true flag. x moves by deltaX and y by
    // minus deltaY, and the rectangle is then clamped inside at its own size, whatever the ratio.
    // In the first case, anchor (100, 100) has room for 500 right and 300 up. Since 1.5 × 300 =
    // 450 fits, height limits and the result is 450 x 300. A held edge grows about the anchor's
    // line: from (100, 350) only 50 is free above, so the height is 100.
    const struct {
        const char* name;
        CropGeometry::Drag drag;
        Rect before;
        CropGeometry::Ratio ratio;
        Rect expected;
    } cases[] = {
        {"held corner limited by the height, then fitting the width",
         {1, {100, 100}, {700, 150}},
         Rect(100, 100, 50, 50),
         held(1.5),
         Rect(100, 100, 450, 300)},
        {"free corner clamps the pointer",
         {1, {100, 100}, {700, 150}},
         Rect(100, 100, 50, 50),
         Free,
         Rect(100, 100, 500, 50)},
        {"held right edge limited by the room above and below",
         {5, {100, 350}, {400, 10}},
         Rect(80, 340, 20, 20),
         held(1),
         Rect(100, 300, 100, 100)},
        {"held left edge keeps its right side",
         {4, {500, 200}, {-50, 10}},
         Rect(480, 190, 20, 20),
         held(2),
         Rect(0, 75, 500, 250)},
        {"held corner limited by the width alone",
         {1, {500, 100}, {700, 160}},
         Rect(500, 100, 20, 20),
         held(1),
         Rect(500, 100, 100, 100)},
        {"held top edge grows upward about the centre",
         {7, {300, 100}, {0, 450}},
         Rect(200, 100, 200, 100),
         held(1),
         Rect(150, 100, 300, 300)},
        {"held bottom edge limited by the room beside it",
         {6, {100, 300}, {0, 0}},
         Rect(50, 200, 100, 100),
         held(1),
         Rect(0, 100, 200, 200)},
        {"free bottom edge keeps the sides",
         {6, {100, 300}, {999, -20}},
         Rect(50, 200, 100, 100),
         Free,
         Rect(50, 0, 100, 300)},
        {"free right edge keeps the height",
         {5, {100, 150}, {640, -99}},
         Rect(100, 100, 200, 100),
         Free,
         Rect(100, 100, 500, 100)},
        {"free left edge passing the anchor",
         {4, {300, 150}, {350, 0}},
         Rect(100, 100, 200, 100),
         Free,
         Rect(300, 100, 50, 100)},
        {"a move is clamped on each event",
         {-1, {0, 0}, {0, 0}, 100, -300, true},
         Rect(350, 50, 200, 100),
         Free,
         Rect(400, 300, 200, 100)},
        {"a move stops at the lower-left corner",
         {-1, {0, 0}, {0, 0}, -50, 50, true},
         Rect(10, 10, 100, 100),
         held(1.5),
         Rect(0, 0, 100, 100)},
        {"the move spot moves too",
         {8, {0, 0}, {0, 0}, 5, 5, true},
         Rect(10, 10, 100, 100),
         Free,
         Rect(15, 5, 100, 100)},
        {"a new held rectangle, down and to the left",
         {-1, {300, 200}, {250, 150}},
         Rect(10, 10, 100, 100),
         held(2),
         Rect(200, 150, 100, 50)},
        {"a new free rectangle to a pointer beyond the picture",
         {-1, {300, 200}, {-40, 420}},
         Rect(10, 10, 100, 100),
         Free,
         Rect(0, 200, 300, 200)},
        {"a pointer level with the anchor extends leftward",
         {-1, {300, 200}, {300, 250}},
         Rect(10, 10, 100, 100),
         held(1),
         Rect(250, 200, 50, 50)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(nearRect(g.drag(c.drag, c.before, c.ratio), c.expected)) << c.name;
}

TEST(CropGeometry, AReleaseGrowsTooSmallRectanglesInsideThePicture)
{
    // With a held ratio, only a width under 20 makes the rectangle grow, and then its shorter side
    // becomes 20. At 16:9, width 15 becomes 35.6 x 20, while width 30 keeps height 16.875. A free
    // rectangle grows each side under 20 up to 20. A grown rectangle is pulled back to end on the
    // carrier's edge, so x 595 at width 20 becomes 580.
    const CropGeometry g(Carrier);
    const double wide = 16.0 / 9;
    const struct {
        const char* name;
        Rect r;
        CropGeometry::Ratio ratio;
        Rect expected;
    } cases[] = {
        {"held 16:9 of width 15", Rect(100, 100, 15, 8.4375), held(wide), Rect(100, 100, 20 * wide, 20)},
        {"held and pulled back from the right edge", Rect(590, 100, 5, 2.8), held(wide),
         Rect(600 - 20 * wide, 100, 20 * wide, 20)},
        {"held of width 30 stays lower than the minimum", Rect(100, 100, 30, 16.875), held(wide),
         Rect(100, 100, 30, 16.875)},
        {"held portrait pulled down from the top", Rect(100, 390, 10, 20), held(0.5), Rect(100, 360, 20, 40)},
        {"free, narrow, at the right edge", Rect(595, 100, 10, 50), Free, Rect(580, 100, 20, 50)},
        {"free, low, at the top", Rect(100, 398, 50, 5), Free, Rect(100, 380, 50, 20)},
        {"free, large enough", Rect(100, 100, 30, 30), Free, Rect(100, 100, 30, 30)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(nearRect(g.release(c.r, c.ratio), c.expected)) << c.name;
}

TEST(CropGeometry, OnlyAPositiveRatioCanBeHeld)
{
    // Held needs a value other than 1 and a positive dwh. Value 1 stays free even at 1.5, and a
    // NaN dwh fails.
    const struct {
        int ratioValue;
        double dwh;
        bool held;
    } cases[] = {
        {1, 1.5, false}, {0, 1.5, true}, {4, 4.0 / 3, true}, {5, 0, false}, {2, -1, false}, {3, std::nan(""), false},
    };
    for (const auto& c : cases) {
        const CropGeometry::Ratio r = CropGeometry::ratio(c.ratioValue, c.dwh);
        EXPECT_EQ(r.held, c.held) << c.ratioValue << " " << c.dwh;
        if (r.held) {
            EXPECT_EQ(r.k, c.dwh);
        }
    }
}

TEST(CropGeometry, RatioChoicesCentreTheirRectangleOnTheShorterSide)
{
    const CropGeometry g(Rect(10, 20, 600, 400));
    // Tags 0 and 1 take the whole carrier at its own 1.5, tag 0 held and tag 1 free. Tags 2 to 5
    // are centred and sized from the shorter side, 400, so 4:3 gives 320 x 240. Unknown tags give
    // the whole carrier with no value to store.
    const struct {
        int tag;
        Rect rect;
        double dwh;
        std::optional<int> ratioValue;
    } cases[] = {
        {0, Rect(10, 20, 600, 400), 1.5, 0},
        {1, Rect(10, 20, 600, 400), 1.5, 1},
        {2, Rect(160, 70, 300, 300), 1, 2},
        {3, Rect(160, 120, 300, 200), 1.5, 3},
        {4, Rect(150, 100, 320, 240), 4.0 / 3, 4},
        {5, Rect(150, 130, 320, 180), 16.0 / 9, 5},
        {6, Rect(10, 20, 600, 400), 1.5, std::nullopt},
        {-1, Rect(10, 20, 600, 400), 1.5, std::nullopt},
    };
    for (const auto& c : cases) {
        const CropGeometry::RatioChoice choice = g.ratioChoice(c.tag);
        EXPECT_TRUE(nearRect(choice.rect, c.rect)) << c.tag;
        EXPECT_DOUBLE_EQ(choice.dwh, c.dwh) << c.tag;
        EXPECT_EQ(choice.ratioValue, c.ratioValue) << c.tag;
    }
    // Here the shorter side is the width, 400, so 4:3 is again 320 x 240, centred at (200, 300).
    const CropGeometry portrait(Rect(0, 0, 400, 600));
    EXPECT_TRUE(nearRect(portrait.ratioChoice(4).rect, Rect(40, 180, 320, 240)));
}

TEST(CropGeometry, SwappingTheOrientationKeepsHeightAndCentreWhereItFits)
{
    const CropGeometry g(Carrier);
    // The ratio turns over while height and centre are kept, so 300 x 150 becomes 75 x 150 at x
    // 250 - 37.5. A rectangle that would not fit is scaled down to fit, keeping its vertical
    // centre: 100 x 300 turns to 900 x 300, and that becomes 600 x 200.
    const struct {
        const char* name;
        Rect r;
        Rect expected;
    } cases[] = {
        {"fits", Rect(100, 100, 300, 150), Rect(212.5, 100, 75, 150)},
        {"square", Rect(100, 100, 300, 300), Rect(100, 100, 300, 300)},
        {"too wide from the left edge", Rect(0, 50, 100, 300), Rect(0, 100, 600, 200)},
        {"past the right edge", Rect(500, 100, 100, 200), Rect(350, 137.5, 250, 125)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(nearRect(g.swapOrientation(c.r), c.expected)) << c.name;
}

TEST(CropGeometry, TheCutCountsFilePixelsFromTheTopAndIsClipped)
{
    // The scale is file pixels per carrier point, here 4000 / 800. Products are truncated, and y
    // counts from the file's top: 3000 - 50 × 5 - 100 × 5 = 2250. At 50.3 the y product 251.5
    // truncates to 251, giving 3000 - 251 - 250 = 2499. Cuts are clipped to the picture, and an
    // empty one is a null QRect.
    const QSize picture(4000, 3000);
    const double s = CropGeometry::pixelScale(4000, 800);
    ASSERT_EQ(s, 5);
    const struct {
        const char* name;
        Rect inCarrier;
        double scale;
        QRect expected;
    } cases[] = {
        {"whole numbers", Rect(100, 50, 200, 100), s, QRect(500, 2250, 1000, 500)},
        {"each product truncated", Rect(100.9, 50.3, 100.9, 50), s, QRect(504, 2499, 504, 250)},
        {"sticking out at the lower left", Rect(-10, -4, 30, 20), s, QRect(0, 2920, 100, 80)},
        {"no width", Rect(100, 50, 0.1, 100), s, QRect()},
        {"beyond the picture", Rect(900, 0, 10, 10), s, QRect()},
        {"a carrier with no width", Rect(100, 50, 200, 100), CropGeometry::pixelScale(4000, 0), QRect()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CropGeometry::pixelRect(c.inCarrier, c.scale, picture), c.expected) << c.name;
}

TEST(CropGeometry, TheCutOfTheLowerLeftQuarterIsTheFilesLowerLeftQuarter)
{
    // Quarters of distinct colours: the carrier's y grows upward, the file's downward.
    QImage file(40, 30, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&file);
        p.fillRect(0, 0, 20, 15, Qt::red);
        p.fillRect(20, 0, 20, 15, Qt::green);
        p.fillRect(0, 15, 20, 15, Qt::blue);
        p.fillRect(20, 15, 20, 15, Qt::white);
    }
    // 40 file pixels over 8 points gives 5, so each 4 x 3 quarter is 20 x 15, and carrier y 0, at
    // the bottom, reads file rows 15 to 29.
    const double s = CropGeometry::pixelScale(file.width(), 8);
    const struct {
        Rect inCarrier;
        QColor colour;
    } cases[] = {
        {Rect(0, 0, 4, 3), Qt::blue},
        {Rect(4, 0, 4, 3), Qt::white},
        {Rect(0, 3, 4, 3), Qt::red},
        {Rect(4, 3, 4, 3), Qt::green},
    };
    for (const auto& c : cases) {
        const QRect cut = CropGeometry::pixelRect(c.inCarrier, s, file.size());
        ASSERT_EQ(cut.size(), QSize(20, 15));
        const QImage part = file.copy(cut);
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x)
                ASSERT_EQ(part.pixelColor(x, y), c.colour) << x << "," << y;
        }
    }
}

TEST(CropGeometry, TheLabelGivesTruncatedFilePixelsAtTheTopLeft)
{
    // 504.5 truncates to 504, and 0.5 truncates to 0.
    EXPECT_EQ(CropGeometry::sizeLabel(Rect(3, 4, 100.9, 50), 5), QStringLiteral("504x250"));
    EXPECT_EQ(CropGeometry::sizeLabel(Rect(0, 0, 0.1, 0.1), 5), QStringLiteral("0x0"));
    // The label sits 5 points right of the left side, at the top edge, 160 + 100.
    EXPECT_EQ(CropGeometry::labelOrigin(Rect(108, 160, 200, 100)), Point(113, 260));
    const CropGeometry g(Rect(8, 110, 800, 600));
    // toCarrier subtracts the carrier's origin.
    EXPECT_EQ(g.toCarrier(Rect(108, 160, 200, 100)), Rect(100, 50, 200, 100));
}

TEST(CropGeometry, TheCursorFollowsTheHoverState)
{
    // The move spot gives no tag. Opposite handles share a tag ("5", "1", "3", "2"), whether or
    // not the button is down. Over the rectangle, the hand opens or closes with the button.
    const struct {
        const char* name;
        bool hidden;
        int handle;
        bool inShapeView;
        bool mouseDown;
        std::optional<QString> tag;
    } cases[] = {
        {"rectangle hidden", true, 2, true, false, QStringLiteral("arrow")},
        {"move spot", false, 8, true, false, std::nullopt},
        {"handle 0", false, 0, true, false, QStringLiteral("5")},
        {"handle 1", false, 1, true, false, QStringLiteral("5")},
        {"handle 2", false, 2, true, false, QStringLiteral("1")},
        {"handle 3", false, 3, true, false, QStringLiteral("1")},
        {"handle 4", false, 4, true, false, QStringLiteral("3")},
        {"handle 5", false, 5, true, false, QStringLiteral("3")},
        {"handle 6", false, 6, true, false, QStringLiteral("2")},
        {"handle 7", false, 7, true, true, QStringLiteral("2")},
        {"over the rectangle", false, -1, true, false, QStringLiteral("openHand")},
        {"holding the rectangle", false, -1, true, true, QStringLiteral("closedHand")},
        {"off the rectangle", false, -1, false, false, QStringLiteral("arrow")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CropGeometry::cursorTag(c.hidden, c.handle, c.inShapeView, c.mouseDown), c.tag) << c.name;
}

TEST(CropGeometry, TheEntryRectangleFitsTheCropModeCarrier)
{
    // A 200 x 150 picture shown at its size; the crop bar (50 points) lifts the carrier by 25.
    const Rect withoutBar(270, 200, 200, 150);
    const Rect inCropMode(270, 225, 200, 150);
    const CropGeometry g(inCropMode);
    const double s = CropGeometry::pixelScale(200, inCropMode.size.width);

    // The load's default, made without the bar, would reach 25 points below the picture.
    const QRect stale = CropGeometry::pixelRect(g.toCarrier(defaultCropRect(withoutBar)), s, QSize(200, 150));
    // The lower 25 rows fall outside the picture and are clipped, leaving 125.
    EXPECT_EQ(stale.size(), QSize(200, 125));

    // With nothing confirmed, this small carrier's entry is the whole carrier, so the cut is the
    // whole file.
    const Rect entry = g.entryRect(std::nullopt);
    EXPECT_EQ(entry, inCropMode);
    EXPECT_EQ(CropGeometry::sizeLabel(entry, s), QStringLiteral("200x150"));
    EXPECT_EQ(CropGeometry::pixelRect(g.toCarrier(entry), s, QSize(200, 150)), QRect(0, 0, 200, 150));

    // The large carrier's default is inset by 70 on each side. A given rectangle is clipped to the
    // carrier, as 732 - 600 by 598 - 500 shows. One wholly outside falls back to the default.
    const CropGeometry large(Rect(8, 54, 724, 544));
    EXPECT_EQ(large.entryRect(std::nullopt), Rect(78, 124, 584, 404));
    EXPECT_EQ(large.entryRect(Rect(100, 100, 300, 200)), Rect(100, 100, 300, 200));
    EXPECT_EQ(large.entryRect(Rect(600, 500, 300, 200)), Rect(600, 500, 132, 98));
    EXPECT_EQ(large.entryRect(Rect(900, 900, 30, 30)), Rect(78, 124, 584, 404));
}

TEST(CropGeometry, TextObjectsKeepTheirCentresFractionOfThePicture)
{
    // A centre keeps its fraction of the size: (100, 450) in 800 x 600 is 0.125 and 0.75, which
    // gives (75, 225) in 600 x 300. A zero old size leaves it unchanged.
    EXPECT_EQ(CropGeometry::textObjectCentre({400, 300}, {800, 600}, {400, 300}), Point(200, 150));
    EXPECT_EQ(CropGeometry::textObjectCentre({100, 450}, {800, 600}, {600, 300}), Point(75, 225));
    EXPECT_EQ(CropGeometry::textObjectCentre({10, 10}, {0, 0}, {600, 300}), Point(10, 10));
}

TEST(CropGeometry, TheOutputSizeFollowsTheTurn)
{
    const QSize picture(3000, 2000);
    EXPECT_EQ(CropGeometry::outputSize(picture, 0), picture);
    EXPECT_EQ(CropGeometry::outputSize(picture, 180), picture);
    EXPECT_EQ(CropGeometry::outputSize(picture, 90), QSize(2000, 3000));
    EXPECT_EQ(CropGeometry::outputSize(picture, 270), QSize(2000, 3000));
    // Turns other than 0, 90, 180 and 270 give no size, even 360 and -90.
    for (const int odd : {45, -90, 360})
        EXPECT_EQ(CropGeometry::outputSize(picture, odd), std::nullopt) << odd;
}

TEST(CropGeometry, MenuPositionsStandForTheirRatioValues)
{
    // Positions 2 to 6 stand for values 1 to 5, and positions 1 and 7 for no value.
    const std::optional<int> expected[] = {0, std::nullopt, 1, 2, 3, 4, 5, std::nullopt};
    for (int position = 0; position < 8; ++position)
        EXPECT_EQ(CropGeometry::ratioValueAtPosition(position), expected[position]) << position;
    EXPECT_EQ(CropGeometry::ratioValueAtPosition(-1), std::nullopt);
}

} // namespace
} // namespace canvastest
