/*
 * Checks Graphics drawing extensions by painting into a BitmapContext and sampling its snapshot.
 * The tests cover mitre limits on strokes, gradients with repeated stop locations, two-circle
 * radial gradients with and without extended ends, and resetTransform. at flips y so a test can
 * name pixels in the y-up coordinates Graphics draws in; rect builds a rectangular QPainterPath to
 * fill.
 */
#include "platform/io/BitmapContext.h"
#include "platform/ui/Graphics.h"

#include <QPainterPath>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The colour at (x, y) counted y up.
QColor at(const QImage& image, int x, int yUp)
{
    // QImage row 0 is the top, so y-up row yUp is image row height - 1 - yUp.
    return QColor::fromRgba(image.pixel(x, image.height() - 1 - yUp));
}

QPainterPath rect(double x, double y, double w, double h)
{
    QPainterPath p;
    p.addRect(x, y, w, h);
    return p;
}

} // namespace

TEST(GraphicsExtensions, MiterLimitDecidesBetweenAPointAndABevel)
{
    // A sharp 20-degree corner pointing right: its mitre reaches ~5.8 widths beyond the corner.
    QPainterPath wedge;
    wedge.moveTo(10, 40);
    wedge.lineTo(60, 31.2);
    wedge.lineTo(10, 22.4);
    // With limit 10 the mitre of about 5.8 widths is drawn and reaches x 68. With limit 2 the
    // corner is bevelled and x 68 stays empty. x 56 lies inside the stroke either way.
    for (const auto& [limit, tipShows] : {std::pair{10.0, true}, std::pair{2.0, false}}) {
        auto c = BitmapContext::create(120, 60);
        c->graphics().strokePath(wedge, Qt::black, 4, Qt::FlatCap, Qt::SvgMiterJoin, limit);
        const QImage shot = c->snapshot();
        EXPECT_EQ(at(shot, 68, 31).alpha() > 128, tipShows) << limit;
        EXPECT_GT(at(shot, 56, 31).alpha(), 200) << limit;
    }
}

TEST(GraphicsExtensions, EqualStopsKeepBothColours)
{
    // Red before the location and green after it, nothing lost to the stop that came second.
    auto c = BitmapContext::create(100, 10);
    // The two stops at 0.5 mean red blends to blue up to x 50, and green holds from there on.
    c->graphics().fillLinearGradient(rect(0, 0, 100, 10), {0, 0}, {100, 0},
                                     {{0, Qt::red}, {0.5, Qt::blue}, {0.5, Qt::green}, {1, Qt::green}});
    const QImage shot = c->snapshot();
    EXPECT_GT(at(shot, 45, 5).blue(), 200);
    EXPECT_GT(at(shot, 55, 5).green(), 250);
    // No blue at x 55 shows nothing blends across the repeated location.
    EXPECT_EQ(at(shot, 55, 5).blue(), 0);
}

TEST(GraphicsExtensions, TwoCircleRadialGradientsWithAndWithoutExtendedEnds)
{
    for (bool extend : {true, false}) {
        auto c = BitmapContext::create(200, 100);
        // Both circles share the centre (100, 50), with radii 0 and 40, so x 138 is near the end
        // colour. Past radius 40, x 180 is solid blue when the ends extend and transparent when
        // they do not.
        c->graphics().fillRadialGradient(rect(0, 0, 200, 100), {100, 50}, 0, {100, 50}, 40,
                                         {{0, Qt::red}, {1, Qt::blue}}, extend);
        const QImage shot = c->snapshot();
        EXPECT_GT(at(shot, 100, 50).red(), 240) << extend;
        EXPECT_GT(at(shot, 138, 50).blue(), 200) << extend;
        if (extend)
            EXPECT_EQ(at(shot, 180, 50), QColor(Qt::blue));
        else
            EXPECT_EQ(at(shot, 180, 50).alpha(), 0);
    }
    // A start point outside the end disc: the cone between them is painted, the rest is not.
    auto c = BitmapContext::create(200, 100);
    c->graphics().fillRadialGradient(rect(0, 0, 200, 100), {20, 50}, 0, {140, 50}, 30, {{0, Qt::red}, {1, Qt::blue}},
                                     false);
    const QImage shot = c->snapshot();
    EXPECT_GT(at(shot, 60, 50).alpha(), 200);
    // (60, 90) lies outside the cone joining the start point to the end disc, so it stays
    // unpainted.
    EXPECT_EQ(at(shot, 60, 90).alpha(), 0);
    // The end disc spans x 110 to 170, so x 190 lies beyond it and stays unpainted without
    // extended ends.
    EXPECT_EQ(at(shot, 190, 50).alpha(), 0);
}

TEST(GraphicsExtensions, ResetTransformReturnsToThePixelGridAndKeepsTheClip)
{
    auto c = BitmapContext::create(100, 100);
    Graphics& g = c->graphics();
    g.translate(30, 30);
    g.scale(2, 2);
    // The clip is set under the scale and translation, so it covers device pixels 30 to 50 and
    // survives resetTransform.
    g.clipToRect(Rect(0, 0, 10, 10)); // pixels 30..50
    g.resetTransform();
    // After the reset this fill is in pixel units, and only the clipped square takes it.
    g.fillRect(Rect(0, 0, 100, 100), Qt::red);
    const QImage shot = c->snapshot();
    EXPECT_EQ(at(shot, 40, 40), QColor(Qt::red));
    EXPECT_EQ(at(shot, 20, 40).alpha(), 0);
    EXPECT_EQ(at(shot, 60, 40).alpha(), 0);
}
