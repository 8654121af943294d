// The sketches' grey and opacity passes, which work on the picture's own buffer, hold to the library's
// pixel iterator value for value.
#include "IMEffectEngineFixture.h"
#include "modal/IMEffectRecipesSteps.h"
#include "support/PixelChecks.h"
#include "support/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>
#include <wand/MagickWand.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The pass as the library's iterator makes it: each pixel read as reals, changed, written back row by row.
void iteratorPass(MagickWand* wand, const std::function<void(MagickPixelPacket&)>& change)
{
    // The iterator walks the wand's current image. If creating it fails, the ASSERT returns from
    // this function at once.
    PixelIterator* iterator = NewPixelIterator(wand);
    ASSERT_NE(iterator, nullptr);
    size_t count = 0;
    // PixelGetNextIteratorRow returns null after the last row, which ends the loop. It sets count
    // to the number of pixels in the row.
    while (PixelWand** row = PixelGetNextIteratorRow(iterator, &count)) {
        for (size_t x = 0; x < count; ++x) {
            MagickPixelPacket pixel;
            // Each pixel is read into MagickPixelPacket's real-valued channels, so the change
            // works on reals, as the library's own pass does.
            PixelGetMagickColor(row[x], &pixel);
            change(pixel);
            PixelSetMagickColor(row[x], &pixel);
        }
        // Changes made through the row's pixel wands reach the image only when the row is
        // synchronised. Without this call the library side would keep its original pixels.
        PixelSyncIterator(iterator);
    }
    DestroyPixelIterator(iterator);
}

std::vector<std::uint16_t> values(MagickWand* wand)
{
    const auto w = MagickGetImageWidth(wand), h = MagickGetImageHeight(wand);
    // Four 16-bit values are kept per pixel in RGBO order, with opacity rather than alpha, so any
    // difference in opacity is compared too.
    std::vector<std::uint16_t> all(w * h * 4);
    EXPECT_TRUE(MagickExportImagePixels(wand, 0, 0, w, h, "RGBO", ShortPixel, all.data()));
    return all;
}

class RecipePixelPasses : public EngineFixture {};

TEST_F(RecipePixelPasses, MatchTheLibrarysIteratorExactly)
{
    const std::vector<std::pair<const char*, QImage>> pictures = {
        {"colours", testsupport::colourImage(90, 70)},
        {"semi-transparent", testsupport::semiTransparentImage(40, 30)},
        {"1x1", testsupport::solidImage(1, 1, QColor(200, 120, 40))},
        {"tall", testsupport::colourImage(3, 300)},
    };
    struct Pass {
        const char* name;
        std::function<bool(MagickWand*)> own;
        std::function<void(MagickPixelPacket&)> literal;
    };
    // These are the familiar luma weights, 0.299, 0.587 and 0.114, which sum to 1.
    const auto grey = [](double r, double g, double b) { return 0.299 * r + 0.587 * g + 0.114 * b; };
    const std::vector<Pass> passes = {
        {"luma", [](MagickWand* w) { return recipes::greyPass(w, recipes::Grey::Luma); },
         [&](MagickPixelPacket& p) { p.red = p.green = p.blue = grey(p.red, p.green, p.blue); }},
        {"mean", [](MagickWand* w) { return recipes::greyPass(w, recipes::Grey::Mean); },
         [](MagickPixelPacket& p) { p.red = p.green = p.blue = (p.red + p.green + p.blue) / 3; }},
        {"opacity", [](MagickWand* w) { return recipes::opacityPass(w, 33660); },
         [](MagickPixelPacket& p) { p.opacity = 33660; }},
    };
    for (const auto& [name, image] : pictures)
        for (const Pass& pass : passes) {
            SCOPED_TRACE(std::string(name) + " " + pass.name);
            // The library wand is cloned from the engine's wand before either pass runs, so both
            // start from identical pixels.
            MagickWand* own = engine.initMagick_Wand_Local(image);
            ASSERT_NE(own, nullptr);
            MagickWand* library = CloneMagickWand(own);
            EXPECT_TRUE(pass.own(own));
            iteratorPass(library, pass.literal);
            // The values must match exactly, at 16 bits per channel, with no tolerance.
            EXPECT_EQ(values(own), values(library));
            DestroyMagickWand(own);
            DestroyMagickWand(library);
        }
}

} // namespace
