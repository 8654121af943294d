#include "render/VignetteStage.h"

#include "support/PixelChecks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using render::doVignette;
using testsupport::toByte;

namespace {

QImage white(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgb(255, 255, 255));
    return image;
}

// White under a black vignette shows the gradient's weight at the pixel, for gradient radius rho.
int expectedGrey(int w, int h, int x, int y, double rho)
{
    const double d = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0);
    const double t = std::min(d / rho, 1.0);
    return toByte((std::exp(-4.5 * t * t) - std::exp(-4.5)) / (1 - std::exp(-4.5)));
}

} // namespace

// 400 x 300 with radius 384 has a gradient radius of 1.6 x 400 - 384 = 256; its 4000 x 3000 export
// from the same 400-pixel display base scales the radius to 3840, so the gradient radius is 2560 and
// the vignette keeps its relative size.
TEST(VignetteStage, GradientRadiusOnScreenAndAtExport)
{
    testsupport::LogCapture log;
    const QImage screen = doVignette(white(400, 300), 384.0, Qt::black);
    ASSERT_EQ(log.lines(),
              QStringList{QStringLiteral("w::400.000000,  h:300.000000  fradius:384.000000,  384.000000")});
    for (const auto& [x, y] : {std::pair{0, 0}, {50, 150}, {399, 299}, {200, 10}, {120, 100}})
        EXPECT_NEAR(qRed(screen.pixel(x, y)), expectedGrey(400, 300, x, y, 256.0), 1) << x << "," << y;

    log.clear();
    const QImage full = doVignette(white(4000, 3000), 384.0, Qt::black, 400.0);
    ASSERT_EQ(log.lines(),
              QStringList{QStringLiteral("w::4000.000000,  h:3000.000000  fradius:3840.000000,  384.000000")});
    for (const auto& [x, y] : {std::pair{0, 0}, {500, 1500}, {3999, 2999}, {2000, 100}, {1200, 1000}})
        EXPECT_NEAR(qRed(full.pixel(x, y)), expectedGrey(4000, 3000, x, y, 2560.0), 1) << x << "," << y;
    // The same place in the picture looks the same at both sizes.
    EXPECT_NEAR(qRed(full.pixel(1205, 1005)), qRed(screen.pixel(120, 100)), 1);
}

TEST(VignetteStage, CentreUnchangedAndTallPictures)
{
    QImage ramp = testsupport::colourImage(31, 41);
    const QImage out = doVignette(ramp, 40.0, QColor(0, 0, 90));
    EXPECT_EQ(out.pixel(15, 20), ramp.pixel(15, 20));
    // The larger side is the height here: 1.6 x 41 - 40 = 25.6.
    const QImage tall = doVignette(white(31, 41), 40.0, Qt::black);
    for (const auto& [x, y] : {std::pair{0, 0}, {15, 2}, {3, 20}})
        EXPECT_NEAR(qRed(tall.pixel(x, y)), expectedGrey(31, 41, x, y, 25.6), 1) << x << "," << y;
}

// A radius at or beyond 1.6 x the larger side leaves no gradient: the whole picture takes the colour.
// A grey 0.5 over white is sRGB 127 or 128, whatever the colour's alpha.
TEST(VignetteStage, NoGradientRadiusGivesTheColourEverywhere)
{
    for (const double radius : {160.0, 500.0})
        for (const QColor& grey : {QColor::fromRgbF(0.5f, 0.5f, 0.5f), QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.3f)}) {
            const QImage out = doVignette(white(100, 60), radius, grey);
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 100; ++x) {
                    const QRgb p = out.pixel(x, y);
                    ASSERT_TRUE(qRed(p) == 127 || qRed(p) == 128) << qRed(p);
                    ASSERT_EQ(qAlpha(p), 255);
                }
        }
}

TEST(VignetteStage, SemiTransparentPicturesKeepTheirAlpha)
{
    const QImage source = testsupport::semiTransparentImage(20, 10);
    EXPECT_TRUE(testsupport::keepsAlpha(doVignette(source, 20.0, QColor(40, 40, 40)), source));
}

TEST(VignetteStage, NothingToDo)
{
    testsupport::LogCapture log;
    EXPECT_TRUE(doVignette(QImage(), 100.0, Qt::black).isNull());
    EXPECT_TRUE(doVignette(QImage(0, 3, QImage::Format_ARGB32_Premultiplied), 100.0, Qt::black).isNull());
    // A full-size render without a display width to scale by draws no vignette.
    const QImage picture = testsupport::colourImage(12, 8);
    EXPECT_EQ(doVignette(picture, 10.0, Qt::black, 0.0), picture);
    EXPECT_TRUE(log.lines().isEmpty());
}
