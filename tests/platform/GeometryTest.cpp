/*
 * Checks the rectangle and point helpers in platform. Containment is half-open: the minimum edges
 * are inside and the maximum edges are outside. A rectangle with a negative size is standardised
 * first. Strings take the form {{x, y}, {w, h}}; a missing size reads as zero, and text that does
 * not parse gives an empty Rect.
 */
#include "platform/Geometry.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Geometry, PointInRectIsHalfOpen)
{
    const Rect r(10, 20, 30, 40);
    struct Case {
        Point p;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, true}, {{39.99, 59.99}, true}, {{40, 30}, false}, {{20, 60}, false}, {{9.99, 30}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pointInRect(c.p, r), c.inside) << c.p.x << "," << c.p.y;
    // Rect(10, 10, -10, -10) standardises to origin (0, 0) with size 10, which holds (5, 5).
    EXPECT_TRUE(pointInRect({5, 5}, Rect(10, 10, -10, -10))) << "negative sizes are standardised";
}

TEST(Geometry, RectangleStringsRoundTrip)
{
    EXPECT_EQ(stringFromRect(Rect(1, 2.5, 300, -4)), "{{1, 2.5}, {300, -4}}");
    EXPECT_EQ(rectFromString("{{1, 2.5}, {300, -4}}"), Rect(1, 2.5, 300, -4));
    EXPECT_EQ(rectFromString("{{7, 8}}"), Rect(7, 8, 0, 0));
    EXPECT_EQ(rectFromString("garbage"), Rect());
    EXPECT_EQ(pointFromString(stringFromPoint({-3, 1e-3})), (Point{-3, 1e-3}));
}

TEST(Geometry, UnionIntersectionAndInset)
{
    const Rect a(0, 0, 10, 10), b(5, 5, 10, 10);
    EXPECT_EQ(rectIntersection(a, b), Rect(5, 5, 5, 5));
    EXPECT_EQ(rectUnion(a, b), Rect(0, 0, 15, 15));
    EXPECT_TRUE(rectIntersection(a, Rect(10, 0, 5, 5)).isEmpty()) << "touching edges do not intersect";
    // Insetting 2 and 3 takes twice each amount off the size: 10 - 4 = 6 and 10 - 6 = 4.
    EXPECT_EQ(insetRect(a, 2, 3), Rect(2, 3, 6, 4));
    // integralRect grows outward to whole pixels: the span 0.5 to 1.5 becomes 0 to 2.
    EXPECT_EQ(integralRect(Rect(0.5, 0.5, 1, 1)), Rect(0, 0, 2, 2));
}
