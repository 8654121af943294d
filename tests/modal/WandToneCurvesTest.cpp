// Levels and brightness-contrast laid over a picture through the tone curves give the library's own
// values, value for value, and the looks built from them stay with the library's result.
#include "modal/WandToneCurves.h"
#include "IMEffectEngineFixture.h"
#include "PictureDifference.h"
#include "support/PixelChecks.h"
#include "support/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>
#include <wand/MagickWand.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::uint16_t> values(MagickWand* wand)
{
    const auto w = MagickGetImageWidth(wand), h = MagickGetImageHeight(wand);
    std::vector<std::uint16_t> all(w * h * 4);
    EXPECT_TRUE(MagickExportImagePixels(wand, 0, 0, w, h, "RGBO", ShortPixel, all.data()));
    return all;
}

// 16-bit values of every kind, as a picture reaches a look after earlier 16-bit steps, under falling alpha.
MagickWand* deepPicture(int w, int h)
{
    std::vector<std::uint16_t> all(std::size_t(w) * std::size_t(h) * 4);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < all.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        all[i] = i % 4 == 3 ? std::uint16_t(65535 - (i / 4) * 65535 / (all.size() / 4)) : std::uint16_t(state >> 16);
    }
    MagickWand* wand = NewMagickWand();
    EXPECT_TRUE(MagickConstituteImage(wand, std::size_t(w), std::size_t(h), "RGBA", ShortPixel, all.data()));
    return wand;
}

class WandToneCurvesTest : public EngineFixture {
protected:
    void TearDown() override
    {
        engine.setUsesOwnPixelCode(true);
        EngineFixture::TearDown();
    }
};

TEST_F(WandToneCurvesTest, LevelsAndContrastMatchTheLibraryExactly)
{
    struct Picture {
        const char* name;
        std::function<MagickWand*()> make;
    };
    const std::vector<Picture> pictures = {
        {"colours", [&] { return engine.initMagick_Wand_Local(testsupport::colourImage(90, 70)); }},
        {"semi-transparent", [&] { return engine.initMagick_Wand_Local(testsupport::semiTransparentImage(40, 30)); }},
        {"1x1", [&] { return engine.initMagick_Wand_Local(testsupport::solidImage(1, 1, QColor(200, 120, 40))); }},
        {"16-bit values", [] { return deepPicture(300, 200); }},
    };
    struct Operation {
        const char* name;
        std::function<MagickBooleanType(MagickWand*)> run;
    };
    // The looks' kinds of level: a gamma on one channel, black below 0 and white above the range, the RGB
    // channels value that changes nothing, the default channels; then the sketches' and looks' contrasts.
    const std::vector<Operation> operations = {
        {"red gamma", [](MagickWand* w) { return MagickLevelImageChannel(w, RedChannel, -1, 0.59, 65279); }},
        {"green stretch", [](MagickWand* w) { return MagickLevelImageChannel(w, GreenChannel, -20480, 1, 71424); }},
        {"blue lift", [](MagickWand* w) { return MagickLevelImageChannel(w, BlueChannel, 12287, 1.11, 57855); }},
        {"rgb channels", [](MagickWand* w) { return MagickLevelImageChannel(w, RGBChannels, 0, 1, 70400); }},
        {"default level", [](MagickWand* w) { return MagickLevelImage(w, 5610, 0.6, 61200); }},
        {"contrast", [](MagickWand* w) { return MagickBrightnessContrastImage(w, 0, 15); }},
        {"darker contrast",
         [](MagickWand* w) { return MagickBrightnessContrastImageChannel(w, DefaultChannels, -3, 3); }},
    };
    for (const Picture& picture : pictures)
        for (const Operation& operation : operations) {
            SCOPED_TRACE(std::string(picture.name) + ", " + operation.name);
            MagickWand* own = picture.make();
            ASSERT_NE(own, nullptr);
            MagickWand* library = CloneMagickWand(own);
            EXPECT_TRUE(throughToneCurves(true, own, operation.run));
            EXPECT_TRUE(operation.run(library));
            EXPECT_EQ(values(own), values(library));
            DestroyMagickWand(own);
            DestroyMagickWand(library);
        }
}

// The catalogue's level codes, in 8-bit terms, on single channels, the default channels and all channels
// (the opacity among them, left to the library).
TEST_F(WandToneCurvesTest, LevelCodesMatchTheLibraryExactly)
{
    const std::vector<QImage> pictures = {testsupport::colourImage(120, 90), testsupport::semiTransparentImage(40, 30)};
    constexpr int kAllChannels = 134217727;
    struct Case {
        int code;
        int channel;
        float black, gamma, white;
    };
    for (const Case& c : {Case{102, 1, 10, 0.8f, 240}, Case{103, 1, 0, 1.15f, 255}, Case{103, 4, 0, 0.8f, 255},
                          Case{103, 134217719, 30, 1.4f, 200}, Case{103, kAllChannels, 20, 0.7f, 230}})
        for (const QImage& picture : pictures) {
            SCOPED_TRACE(std::to_string(c.code) + " on channels " + std::to_string(c.channel) + ", " +
                         std::to_string(picture.width()) + " wide");
            QImage results[2];
            for (const bool own : {false, true}) {
                engine.setUsesOwnPixelCode(own);
                engine.setImchannel(c.channel);
                engine.setRadius(c.black);
                engine.setSigma(c.gamma);
                engine.setBrightness(c.white);
                results[own] = convert(c.code, picture);
                ASSERT_FALSE(results[own].isNull());
            }
            EXPECT_EQ(results[true], results[false]);
        }
}

// The looks made of levels and contrast alone, and a look whose first level follows the step's channel
// onto the opacity, which the curves leave to the library.
TEST_F(WandToneCurvesTest, LooksOfLevelsMatchTheLibrary)
{
    const std::vector<QImage> pictures = {testsupport::colourImage(120, 90), testsupport::semiTransparentImage(40, 30)};
    // All channels, the opacity among them.
    constexpr int kAllChannels = 134217727;
    struct Case {
        int code;
        int channel;
        bool exact;
    };
    for (const Case& c : {Case{405, 1, true}, Case{408, 1, true}, Case{409, 1, true}, Case{303, kAllChannels, false}})
        for (const QImage& picture : pictures) {
            SCOPED_TRACE(std::to_string(c.code) + " on " + std::to_string(picture.width()));
            engine.setDefaultValue();
            engine.setImchannel(c.channel);
            engine.setUsesOwnPixelCode(false);
            const QImage library = convert(c.code, picture);
            engine.setDefaultValue();
            engine.setImchannel(c.channel);
            engine.setUsesOwnPixelCode(true);
            const QImage own = convert(c.code, picture);
            ASSERT_FALSE(library.isNull());
            ASSERT_FALSE(own.isNull());
            if (c.exact) {
                EXPECT_EQ(own, library);
                continue;
            }
            const Difference d = difference(own, library);
            for (int channel = 0; channel < 4; ++channel) {
                EXPECT_LE(d.mean[channel], 0.5) << "channel " << channel;
                EXPECT_LE(d.max[channel], 3) << "channel " << channel;
            }
        }
}

} // namespace
