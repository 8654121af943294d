// The effect codes the engine computes itself, held to the library's own result for the same step: on a
// table of pictures, at the catalogue's parameters and at their extremes, every channel may differ by a
// mean of at most 0.5 and a maximum of at most 3 levels.
#include "IMEffectEngineFixture.h"
#include "PictureDifference.h"
#include "support/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Picture {
    const char* name;
    QImage image;
};

// Soft shading, hard edges and fine texture, the kinds of detail a photograph gives an effect.
QImage photoLike(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double sky = 0.5 + 0.5 * std::sin(x * 0.05) * std::cos(y * 0.07);
            const bool building = x > w / 3 && x < w / 2 && y > h / 4;
            const int grain = ((x * 7919) ^ (y * 104729)) % 23;
            const int r = building ? 90 + grain : int(40 + 180 * sky) + grain;
            const int g = building ? 70 + grain : int(90 + 120 * sky);
            const int b = building ? 60 : std::min(255, int(160 + 80 * sky) + grain);
            image.setPixel(x, y, qRgb(std::min(r, 255), g, b));
        }
    return image;
}

// Alpha falling across the picture, colours premultiplied.
QImage semiTransparent(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int a = 255 - (x * 255) / std::max(1, w - 1);
            image.setPixel(x, y, qPremultiply(qRgba((x * 255) / w, (y * 255) / h, 200, a)));
        }
    return image;
}

const std::vector<Picture>& pictures()
{
    static const std::vector<Picture> all = {
        {"gradient", testsupport::colourImage(160, 120)}, {"photo", photoLike(300, 200)},
        {"semi-transparent", semiTransparent(64, 48)},    {"1x1", testsupport::solidImage(1, 1, QColor(200, 120, 40))},
        {"2x3000", testsupport::colourImage(2, 3000)},
    };
    return all;
}

// The library's default channels: red, green, blue and the flag that synchronises them with alpha.
constexpr int kDefaultChannels = 134217719;

struct Step {
    int code;
    float radius, sigma, brightness, contrast;
};

void expectCloseToTheLibrary(const QImage& own, const QImage& library)
{
    ASSERT_FALSE(library.isNull());
    ASSERT_FALSE(own.isNull());
    ASSERT_EQ(own.size(), library.size());
    ASSERT_EQ(own.format(), QImage::Format_ARGB32_Premultiplied);
    const Difference d = difference(own, library);
    for (int c = 0; c < 4; ++c) {
        EXPECT_LE(d.mean[c], 0.5) << "channel " << c;
        EXPECT_LE(d.max[c], 3) << "channel " << c;
    }
}

std::string describe(const Step& s)
{
    return std::to_string(s.code) + " (" + std::to_string(s.radius) + ", " + std::to_string(s.sigma) + ", " +
           std::to_string(s.brightness) + ", " + std::to_string(s.contrast) + ")";
}

class OwnPixelCodeTest : public EngineFixture {
protected:
    void TearDown() override
    {
        engine.setUsesOwnPixelCode(true);
        EngineFixture::TearDown();
    }

    QImage render(const Step& step, const QImage& source, bool own)
    {
        engine.setUsesOwnPixelCode(own);
        engine.setRadius(step.radius);
        engine.setSigma(step.sigma);
        engine.setBrightness(step.brightness);
        engine.setContrast(step.contrast);
        return convert(step.code, source);
    }

    void expectLikeTheLibrary(const std::vector<Step>& steps)
    {
        for (const Step& step : steps)
            for (const Picture& picture : pictures()) {
                SCOPED_TRACE(describe(step) + " on " + picture.name);
                const QImage library = render(step, picture.image, false);
                expectCloseToTheLibrary(render(step, picture.image, true), library);
            }
    }
};

TEST_F(OwnPixelCodeTest, VignetteMatchesTheLibrary)
{
    // The catalogue blurs by 10, 12 and 24; then a slight blur, a wide one, a blur radius that cuts the
    // kernel short, and an oval inset from the border (past the middle of the small pictures).
    expectLikeTheLibrary({{226, 0, 10, 0, 0},
                          {226, 0, 12, 0, 0},
                          {226, 0, 24, 0, 0},
                          {226, 0, 0.5f, 0, 0},
                          {226, 0, 80, 0, 0},
                          {226, 3, 10, 0, 0},
                          {226, 0, 5, 20, 12}});
}

