#include "render/TiltShiftBlur.h"
#include "modal/IMEffectEngineFixture.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Opaque, photo-like: smooth ramps with fine texture, so every tap of the kernel matters.
QImage texturedPhoto(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb((x * 255) / w, (y * 255) / h, ((x ^ y) * 7) & 255);
    }
    return image;
}

int largestStep(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        for (int i = 0; i < a.width() * 4; ++i)
            largest = std::max(largest, std::abs(int(p[i]) - int(q[i])));
    }
    return largest;
}

class TiltShiftBlur : public EngineFixture {};

} // namespace

// The engine's Gaussian blur (code 73, the library's two-pass blur) with radius and sigma b is the
// reference, whole b across the slider; the two round their passes differently by a step or two.
TEST_F(TiltShiftBlur, WithinTwoStepsOfTheLibrarysGaussian)
{
    const QImage photo = texturedPhoto(200, 150);
    for (const int b : {1, 3, 10, 20}) {
        engine.setRadius(float(b));
        engine.setSigma(float(b));
        const QImage reference = convert(73, photo);
        ASSERT_FALSE(reference.isNull()) << b;
        const QImage ours = getTiltShiftBlurImage(photo, b);
        ASSERT_EQ(ours.size(), photo.size());
        EXPECT_EQ(ours.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_LE(largestStep(ours, reference), 2) << "b = " << b;
        EXPECT_GT(largestStep(ours, photo), 1) << "b = " << b;
    }
}

// Thin pictures (fewer rows or columns than the kernel) repeat their edges like any other.
TEST_F(TiltShiftBlur, PicturesNarrowerThanTheKernel)
{
    const QImage strip = texturedPhoto(7, 3);
    engine.setRadius(10);
    engine.setSigma(10);
    EXPECT_LE(largestStep(getTiltShiftBlurImage(strip, 10), convert(73, strip)), 2);
}

TEST(TiltShiftBlurSmall, BelowOneIsACopy)
{
    const QImage photo = texturedPhoto(20, 10);
    for (const double b : {0.0, 0.5, -3.0}) {
        const QImage copy = getTiltShiftBlurImage(photo, b);
        EXPECT_EQ(copy, photo);
        EXPECT_NE(copy.constBits(), photo.constBits());
    }
    EXPECT_TRUE(getTiltShiftBlurImage(QImage(), 3).isNull());
}

// Premultiplied channels blur alike, so a transparent area spreads no colour of its own.
TEST(TiltShiftBlurSmall, TransparentPixelsAddNoColour)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            image.setPixel(x, y, qRgba(0, 0, 255, 255));
    const QImage blurred = getTiltShiftBlurImage(image, 5);
    for (int x = 0; x < 40; ++x) {
        const QRgb p = blurred.pixel(x, 20);
        EXPECT_EQ(qRed(p), 0);
        EXPECT_LE(qBlue(p), qAlpha(p));
    }
    EXPECT_EQ(qAlpha(blurred.pixel(0, 20)), 0);
    EXPECT_EQ(qAlpha(blurred.pixel(39, 20)), 255);
}
