/*
 * Tests the turn and mirror helpers in render and the carrier's rotation chain. distinctPixels
 * builds a 4 by 3 picture in which no two pixels match, so any misplaced pixel shows, and
 * throughEngine runs a picture through the shared effect module with a function code. The plain
 * tests hold turnImage and mirrorImage to explicit index maps and to the engine's output, and
 * BaseBuilderChain presses btnRotation, btnFlip and btnFlop on a shown picture.
 */
#include "RenderFixture.h"

#include "modal/EngineParams.h"
#include "modal/IMEffectModule.h"
#include "render/RenderLayers.h"

namespace {

// Every pixel of a 4 x 3 picture distinct.
QImage distinctPixels()
{
    QImage picture(4, 3, QImage::Format_ARGB32_Premultiplied);
    // Red follows x, green follows y, and blue is 10 times the pixel's row-major index, so every
    // pixel differs; for example (3, 2) is (200, 210, 110).
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, qRgb(20 + 60 * x, 30 + 90 * y, 10 * (x + 4 * y)));
    }
    return picture;
}

QImage throughEngine(const QImage& picture, int code)
{
    EngineParams params;
    params.neffectfunction = code;
    // Only the function code is set; every other EngineParams field keeps its default.
    return IMEffectModule::sharedIMEffectModule().run(params, picture);
}

TEST(BaseBuilder, QuarterTurnsMovePixelsExactly)
{
    const QImage source = distinctPixels();

    const QImage at90 = render::turnImage(source, 90);
    ASSERT_EQ(at90.size(), QSize(3, 4));
    // The top edge becomes the left edge: the left column, top to bottom, is the top row right to left.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(at90.pixel(0, i), source.pixel(3 - i, 0)) << i;

    const QImage at180 = render::turnImage(source, 180);
    ASSERT_EQ(at180.size(), QSize(4, 3));
    const QImage at270 = render::turnImage(source, 270);
    ASSERT_EQ(at270.size(), QSize(3, 4));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(at180.pixel(3 - x, 2 - y), source.pixel(x, y));
            // The top edge becomes the right edge.
            EXPECT_EQ(at270.pixel(2 - y, x), source.pixel(x, y));
        }
    }
    EXPECT_EQ(at90.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(render::turnImage(source, 0), source);
}

TEST(BaseBuilder, FlipThenFlopIsAHalfTurn)
{
    const QImage source = distinctPixels();
    // Mirroring both axes at once equals a half turn, and the same mirror applied twice gives the
    // source back.
    EXPECT_EQ(render::mirrorImage(source, true, true), render::turnImage(source, 180));
    EXPECT_EQ(render::mirrorImage(render::mirrorImage(source, true, false), true, false), source);
}

TEST(BaseBuilder, MirrorsEqualTheEngineCodes)
{
    QImage source = distinctPixels();
    source.setPixel(1, 1, qRgba(40, 20, 10, 128)); // premultiplied bytes cross unchanged
    // Each code must give the same bytes as mirrorImage with the matching flags, the
    // half-transparent pixel included.
    const QImage flipped = throughEngine(source, 64);
    const QImage flopped = throughEngine(source, 66);
    ASSERT_FALSE(flipped.isNull());
    ASSERT_FALSE(flopped.isNull());
    EXPECT_EQ(render::mirrorImage(source, true, false), flipped);
    EXPECT_EQ(render::mirrorImage(source, false, true), flopped);
}

class BaseBuilderChain : public RenderFixture {};

TEST_F(BaseBuilderChain, FourPressesGiveTheOriginalBack)
{
    const QImage source = distinctPixels();
    showPicture(source);
    ASSERT_EQ(carrier->currentimage(), source);
    for (int press = 1; press <= 4; ++press) {
        controller->btnRotation();
        // The turn counts 90, 180 and 270, then 0 after the fourth press; odd presses turn the 4
        // by 3 size into 3 by 4.
        EXPECT_EQ(carrier->nRation(), press * 90 % 360);
        const QSize expected = press % 2 ? QSize(3, 4) : QSize(4, 3);
        EXPECT_EQ(carrier->currentimage().size(), expected) << press;
        // The base builder records the turned size for the refit.
        EXPECT_EQ(carrier->originimagesize(), (platform::Size{double(expected.width()), double(expected.height())}));
    }
    EXPECT_EQ(carrier->currentimage(), source);
}

TEST_F(BaseBuilderChain, FlipAndFlopReRenderWithoutTurning)
{
    const QImage source = distinctPixels();
    showPicture(source);
    // baseGeneration must rise, showing that the base was rebuilt, while the turn stays 0 and
    // updateViewFromLoadImage is never called.
    const quint64 generation = carrier->baseGeneration();
    controller->btnFlip();
    controller->btnFlop();
    EXPECT_EQ(carrier->nRation(), 0);
    EXPECT_TRUE(controller->isBtnRotation());
    EXPECT_EQ(carrier->currentimage(), render::turnImage(source, 180));
    EXPECT_GT(carrier->baseGeneration(), generation);
    // Each of the two presses logs one updateCompareImageState:NO.
    EXPECT_EQ(canvas.calls.count("updateCompareImageState:NO"), 2);
    EXPECT_FALSE(canvas.calls.contains("updateViewFromLoadImage"));
}

} // namespace
