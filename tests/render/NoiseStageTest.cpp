#include "render/NoiseStage.h"

#include "modal/IMEffectModule.h"
#include "support/PixelChecks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wand/MagickWand.h>

#include <algorithm>
#include <cmath>
#include <utility>

using render::doNoise;

namespace {

QImage grey(int w, int h, int level)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgb(level, level, level));
    return image;
}

} // namespace

TEST(NoiseStage, ZeroIsTheSamePicture)
{
    const QImage picture = testsupport::colourImage(16, 9);
    EXPECT_EQ(doNoise(picture, 0).constBits(), picture.constBits());
}

// The library seeds itself per process, so the checks are on statistics: attenuation 10 moves each
// channel by at most 20 of 255 around the same mean, on every channel, and spreads the values.
TEST(NoiseStage, AttenuationTenStaysWithinTwenty)
{
    const QImage picture = grey(200, 100, 128);
    const QImage noisy = doNoise(picture, 10);
    ASSERT_EQ(noisy.size(), picture.size());
    double sum[3] = {}, squares = 0;
    int largest = 0;
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x) {
            const QRgb p = noisy.pixel(x, y);
            ASSERT_EQ(qAlpha(p), 255);
            const int channels[3] = {qRed(p), qGreen(p), qBlue(p)};
            for (int c = 0; c < 3; ++c) {
                const int d = channels[c] - 128;
                largest = std::max(largest, std::abs(d));
                sum[c] += d;
                squares += d * d;
            }
        }
    const double n = double(noisy.width()) * noisy.height();
    EXPECT_LE(largest, 20);
    EXPECT_GE(largest, 15);
    for (const double s : sum)
        EXPECT_LT(std::abs(s / n), 0.5);
    // Uniform over +-19.9: a standard deviation near 11.5.
    EXPECT_NEAR(std::sqrt(squares / (3 * n)), 11.5, 1.5);
}

// A picture larger than one band, handed over, is noised over its own pixels (a full-size save then
// needs no second picture and no 16-bit copy of the whole) with the statistics of one pass, in every
// band including the short last one.
TEST(NoiseStage, LargePictureHandedOverIsNoisedInPlace)
{
    QImage picture = grey(2048, 2100, 128);
    const uchar* pixels = picture.constBits();
    const QImage noisy = doNoise(std::move(picture), 10);
    ASSERT_EQ(noisy.size(), QSize(2048, 2100));
    EXPECT_EQ(noisy.constBits(), pixels);
    for (const auto& [first, last] : {std::pair{0, 2048}, std::pair{2048, 2100}}) {
        double sum = 0, squares = 0;
        int largest = 0;
        for (int y = first; y < last; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(noisy.constScanLine(y));
            for (int x = 0; x < noisy.width(); ++x) {
                ASSERT_EQ(qAlpha(row[x]), 255);
                const int d = qGreen(row[x]) - 128;
                largest = std::max(largest, std::abs(d));
                sum += d;
                squares += d * d;
            }
        }
        const double n = double(noisy.width()) * (last - first);
        EXPECT_LE(largest, 20) << "rows from " << first;
        EXPECT_LT(std::abs(sum / n), 0.5) << "rows from " << first;
        EXPECT_NEAR(std::sqrt(squares / n), 11.5, 1.5) << "rows from " << first;
    }
}

TEST(NoiseStage, KeepsAlpha)
{
    const QImage picture = testsupport::semiTransparentImage(64, 32);
    const QImage noisy = doNoise(picture, 10);
    EXPECT_NE(noisy, picture);
    EXPECT_TRUE(testsupport::keepsAlpha(noisy, picture));
}

// When the library refuses the picture, the stage passes its input on and one error line is written.
TEST(NoiseStage, RefusedPicturePassesOn)
{
    const QImage picture = testsupport::colourImage(100, 3);
    QImage result;
    std::string errors;
    {
        std::lock_guard guard(IMEffectModule::engineLock());
        IMEffectModule::sharedIMEffectModule(); // the library is running
        const MagickSizeType width = MagickGetResourceLimit(WidthResource);
        MagickSetResourceLimit(WidthResource, 64);
        ::testing::internal::CaptureStderr();
        result = doNoise(picture, 10);
        errors = ::testing::internal::GetCapturedStderr();
        MagickSetResourceLimit(WidthResource, width);
    }
    EXPECT_EQ(result, picture);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

TEST(NoiseStage, NullOrEmptyGivesNull)
{
    EXPECT_TRUE(doNoise(QImage(), 10).isNull());
    EXPECT_TRUE(doNoise(QImage(5, 0, QImage::Format_ARGB32_Premultiplied), 10).isNull());
}
