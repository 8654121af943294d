#include "modal/IMEffectLengths.h"
#include "IMEffectEngineFixture.h"
#include "modal/EngineParams.h"
#include "modal/IMEffectOperations.h"
#include "modal/IMEffectRecipes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

TEST(IMEffectLengths, EveryCodeWithAnOperationOrARecipeHasARowAndNoOtherDoes)
{
    int rows = 0;
    for (int code = -5; code <= 600; ++code) {
        const bool known = findEffectOperation(code) != nullptr || isRecipeCode(code);
        EXPECT_EQ(effectLengths(code).has_value(), known) << code;
        rows += findEffectOperation(code) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(rows, 98);
}

TEST(IMEffectLengths, LengthsScaleAndEverythingElseStays)
{
    struct Case {
        int code;
        EffectParameters expected; // from (1, 2, 3, 4) at scale 4
    };
    const Case cases[] = {
        {73, {4, 8, 3, 4}},    // Gaussian blur: radius and sigma
        {113, {4, 8, 3, 4}},   // motion blur: the angle stays
        {224, {4, 8, 3, 4}},   // unsharp mask: amount and threshold stay
        {226, {4, 8, 12, 16}}, // vignette: edge blur and oval inset
        {68, {4, 8, 12, 16}},  // frame: widths and bevels
        {199, {1, 8, 12, 16}}, // shadow: the opacity stays
        {65, {1, 8, 12, 4}},   // flood fill: fuzz and invert stay, the seed point moves
        {110, {1, 2, 3, 4}},   // modulate: percentages
        {21, {1, 2, 3, 4}},    // brightness and contrast
        {214, {1, 2, 3, 4}},   // swirl: degrees
        {251, {1, 2, 3, 4}},   // a recipe scales inside itself
        {6, {1, 2, 3, 4}},     // no operation: nothing to scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const EffectParameters p = scaledParameters(c.code, {1, 2, 3, 4}, 4);
        EXPECT_FLOAT_EQ(p.radius, c.expected.radius);
        EXPECT_FLOAT_EQ(p.sigma, c.expected.sigma);
        EXPECT_FLOAT_EQ(p.brightness, c.expected.brightness);
        EXPECT_FLOAT_EQ(p.contrast, c.expected.contrast);
    }
}

// Vertical stripes 8 px wide per unit of `scale`: the same picture at two sizes.
QImage stripes(int scale)
{
    QImage image(40 * scale, 20 * scale, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x / (8 * scale)) % 2 ? qRgb(230, 200, 40) : qRgb(20, 40, 90));
    return image;
}

// Mean absolute difference over the colour channels after averaging `large` down to `small`'s size.
double differenceAfterShrinking(const QImage& large, const QImage& small)
{
    const int f = large.width() / small.width();
    double sum = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            double r = 0, g = 0, b = 0;
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) {
                    const QRgb p = large.pixel(x * f + i, y * f + j);
                    r += qRed(p), g += qGreen(p), b += qBlue(p);
                }
            const QRgb q = small.pixel(x, y);
            const double n = f * f;
            sum += std::abs(r / n - qRed(q)) + std::abs(g / n - qGreen(q)) + std::abs(b / n - qBlue(q));
        }
    return sum / (3.0 * small.width() * small.height());
}

class IMEffectPixelScale : public EngineFixture {
protected:
    QImage blurAt(int size, double scale)
    {
        reset();
        EngineParams params;
        params.neffectfunction = 73;
        params.radius = 0;
        params.sigma = 3;
        params.pixelScale = scale;
        return engine.run(params, stripes(size));
    }
};

TEST_F(IMEffectPixelScale, ABlurLooksTheSameOnALargerPictureAtItsScale)
{
    const QImage small = blurAt(1, 1);
    const QImage unscaled = blurAt(4, 1);
    const QImage scaled = blurAt(4, 4);
    ASSERT_FALSE(small.isNull());
    ASSERT_FALSE(scaled.isNull());
    ASSERT_FALSE(unscaled.isNull());
    EXPECT_LT(differenceAfterShrinking(scaled, small), 1.5);
    EXPECT_GT(differenceAfterShrinking(unscaled, small), 8);
    // The step's numbers are kept as given, and the scale ends with the step: a conversion started
    // directly afterwards works unscaled.
    EXPECT_FLOAT_EQ(engine.sigma(), 3);
    EXPECT_DOUBLE_EQ(engine.pixelScale(), 1);
    EXPECT_EQ(convert(73, stripes(4)), unscaled);
}

