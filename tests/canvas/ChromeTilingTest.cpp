/*
 * Checks how chrome backgrounds are tiled: chrome::tileOrigins lays out tile origins over an area,
 * and SubWindowView paints its resource picture at such origins. The view tests put a small
 * picture into a ChromeResources folder, call awakeFromNib, then read pixels through paintView.
 * The views count y upward while paintView's image counts it downward, so the view's lowest row is
 * the image's last row.
 */
#include "ChromeFixture.h"

#include "canvas/ChromeTiling.h"
#include "canvas/SubWindowView.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using platform::Size;

TEST(ChromeTiling, RowsStartAtTheLowerLeftAndStopAtTheEdges)
{
    // Origins fill the bottom row first, then the next row up. A tile that starts inside the area
    // is kept even when cut, so a 100-wide area with 40-wide tiles has x at 0, 40 and 80. A
    // non-positive tile side or an empty area gives no origins.
    const struct {
        const char* name;
        Size area;
        Size tile;
        std::vector<Point> origins;
    } cases[] = {
        {"cut on both edges", {100, 50}, {40, 30}, {{0, 0}, {40, 0}, {80, 0}, {0, 30}, {40, 30}, {80, 30}}},
        {"exact fit", {80, 60}, {40, 30}, {{0, 0}, {40, 0}, {0, 30}, {40, 30}}},
        {"tile larger than the area", {10, 10}, {40, 30}, {{0, 0}}},
        {"zero-width tile", {100, 50}, {0, 30}, {}},
        {"zero-height tile", {100, 50}, {40, 0}, {}},
        {"negative tile", {100, 50}, {-4, 3}, {}},
        {"zero area", {0, 0}, {40, 30}, {}},
        {"zero-height area", {100, 0}, {40, 30}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<Point> origins = chrome::tileOrigins(c.area, c.tile);
        EXPECT_EQ(origins, c.origins) << c.name;
    }
}

TEST(SubWindowView, TilesItsPictureFromTheLowerLeftCorner)
{
    ChromeResources resources;
    // 2 x 2: top row red, green; bottom row blue, white.
    resources.put(QStringLiteral("/mainbgpro.png"), testsupport::cornerImage(2, 2));
    // A 5 x 3 view with 2 x 2 tiles has origins at x 0, 2, 4 and y 0, 2, so the upper row of tiles
    // has room for only one pixel row.
    SubWindowView background(Rect(0, 0, 5, 3));
    background.awakeFromNib();
    const QImage out = paintView(background);

    // y-down rows of the result: the second row of tiles is cut at the top, so only its bottom row
    // (blue, white) shows in row 0.
    const QColor red(Qt::red), green(Qt::green), blue(Qt::blue), white(Qt::white);
    const std::vector<std::vector<QColor>> expected = {
        {blue, white, blue, white, blue},
        {red, green, red, green, red},
        {blue, white, blue, white, blue},
    };
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(out.pixelColor(x, y), expected[y][x]) << x << "," << y;
    }
}

TEST(SubWindowView, ALargerPictureShowsItsLowerLeftPart)
{
    ChromeResources resources;
    resources.put(QStringLiteral("/mainbgpro.png"), testsupport::cornerImage(8, 8));
    SubWindowView background(Rect(0, 0, 3, 2));
    background.awakeFromNib();
    const QImage out = paintView(background);
    // Image row 1 is the view's bottom row, so it matches picture row 7, and image row 0 matches
    // picture row 6.
    EXPECT_EQ(out.pixelColor(0, 1), QColor(Qt::blue)); // the picture's bottom-left pixel
    EXPECT_EQ(out.pixelColor(1, 1), testsupport::cornerImage(8, 8).pixelColor(1, 7));
    EXPECT_EQ(out.pixelColor(2, 0), testsupport::cornerImage(8, 8).pixelColor(2, 6));
}

TEST(SubWindowView, AMissingPictureLeavesTheViewBlank)
{
    ChromeResources resources;
    SubWindowView background(Rect(0, 0, 4, 4));
    background.awakeFromNib();
    // With no file the picture stays null, and paintView's grey ground shows through.
    EXPECT_TRUE(background.ri().isNull());
    EXPECT_EQ(paintView(background).pixelColor(2, 2), QColor(40, 40, 40));
}
