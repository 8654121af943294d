#include "render/TiltShiftMask.h"
#include "render/TiltShiftFrame.h"
#include "render/TiltShiftGeometryModel.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

const QRgb kRed = qRgb(255, 0, 0);  // the sharp picture
const QRgb kBlue = qRgb(0, 0, 255); // the blurred picture

QImage solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TiltShiftGeometryModel model(bool liner, platform::Size size = {600, 400})
{
    TiltShiftGeometryModel m;
    m.setBounds(size);
    m.setIsLiner(liner);
    m.upSizeForFirst();
    m.changeLinerState(liner);
    return m;
}

// Pixel at y-up point p of a picture of the editor's height h, scaled by `scale`.
QRgb at(const QImage& image, Point p, double h = 400, double scale = 1)
{
    return image.pixel(int(p.x * scale), int((h - p.y) * scale));
}

// Mask values strictly between sharp and blurred.
int softPixels(const QImage& mask)
{
    int count = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            count += mask.constScanLine(y)[x] > 8 && mask.constScanLine(y)[x] < 247;
    return count;
}

} // namespace

TEST(TiltShiftMask, DefaultEllipseSharpInTheMiddleBlurredInTheCorners)
{
    const TiltShiftGeometryModel geometry = model(false);
    const QImage mask = tiltShiftMask(geometry);
    ASSERT_EQ(mask.size(), QSize(600, 400));
    EXPECT_EQ(mask.format(), QImage::Format_Grayscale8);
    const QImage out = tiltShiftComposition(solid(600, 400, kRed), solid(600, 400, kBlue), mask);
    EXPECT_EQ(at(out, {300, 200}), kRed);
    EXPECT_EQ(at(out, {450, 210}), kRed);
    for (Point corner : {Point{0, 1}, Point{599, 1}, Point{0, 400}, Point{599, 400}})
        EXPECT_EQ(at(out, corner), kBlue);
    // Between the ellipses the picture passes from one to the other along the long axis.
    const QRgb ring = at(out, {300 + 250, 200});
    EXPECT_GT(qRed(ring), 20);
    EXPECT_GT(qBlue(ring), 20);
    // A tile kept by the caller gives the same mask.
    EXPECT_EQ(tiltShiftMask(geometry, tiltShiftRadialTile(geometry.innerView().size(), geometry.outerView().size())),
              mask);
}

// The mask is drawn with y up: an area high in the editor is sharp in the top rows of the picture.
TEST(TiltShiftMask, AreaInTheUpperThirdIsSharpInTheUpperRows)
{
    for (const bool liner : {false, true}) {
        TiltShiftGeometryModel geometry = model(liner);
        geometry.mouseDown({300, 200});
        geometry.mouseDragged({300, 330});
        const QImage out = tiltShiftComposition(solid(600, 400, kRed), solid(600, 400, kBlue), tiltShiftMask(geometry));
        EXPECT_EQ(out.pixel(300, 70), kRed) << liner;
        EXPECT_EQ(out.pixel(300, 330), kBlue) << liner;
    }
}

TEST(TiltShiftMask, BandTransitionsOnlyWhenNotNearlyUpright)
{
    TiltShiftGeometryModel flat = model(true);
    const QImage flatMask = tiltShiftMask(flat);
    EXPECT_EQ(flatMask.pixel(300, 200), qRgb(0, 0, 0));
    EXPECT_EQ(flatMask.pixel(300, 20), qRgb(255, 255, 255));
    EXPECT_NEAR(qGray(flatMask.pixel(300, 100)), 128, 20); // halfway between inner and outer line
    EXPECT_GT(softPixels(flatMask), 600 * 100);

    for (const float angle : {89.5f, 90.f, 270.f}) {
        TiltShiftGeometryModel upright = model(true);
        TiltShiftFrame inner = upright.innerView(), outer = upright.outerView();
        inner.setCenterRotation(angle);
        outer.setCenterRotation(angle);
        upright.updateViews(inner.frame, outer.frame, true, angle);
        const QImage mask = tiltShiftMask(upright);
        EXPECT_EQ(mask.pixel(300, 200), qRgb(0, 0, 0)) << angle;
        EXPECT_EQ(mask.pixel(300 + 60, 50), qRgb(0, 0, 0)) << angle;
        EXPECT_EQ(mask.pixel(300 + 75, 200), qRgb(255, 255, 255)) << angle;
        EXPECT_LE(softPixels(mask), 2 * 400) << angle; // antialiased edges only
    }
}

