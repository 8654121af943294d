#include "pixels/GaussianGradient.h"

#include "support/PixelChecks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pixels;
using testsupport::toByte;
using testsupport::toLinear;

namespace {

QImage filled(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// The gradient's weight of the centre colour at distance d for radius rho.
double weight(double d, double rho)
{
    const double t = std::min(d / rho, 1.0);
    return (std::exp(-4.5 * t * t) - std::exp(-4.5)) / (1 - std::exp(-4.5));
}

} // namespace

TEST(GaussianGradient, NullOrEmptyGivesNull)
{
    GaussianGradient gradient;
    gradient.radius = 10;
    EXPECT_TRUE(multiplyByGradient(QImage(), gradient).isNull());
    EXPECT_TRUE(multiplyByGradient(QImage(4, 0, QImage::Format_ARGB32_Premultiplied), gradient).isNull());
}

// White multiplied by the gradient from white to black shows the weight itself, in linear light: the
// centre keeps its colour exactly, the radius and beyond take the outer colour. The centre is in y-up
// pixel coordinates.
TEST(GaussianGradient, FollowsTheGaussianFromCentreToRadius)
{
    const int w = 41, h = 21;
    GaussianGradient gradient;
    gradient.center = {10.5, 15.5}; // the centre of pixel (10, 5) counted from the top
    gradient.radius = 12;
    const QImage out = multiplyByGradient(filled(w, h, qRgb(255, 255, 255)), gradient);
    EXPECT_EQ(out.pixel(10, 5), qRgb(255, 255, 255));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x + 0.5 - 10.5, (h - y - 0.5) - 15.5);
            ASSERT_NEAR(qRed(out.pixel(x, y)), toByte(weight(d, 12)), 1) << x << "," << y;
            ASSERT_EQ(qRed(out.pixel(x, y)), qBlue(out.pixel(x, y)));
            if (d >= 12) {
                ASSERT_EQ(out.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
            }
        }
}

// A radius of zero or less (or not a number) leaves only the outer colour; a colour's alpha and its
// colour model do not count.
TEST(GaussianGradient, FlatOuterColourAndOpaqueColours)
{
    const QImage white = filled(9, 7, qRgb(255, 255, 255));
    GaussianGradient gradient;
    gradient.center = {4.5, 3.5};
    gradient.color1 = QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f);
    for (const double radius : {0.0, -30.0, double(NAN)}) {
        gradient.radius = radius;
        const QImage out = multiplyByGradient(white, gradient);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) {
                const int grey = qRed(out.pixel(x, y));
                ASSERT_TRUE(grey == 127 || grey == 128) << grey;
            }
    }

    gradient.radius = 5;
    const QImage expected = multiplyByGradient(white, gradient);
    for (const QColor& colour : {QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.3f), QColor::fromHsvF(0.0f, 0.0f, 0.5f),
                                 QColor::fromCmykF(0.0f, 0.0f, 0.0f, 0.5f), QColor::fromHslF(0.3f, 0.0f, 0.5f, 0.0f)}) {
        gradient.color1 = colour;
        const QImage out = multiplyByGradient(white, gradient);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) {
                ASSERT_EQ(qAlpha(out.pixel(x, y)), 255);
                ASSERT_NEAR(qRed(out.pixel(x, y)), qRed(expected.pixel(x, y)), 1) << colour.spec();
            }
    }
}

// Straight colour is multiplied; alpha stays, transparent stays transparent.
TEST(GaussianGradient, KeepsAlpha)
{
    QImage source(5, 1, QImage::Format_ARGB32_Premultiplied);
    const int alphas[5] = {0, 1, 77, 200, 255};
    for (int x = 0; x < 5; ++x)
        source.setPixel(x, 0, qPremultiply(qRgba(255, 128, 40, alphas[x])));
    GaussianGradient gradient;
    gradient.radius = -1;
    gradient.color1 = QColor(128, 255, 255);
    const QImage out = multiplyByGradient(source, gradient);
    EXPECT_EQ(out.pixel(0, 0), 0u);
    for (int x = 1; x < 5; ++x) {
        const QRgb p = out.pixel(x, 0);
        EXPECT_EQ(qAlpha(p), alphas[x]);
        EXPECT_LE(qRed(p), qAlpha(p));
        if (alphas[x] >= 77) {
            // Within what the premultiplied bytes can say at this alpha.
            const double slack = 255.0 / alphas[x] + 1;
            const QRgb straight = qUnpremultiply(p);
            EXPECT_NEAR(qRed(straight), toByte(toLinear(255) * toLinear(128)), slack) << x;
            EXPECT_NEAR(qGreen(straight), 128, slack) << x;
        }
    }
}