TEST_F(OwnPixelCodeTest, WideBlursMatchTheLibrary)
{
    // Gaussian blurs and unsharp masks from the narrowest sigma our recursive blur takes to one wider than
    // the small pictures (up to the save's unsharp mask of Clarity, whose kernel the library cuts at 3 sigmas); the
    // channel codes on the engine's first mask (red, unsynchronised) and on the default channels; a radius that keeps
    // the kernel whole and one that cuts it short (left to the library); the catalogue's gains and a threshold.
    expectLikeTheLibrary({{73, 0, 4, 0, 0},
                          {73, 0, 9.5f, 0, 0},
                          {18, 0, 40, 0, 0},
                          {19, 0, 12, 0, 0},
                          {73, 40, 8, 0, 0},
                          {73, 6, 8, 0, 0},
                          {224, 0, 16, 3.5f, 0},
                          {224, 0, 60, 0.8f, 0},
                          {225, 0, 24, 1.2f, 0},
                          {224, 0, 8, 2.5f, 0.05f},
                          {224, 0, 330, 0.8f, 0}});
    engine.setImchannel(kDefaultChannels);
    expectLikeTheLibrary({{19, 0, 12, 0, 0}, {225, 0, 14, 1.6f, 0}});
    // Our blur is not the library's kernel bit for bit: the two paths really differ.
    const QImage photo = pictures()[1].image;
    EXPECT_NE(render({73, 0, 9.5f, 0, 0}, photo, true), render({73, 0, 9.5f, 0, 0}, photo, false));
}

TEST_F(OwnPixelCodeTest, SketchesWithWideStrokesMatchTheLibrary)
{
    const QImage source = pictures()[1].image;
    for (int code : {251, 252, 254, 255}) {
        SCOPED_TRACE(code);
        const QImage library = render({code, 0, 1, 0, 0}, source, false);
        expectCloseToTheLibrary(render({code, 0, 1, 0, 0}, source, true), library);
    }
}

TEST_F(OwnPixelCodeTest, ModulateMatchesTheLibrary)
{
    // The catalogue's saturations (grey 0 to 145), then the extremes and lightness changes.
    expectLikeTheLibrary({{110, 100, 125, 100, 0},
                          {110, 100, 145, 100, 0},
                          {110, 100, 0, 100, 0},
                          {110, 100, 60, 100, 0},
                          {110, 100, 300, 100, 0},
                          {110, 40, 100, 100, 0},
                          {110, 160, 130, 100, 0}});
}

TEST_F(OwnPixelCodeTest, SepiaMatchesTheLibrary)
{
    expectLikeTheLibrary({{157, 52428, 0, 0, 0}, {157, 0, 0, 0, 0}, {157, 32768, 0, 0, 0}, {157, 65535, 0, 0, 0}});
}

TEST_F(OwnPixelCodeTest, AHueChangeAndAnUnblurredOvalAreLeftToTheLibrary)
{
    const QImage source = pictures()[1].image;
    for (const Step& step : {Step{110, 100, 100, 150, 0}, Step{226, 0, 0.2f, 0, 0}}) {
        SCOPED_TRACE(describe(step));
        EXPECT_EQ(render(step, source, true), render(step, source, false));
    }
}

TEST_F(OwnPixelCodeTest, RecipesWithASaturationStepMatchTheLibrary)
{
    const QImage source = pictures()[1].image;
    for (int code :
         {301, 302, 303, 304, 305, 306, 307, 308, 309, 401, 402, 403, 404, 406, 407, 411, 415, 416, 417, 418}) {
        SCOPED_TRACE(code);
        engine.setDefaultValue();
        const QImage library = render({code, 0, 1, 0, 0}, source, false);
        engine.setDefaultValue();
        expectCloseToTheLibrary(render({code, 0, 1, 0, 0}, source, true), library);
    }
}

TEST_F(OwnPixelCodeTest, ANullPictureStaysAFailure)
{
    engine.setSigma(10);
    EXPECT_TRUE(convert(226, QImage()).isNull());
}

} // namespace