// Through the quarter turn, where the line ends run off to the far ends of the edges and back, the
// geometry stays finite and the middle of the band stays sharp.
TEST(TiltShiftMask, BandSweptThroughTheQuarterTurn)
{
    for (float angle = 88; angle <= 92; angle += 0.25f) {
        TiltShiftGeometryModel band = model(true, {300, 200});
        band.mouseDown({250, 100});
        band.mouseDragged(
            {150 + 100 * std::cos(angle * 3.1415926 / 180), 100 + 100 * std::sin(angle * 3.1415926 / 180)});
        const TiltShiftOutlines& o = band.outlines();
        for (Point p : {o.centerLeftPoint, o.centerRightPoint, o.innerTopLeftPoint, o.outerBottomRightPoint})
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << angle;
        const QImage mask = tiltShiftMask(band);
        EXPECT_EQ(mask.pixel(150, 100), qRgb(0, 0, 0)) << angle;
        EXPECT_EQ(mask.pixel(150, 10), qRgb(0, 0, 0)) << angle;
        EXPECT_EQ(mask.pixel(5, 100), qRgb(255, 255, 255)) << angle;
    }
}

TEST(TiltShiftMask, OuterRimOnTheInnerGivesAHardEdge)
{
    TiltShiftGeometryModel geometry = model(false);
    geometry.updateViews(geometry.innerView().frame, geometry.innerView().frame, false, 0);
    const QImage tile = tiltShiftRadialTile(geometry.innerView().size(), geometry.outerView().size());
    ASSERT_FALSE(tile.isNull());
    const QImage mask = tiltShiftMask(geometry, tile);
    EXPECT_EQ(mask.pixel(300, 200), qRgb(0, 0, 0));
    EXPECT_EQ(mask.pixel(300 + 205, 200), qRgb(255, 255, 255));
    EXPECT_LE(softPixels(mask), 4 * 400);
}

TEST(TiltShiftMask, CompositionSizesAndBlend)
{
    const TiltShiftGeometryModel geometry = model(false);
    const QImage mask = tiltShiftMask(geometry);

    // No blurred picture: the editor's size, the sharp picture stretched and left as it is.
    const QImage alone = tiltShiftComposition(solid(60, 40, kRed), QImage(), mask);
    EXPECT_EQ(alone.size(), QSize(600, 400));
    EXPECT_EQ(alone.pixel(10, 10), kRed);

    // Pictures at twice the size take the mask stretched: the sharp area stays where it was.
    TiltShiftGeometryModel high = model(false);
    high.mouseDown({300, 200});
    high.mouseDragged({300, 330});
    const QImage big = tiltShiftComposition(solid(1200, 800, kRed), solid(1200, 800, kBlue), tiltShiftMask(high));
    ASSERT_EQ(big.size(), QSize(1200, 800));
    EXPECT_EQ(at(big, {300, 330}, 400, 2), kRed);
    EXPECT_EQ(at(big, {300, 100}, 400, 2), kBlue);

    // The blend per byte: (s (255 - v) + b v + 127) / 255.
    QImage half(4, 4, QImage::Format_Grayscale8);
    half.fill(qRgb(128, 128, 128));
    const QImage mixed = tiltShiftComposition(solid(4, 4, kRed), solid(4, 4, kBlue), half);
    EXPECT_EQ(mixed.pixel(1, 1), qRgb(127, 0, 128));
    half.fill(qRgb(0, 0, 0));
    EXPECT_EQ(tiltShiftComposition(solid(4, 4, kRed), solid(4, 4, kBlue), half).pixel(2, 2), kRed);
}

TEST(TiltShiftMask, EmptyEditorHasNoMaskAndNoComposition)
{
    TiltShiftGeometryModel empty;
    empty.setIsLiner(false);
    empty.upSizeForFirst();
    EXPECT_TRUE(tiltShiftMask(empty).isNull());
    EXPECT_TRUE(tiltShiftRadialTile({0, 0}, {0, 0}).isNull());
    EXPECT_TRUE(tiltShiftComposition(solid(4, 4, kRed), solid(4, 4, kBlue), QImage()).isNull());
}
