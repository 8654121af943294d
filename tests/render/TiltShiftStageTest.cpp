/*
 * Tests the layer stack's tilt-shift stage. It runs only when the switch is on and a mask is
 * given, blends the source with a blur through that mask, and keeps the blur while only the focus
 * area changes. The helpers build a mask from the geometry model at a chosen size and fill in
 * render inputs with the switch on.
 */
#include "render/TiltShiftStage.h"
#include "modal/TextureCache.h"
#include "render/LayerStack.h"
#include "render/TiltShiftBlur.h"
#include "render/TiltShiftGeometryModel.h"
#include "render/TiltShiftMask.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The mask is made at `size`, not at the picture's size. A non-zero `shift` moves the focus area
// sideways by that many pixels.
QImage ellipseMask(platform::Size size, double shift = 0)
{
    TiltShiftGeometryModel m;
    m.setBounds(size);
    m.setIsLiner(false);
    m.upSizeForFirst();
    // Both frames move by the same offset, so only the area's position changes, not its shape.
    m.updateViews(platform::offsetRect(m.innerView().frame, shift, 0),
                  platform::offsetRect(m.outerView().frame, shift, 0), false, 0);
    return tiltShiftMask(m);
}

// The default 3.7 becomes a blur radius of 3, as the last test shows.
RenderInputs tiltShiftOn(const QImage& source, const QImage& mask, double blur = 3.7)
{
    RenderInputs inputs;
    inputs.source = source;
    inputs.adjustments.enabletiltshiftblur = true;
    inputs.adjustments.tiltshiftblur = blur;
    inputs.tiltshiftmask = mask;
    return inputs;
}

} // namespace

TEST(TiltShiftStage, RunsOnlyWhenSwitchedOnWithAnArea)
{
    const QImage picture = testsupport::cornerImage(120, 80);
    const QImage mask = ellipseMask({60, 40});
    TextureCache cache;
    struct Case {
        bool on;
        bool withMask;
    } cases[] = {{false, true}, {true, false}, {false, false}};
    for (const Case& c : cases) {
        RenderInputs inputs = tiltShiftOn(picture, c.withMask ? mask : QImage());
        // Replaces the switch that `tiltShiftOn` turned on.
        inputs.adjustments.enabletiltshiftblur = c.on;
        LayerStack stack;
        const RenderedLayers layers = stack.render(inputs, cache);
        EXPECT_TRUE(layers.tiltshift.isNull()) << c.on << c.withMask;
        EXPECT_EQ(layers.shown(), picture) << c.on << c.withMask;
    }
}

// The editor's mask, made at its own size, is stretched over the picture, and the blur is the integer
// part of the value.
TEST(TiltShiftStage, ComposesThroughTheStretchedMaskWithTheWholeBlur)
{
    const QImage picture = testsupport::cornerImage(120, 80);
    const QImage mask = ellipseMask({60, 40});
    TextureCache cache;
    LayerStack stack;
    const RenderedLayers layers = stack.render(tiltShiftOn(picture, mask), cache);
    // The 60 x 40 mask is passed as is against the 120 x 80 picture, so the composition must
    // stretch it.
    const QImage expected = tiltShiftComposition(picture, getTiltShiftBlurImage(picture, 3), mask);
    EXPECT_EQ(layers.tiltshift, expected);
    EXPECT_EQ(layers.shown(), expected);
    EXPECT_EQ(layers.tiltshift.pixel(60, 40), picture.pixel(60, 40)) << "the middle stays sharp";
    EXPECT_NE(layers.tiltshift.pixel(0, 0), picture.pixel(0, 0)) << "the corner is blurred";
}

// A new focus area blends the kept blur again; a new blur value blurs again.
TEST(TiltShiftStage, KeepsTheBlurWhileOnlyTheAreaChanges)
{
    const QImage picture = testsupport::cornerImage(120, 80);
    LayerStack stack;
    // Equal cache keys mean the same image data, so the stage reused its blur rather than making a
    // new one.
    const qint64 blur = stack.tiltShiftBlur(picture, 3).cacheKey();
    const qint64 first = stack.tiltShift(tiltShiftOn(picture, ellipseMask({60, 40})), picture).cacheKey();
    EXPECT_EQ(stack.tiltShiftBlur(picture, 3).cacheKey(), blur);
    const QImage moved = stack.tiltShift(tiltShiftOn(picture, ellipseMask({60, 40}, 10)), picture);
    EXPECT_NE(moved.cacheKey(), first);
    EXPECT_EQ(stack.tiltShiftBlur(picture, 3).cacheKey(), blur);
    // Blur 5 gives radius 5, which no longer matches the kept radius 3.
    stack.tiltShift(tiltShiftOn(picture, ellipseMask({60, 40}), 5), picture);
    EXPECT_NE(stack.tiltShiftBlur(picture, 5).cacheKey(), blur);
}

TEST(TiltShiftStage, BlurRadiusIsTheIntegerPart)
{
    // The cases show the value truncated: 3.7 and 20.9 drop their fractions, and 0.5, negative
    // values and NaN give 0.
    const std::pair<double, int> cases[] = {{3.0, 3}, {3.7, 3}, {0.5, 0}, {20.9, 20}, {-2, 0}, {std::nan(""), 0}};
    for (const auto& [value, radius] : cases)
        EXPECT_EQ(render::tiltShiftBlurRadius(value), radius) << value;
}
