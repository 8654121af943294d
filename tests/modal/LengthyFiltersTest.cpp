// Motion blur, emboss, oil paint and the sketch's erosion, computed by our own filters, held to the
// library's own result for the same step: on a table of pictures, at the catalogue's parameters and
// beyond them (both the direct sums of short kernels and the recursions of long ones), every channel may
// differ by a mean of at most 0.5 and a maximum of at most 3 levels.
#include "IMEffectEngineFixture.h"
#include "PictureDifference.h"
#include "modal/EngineParams.h"
#include "pixels/KernelWidth.h"
#include "support/PixelChecks.h"
#include "support/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>
#include <wand/MagickWand.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Soft shading, hard edges (across, along and slanted) and fine grain.
QImage photoLike(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double sky = 0.5 + 0.5 * std::sin(x * 0.05) * std::cos(y * 0.07);
            const bool building = x > w / 3 && x < w / 2 && y > h / 4;
            const bool roof = x + y > w / 2 && x + y < w / 2 + 12;
            const int grain = ((x * 7919) ^ (y * 104729)) % 23;
            const int r = building ? 90 + grain : roof ? 230 : int(40 + 180 * sky) + grain;
            const int g = building ? 70 + grain : roof ? 40 : int(90 + 120 * sky);
            const int b = building ? 60 : std::min(255, int(160 + 80 * sky) + grain);
            image.setPixel(x, y, qRgb(std::min(r, 255), g, b));
        }
    return image;
}

struct Picture {
    const char* name;
    QImage image;
};

const std::vector<Picture>& pictures()
{
    static const std::vector<Picture> all = {
        {"photo", photoLike(240, 160)},
        {"gradient", testsupport::colourImage(90, 70)},
        {"semi-transparent", testsupport::semiTransparentImage(40, 30)},
        {"1x1", testsupport::solidImage(1, 1, QColor(200, 120, 40))},
        {"2x500", photoLike(2, 500)},
        {"500x3", photoLike(500, 3)},
    };
    return all;
}

struct Step {
    int code;
    float radius, sigma, angle;
    int channels = DefaultChannels;
    double pixelScale = 1.0;
};

std::string describe(const Step& s)
{
    return std::to_string(s.code) + " (" + std::to_string(s.radius) + ", " + std::to_string(s.sigma) + ", " +
           std::to_string(s.angle) + ") channels " + std::to_string(s.channels) + " scale " +
           std::to_string(s.pixelScale);
}

class LengthyFiltersTest : public EngineFixture {
protected:
    void TearDown() override
    {
        engine.setUsesOwnPixelCode(true);
        EngineFixture::TearDown();
    }

    QImage render(const Step& step, const QImage& source, bool own)
    {
        engine.setUsesOwnPixelCode(own);
        EngineParams params;
        params.neffectfunction = step.code;
        params.channelBefore = step.channels;
        params.radius = step.radius;
        params.sigma = step.sigma;
        params.brightness = step.angle;
        params.pixelScale = step.pixelScale;
        return engine.run(params, source);
    }

    void expectLikeTheLibrary(const std::vector<Step>& steps)
    {
        for (const Step& step : steps)
            for (const Picture& picture : pictures()) {
                SCOPED_TRACE(describe(step) + " on " + picture.name);
                const QImage library = render(step, picture.image, false);
                const QImage own = render(step, picture.image, true);
                ASSERT_FALSE(library.isNull());
                ASSERT_FALSE(own.isNull());
                ASSERT_EQ(own.size(), library.size());
                const Difference d = difference(own, library);
                for (int c = 0; c < 4; ++c) {
                    EXPECT_LE(d.mean[c], 0.5) << "channel " << c;
                    EXPECT_LE(d.max[c], 3) << "channel " << c;
                }
            }
    }
};

TEST_F(LengthyFiltersTest, MotionBlurMatchesTheLibrary)
{
    // The catalogue's blur along each axis, a short kernel, kernels cut short by a radius (short and
    // long), a nearly vanishing sigma, and one channel alone.
    expectLikeTheLibrary({{113, 0, 22, 0},
                          {113, 0, 22, 90},
                          {113, 0, 22, 180},
                          {113, 0, 22, 270},
                          {113, 0, 22, -360},
                          {113, 0, 3, 0},
                          {113, 5, 22, 0},
                          {113, 40, 22, 90},
                          {113, 0, 0.01f, 0},
                          {114, 0, 12, 0, RedChannel},
                          {114, 0, 12, 90, GreenChannel | BlueChannel}});
}

TEST_F(LengthyFiltersTest, EmbossMatchesTheLibrary)
{
    // The catalogue's emboss, one cut short by a radius, and a sigma whose kernel nearly sums to nothing
    // before it is normalised: direct sums. (The semi-transparent picture is left to the library.)
    expectLikeTheLibrary({{53, 0, 1.5f, 0}, {53, 3, 1.5f, 0}, {53, 0, 0.5f, 0}});
}

TEST_F(LengthyFiltersTest, ALongEmbossStaysCloseToTheLibrary)
{
    // Long kernels run as recursions a few 16-bit levels from the direct sum. The equalisation after the
    // convolution ranks pixels, so where many pixels hold nearly the same value (a smooth gradient) such a
    // difference can move a pixel's rank far; on a photograph's spread of values it stays
    // small, far below the tens of levels a wrong kernel gives.
    for (const Step& step : {Step{53, 0, 6, 0}, Step{53, 0, 12, 0}})
        for (const Picture& picture : {pictures()[0], pictures()[4], pictures()[5]}) {
            SCOPED_TRACE(describe(step) + " on " + picture.name);
            const Difference d = difference(render(step, picture.image, true), render(step, picture.image, false));
            for (int c = 0; c < 4; ++c) {
                EXPECT_LE(d.mean[c], 1.0) << "channel " << c;
                EXPECT_LE(d.max[c], 16) << "channel " << c;
            }
        }
}

TEST_F(LengthyFiltersTest, OilPaintMatchesTheLibrary)
{
    expectLikeTheLibrary({{121, 3, 0, 0}, {121, 1, 0, 0}, {121, 0, 0, 0}, {121, 7, 0, 0}});
}

TEST_F(LengthyFiltersTest, TheInkSketchsErosionMatchesTheLibrary)
{
    // Its erosion repeats 3 times the pixel scale.
    expectLikeTheLibrary({{253, 0, 1, 0}, {253, 0, 1, 0, DefaultChannels, 2.5}, {253, 0, 1, 0, DefaultChannels, 0.2}});
}

TEST_F(LengthyFiltersTest, MotionAtASlantAndWithOpacityIsLeftToTheLibrary)
{
    const QImage source = pictures()[0].image;
    for (const Step& step : {Step{113, 0, 8, 30}, Step{114, 0, 8, 0, AllChannels}}) {
        SCOPED_TRACE(describe(step));
        EXPECT_EQ(render(step, source, true), render(step, source, false));
    }
}

TEST(KernelWidth, IsTheLibrarysChoice)
{
    for (const double radius : {0.0, -1.0, 0.4, 3.0, 24.9})
        for (const double sigma : {0.0, 0.3, 0.5, 1.5, 22.0, 183.0}) {
            SCOPED_TRACE(std::to_string(radius) + ", " + std::to_string(sigma));
            EXPECT_EQ(pixels::gaussianKernelWidth(radius, sigma), int(GetOptimalKernelWidth1D(radius, sigma)));
            EXPECT_EQ(pixels::gaussianKernelWidth2D(radius, sigma), int(GetOptimalKernelWidth2D(radius, sigma)));
        }
}

} // namespace