TEST_F(IMEffectPixelScale, SketchStrokesWidenWithTheScale)
{
    const auto sketchAt = [&](int size, double scale) {
        reset();
        EngineParams params;
        params.neffectfunction = 252;
        params.pixelScale = scale;
        return engine.run(params, stripes(size));
    };
    const QImage small = sketchAt(1, 1);
    ASSERT_FALSE(small.isNull());
    EXPECT_LT(differenceAfterShrinking(sketchAt(4, 4), small), differenceAfterShrinking(sketchAt(4, 1), small) / 2);
}

// Dots keep their size relative to the picture, and dots too small to draw add up to the tone they
// stand for instead of a pattern of their own.
TEST_F(IMEffectPixelScale, HalftoneDotsFollowTheScaleAndKeepTheTone)
{
    const auto screenAt = [&](int code, const QImage& picture, double scale) {
        reset();
        EngineParams params;
        params.neffectfunction = code;
        params.pixelScale = scale;
        return engine.run(params, picture);
    };
    // Mean and spread of the red channel.
    const auto tone = [](const QImage& image) {
        double sum = 0, squares = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const double v = qRed(image.pixel(x, y));
                sum += v;
                squares += v * v;
            }
        const double n = double(image.width()) * image.height();
        return std::pair{sum / n, std::sqrt(std::max(0.0, squares / n - sum * sum / (n * n)))};
    };
    QImage grey(120, 80, QImage::Format_ARGB32_Premultiplied);
    grey.fill(qRgb(150, 150, 150));
    for (const int code : {256, 257}) {
        SCOPED_TRACE(code);
        const QImage small = screenAt(code, stripes(1), 1);
        const QImage scaled = screenAt(code, stripes(4), 4);
        const QImage unscaled = screenAt(code, stripes(4), 1);
        ASSERT_FALSE(small.isNull() || scaled.isNull() || unscaled.isNull());
        EXPECT_LT(differenceAfterShrinking(scaled, small), 3);
        EXPECT_GT(differenceAfterShrinking(unscaled, small), 15);

        const auto [dottedMean, dottedSpread] = tone(screenAt(code, grey, 1));
        const auto [fineMean, fineSpread] = tone(screenAt(code, grey, 0.1));
        EXPECT_NEAR(dottedMean, 150, 3);
        EXPECT_GT(dottedSpread, 60);
        EXPECT_NEAR(fineMean, 150, 3);
        EXPECT_LT(fineSpread, 3);
    }
}

TEST_F(IMEffectPixelScale, ANonsenseScaleIsOne)
{
    const QImage unscaled = blurAt(2, 1);
    for (const double scale : {0.0, -2.0, std::nan(""), HUGE_VAL})
        EXPECT_EQ(blurAt(2, scale), unscaled) << scale;
}

// Two threads rendering one look at different sizes, each at its own scale, interleaving their
// steps: each must get what it gets alone.
TEST(IMEffectPixelScaleThreads, EachStepKeepsItsOwnScale)
{
    const auto chain = [](double scale) {
        EngineParams blur;
        blur.neffectfunction = 73;
        blur.radius = 0;
        blur.sigma = 1;
        blur.pixelScale = scale;
        return std::vector<EngineParams>{blur, blur};
    };
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    const QImage small = engine.run(chain(1), stripes(1));
    const QImage large = engine.run(chain(4), stripes(4));
    ASSERT_FALSE(small.isNull() || large.isNull());
    QImage smallSeen[4], largeSeen[4];
    {
        std::thread other([&] {
            for (QImage& seen : largeSeen)
                seen = engine.run(chain(4), stripes(4));
        });
        for (QImage& seen : smallSeen)
            seen = engine.run(chain(1), stripes(1));
        other.join();
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(smallSeen[i], small) << i;
        EXPECT_EQ(largeSeen[i], large) << i;
    }
}

} // namespace
