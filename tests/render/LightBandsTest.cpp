#include "render/RenderLayers.h"

#include "modal/IMEffectModule.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Every compositing operator the shipped lights use, laid in bands of a few rows (one of them shorter
// than the rest), gives the same bytes as one pass.
TEST(LightBands, BandsGiveThePixelsOfOnePass)
{
    const QImage under = testsupport::colourImage(37, 23);
    QImage texture = testsupport::cornerImage(37, 23);
    // Some translucency, so the operators' alpha handling is part of the comparison.
    for (int y = 0; y < texture.height(); y += 3)
        for (int x = 0; x < texture.width(); ++x)
            texture.setPixelColor(x, y, QColor(x * 6, y * 10, 90, 128));
    for (int op : {38, 40, 41, 45, 46}) {
        EngineParams params;
        params.neffectfunction = 35;
        params.radius = 0;
        params.sigma = 0;
        params.nenum = op;
        const QImage whole = IMEffectModule::sharedIMEffectModule().run(params, under, texture);
        ASSERT_FALSE(whole.isNull()) << op;
        for (qint64 bandPixels : {qint64(37), qint64(37 * 5), qint64(37 * 22)}) {
            const QImage banded = render::compositeInBands(params, under, texture, bandPixels);
            EXPECT_EQ(banded, whole) << "operator " << op << ", band of " << bandPixels << " pixels";
        }
    }
}

// Handed over, the picture under the light takes the bands' result over its own pixels: a full-size
// save then makes no second picture.
TEST(LightBands, HandedOverPictureTakesTheResult)
{
    const QImage texture = testsupport::cornerImage(37, 23);
    EngineParams params;
    params.neffectfunction = 35;
    params.radius = 0;
    params.sigma = 0;
    params.nenum = 41;
    const QImage whole = IMEffectModule::sharedIMEffectModule().run(params, testsupport::colourImage(37, 23), texture);
    ASSERT_FALSE(whole.isNull());
    QImage under = testsupport::colourImage(37, 23);
    const uchar* pixels = under.constBits();
    const QImage banded = render::compositeInBands(params, std::move(under), texture, 37 * 5);
    EXPECT_EQ(banded.constBits(), pixels);
    EXPECT_EQ(banded, whole);
}

} // namespace
