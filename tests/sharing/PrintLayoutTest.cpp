/*
 * Tests printLayout, which picks one scale for a picture on a page and cuts the picture into
 * page-sized strips. In portrait the picture is fitted to the page width and cut into bands of
 * rows; in landscape it is fitted to the page height and cut into bands of columns. The table test
 * traces worked sizes through both orientations. It walks the strips to check that they tile the
 * picture from the corner without gap or overlap and that each fits the paper. The second test
 * covers empty input.
 */
#include "sharing/PrintLayout.h"

#include <gtest/gtest.h>

namespace {

// An A4 page in points, as the printer reports it turned for each orientation.
const QRectF PortraitA4(0, 0, 595, 842);
const QRectF LandscapeA4(0, 0, 842, 595);

TEST(PrintLayout, Table)
{
    struct Case {
        const char* why;
        QSize image;
        QRectF page;
        QPageLayout::Orientation orientation;
        double scale;
        int pages;
    };
    // For 1000x3000 in portrait the scale is 595/1000 = 0.595, so a page holds 842/0.595 ≈ 1415
    // rows and 3000 rows need three pages. The 6000x4000 landscape case scales by 595/4000, making
    // the picture 892.5 points wide, over 842, hence two pages. A one-pixel-wide picture scales by
    // 595, so each row is 595 points tall, one row fits per page, and five rows take five pages.
    const Case cases[] = {
        {"tall picture, portrait: fitted to the width, runs on",
         {1000, 3000},
         PortraitA4,
         QPageLayout::Portrait,
         0.595,
         3},
        {"wide picture, landscape: fitted to the height, runs on",
         {3000, 1000},
         LandscapeA4,
         QPageLayout::Landscape,
         0.595,
         3},
        {"a photo on one portrait page", {6000, 4000}, PortraitA4, QPageLayout::Portrait, 595.0 / 6000, 1},
        {"a 3:2 photo fitted to the landscape height is wider than A4",
         {6000, 4000},
         LandscapeA4,
         QPageLayout::Landscape,
         595.0 / 4000,
         2},
        {"a small picture is enlarged", {100, 50}, PortraitA4, QPageLayout::Portrait, 5.95, 1},
        {"exactly one page of rows", {595, 842}, PortraitA4, QPageLayout::Portrait, 1.0, 1},
        {"one row more", {595, 843}, PortraitA4, QPageLayout::Portrait, 1.0, 2},
        {"a picture one pixel wide", {1, 5}, PortraitA4, QPageLayout::Portrait, 595.0, 5},
    };
    for (const Case& c : cases) {
        const PrintLayout layout = printLayout(c.image, c.page, c.orientation);
        EXPECT_NEAR(layout.scale, c.scale, 1e-9) << c.why;
        ASSERT_EQ(int(layout.pages.size()), c.pages) << c.why;
        // Whole rows (columns) from the top-left corner, each printed once, every page within the paper.
        const bool portrait = c.orientation == QPageLayout::Portrait;
        int next = 0;
        for (const QRect& part : layout.pages) {
            // next is where the previous strip ended, so every strip must start exactly there.
            EXPECT_EQ(portrait ? part.top() : part.left(), next) << c.why;
            EXPECT_EQ(portrait ? part.left() : part.top(), 0) << c.why;
            EXPECT_EQ(portrait ? part.width() : part.height(), portrait ? c.image.width() : c.image.height()) << c.why;
            EXPECT_LE(part.width() * layout.scale, c.page.width() + 1e-6) << c.why;
            EXPECT_LE(part.height() * layout.scale, c.page.height() + 1e-6) << c.why;
            next += portrait ? part.height() : part.width();
        }
        // The strips together must reach the picture's full height (or width), so no rows are
        // dropped.
        EXPECT_EQ(next, portrait ? c.image.height() : c.image.width()) << c.why;
    }
}

TEST(PrintLayout, NothingToLayOut)
{
    EXPECT_TRUE(printLayout({}, PortraitA4, QPageLayout::Portrait).pages.empty());
    // An empty image or a zero-size page yields no pages.
    EXPECT_TRUE(printLayout({10, 10}, QRectF(), QPageLayout::Portrait).pages.empty());
}

} // namespace
