// The looks' and sketches' composites of opaque pictures on our own code give the library's composite of
// the same pictures value for value; anything with transparency, or of another size, is left to the library.
#include "IMEffectEngineFixture.h"
#include "modal/WandPixelFilters.h"
#include "support/PixelChecks.h"
#include "support/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>
#include <wand/MagickWand.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Exports every pixel as four 16-bit values in RGBO order, row by row, giving w × h × 4 values.
std::vector<std::uint16_t> values(MagickWand* wand)
{
    const auto w = MagickGetImageWidth(wand), h = MagickGetImageHeight(wand);
    std::vector<std::uint16_t> all(w * h * 4);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(MagickExportImagePixels(wand, 0, 0, w, h, "RGBO", ShortPixel, all.data()));
    return all;
}

// Opaque 16-bit values of every kind, as a picture reaches a composite after earlier 16-bit steps.
MagickWand* deepPicture(int w, int h, std::uint32_t seed)
{
    // Multiplies in size_t, so a large w × h × 4 is not computed in int.
    std::vector<std::uint16_t> all(std::size_t(w) * std::size_t(h) * 4);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // A linear congruential step; only the upper 16 bits are kept, because the low bits of
        // such a generator repeat on short cycles; every fourth value is alpha, set to 65535.
        seed = seed * 1664525u + 1013904223u;
        all[i] = i % 4 == 3 ? 65535 : std::uint16_t(seed >> 16);
    }
    MagickWand* wand = NewMagickWand();
    // The caller owns the returned wand and must destroy it.
    EXPECT_TRUE(MagickConstituteImage(wand, std::size_t(w), std::size_t(h), "RGBA", ShortPixel, all.data()));
    return wand;
}

// Smooth shading that crosses the blends' thresholds (a half, a quarter) and hard steps.
QImage shading(int w, int h)
{
    // Red ramps across and green down (at w = 160, x = 80 gives red 127), blue alternates in
    // 8-pixel squares between 250 and a sine wave; max(1, w - 1) keeps a width of 1 from dividing
    // by zero.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           qRgb((x * 255) / std::max(1, w - 1), (y * 255) / std::max(1, h - 1),
                                (x / 8 + y / 8) % 2 ? 250 : int(127.5 + 127.5 * std::sin(x * 0.3))));
    return image;
}

// The operators the own composite is expected to handle; LinearBurn is used below as one it must
// decline.
constexpr CompositeOperator kOperators[] = {MultiplyCompositeOp, OverlayCompositeOp, SoftLightCompositeOp,
                                            ColorDodgeCompositeOp};

class OwnCompositeTest : public EngineFixture {};

TEST_F(OwnCompositeTest, OpaquePicturesMatchTheLibrary)
{
    const int w = 160, h = 120;
    const QImage layers[] = {shading(w, h), testsupport::colourImage(w, h)};
    // 4 operators × 2 pictures × 2 layers × 2 forms, 32 cases; the deep layer is only used for
    // layer 0, so layer 1 "as a wand" is the colour image turned into a wand.
    for (const CompositeOperator op : kOperators)
        for (int under = 0; under < 2; ++under)
            for (int layer = 0; layer < 2; ++layer)
                for (const bool deepLayer : {false, true}) {
                    SCOPED_TRACE("operator " + std::to_string(int(op)) + ", picture " + std::to_string(under) +
                                 ", layer " + std::to_string(layer) + (deepLayer ? " as a wand" : " as 8 bits"));
                    MagickWand* own = under == 0 ? deepPicture(w, h, 7) : engine.initMagick_Wand_Local(shading(w, h));
                    ASSERT_NE(own, nullptr);
                    // Cloned before the own composite writes into own, so both sides start from
                    // the same values.
                    MagickWand* library = CloneMagickWand(own);
                    MagickWand* over =
                        deepLayer && layer == 0 ? deepPicture(w, h, 99) : engine.initMagick_Wand_Local(layers[layer]);
                    ASSERT_NE(over, nullptr);
                    // An empty optional means the step is left to the library; a value is whether
                    // the own composite succeeded.
                    const std::optional<bool> laid =
                        deepLayer ? compositeOpaqueWand(own, over, op) : compositeOpaqueWand(own, layers[layer], op);
                    ASSERT_TRUE(laid.has_value());
                    EXPECT_TRUE(*laid);
                    EXPECT_TRUE(MagickCompositeImage(library, over, op, 0, 0));
                    // Exact equality of every 16-bit value, not a tolerance.
                    EXPECT_EQ(values(own), values(library));
                    DestroyMagickWand(over);
                    DestroyMagickWand(own);
                    DestroyMagickWand(library);
                }
}

TEST_F(OwnCompositeTest, TransparencyOtherSizesAndOtherOperatorsAreLeftToTheLibrary)
{
    const QImage opaque = shading(40, 30);
    const QImage seeThrough = testsupport::semiTransparentImage(40, 30);
    struct Case {
        const char* name;
        QImage under, layer;
        CompositeOperator op;
    };
    const std::vector<Case> cases = {
        {"transparent picture", seeThrough, opaque, OverlayCompositeOp},
        {"transparent layer", opaque, seeThrough, SoftLightCompositeOp},
        {"smaller layer", opaque, shading(20, 30), MultiplyCompositeOp},
        {"another operator", opaque, opaque, LinearBurnCompositeOp},
    };
    // Each declined case is tried with the layer given both as a QImage and as a wand.
    for (const Case& c : cases)
        for (const bool asWand : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (asWand ? " as a wand" : " as 8 bits"));
            MagickWand* wand = engine.initMagick_Wand_Local(c.under);
            MagickWand* layer = engine.initMagick_Wand_Local(c.layer);
            ASSERT_NE(wand, nullptr);
            ASSERT_NE(layer, nullptr);
            // Taken first, so a declined composite must also leave the picture's values untouched.
            const std::vector<std::uint16_t> before = values(wand);
            const std::optional<bool> laid =
                asWand ? compositeOpaqueWand(wand, layer, c.op) : compositeOpaqueWand(wand, c.layer, c.op);
            EXPECT_FALSE(laid.has_value());
            EXPECT_EQ(values(wand), before);
            DestroyMagickWand(layer);
            DestroyMagickWand(wand);
        }
}

} // namespace
