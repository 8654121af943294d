// Each render passes the engine the scale of its picture against the display copy, so a blur looks the
// same in the browser, on the screen and in the saved file.
#include "CatalogueLooks.h"
#include "modal/TextureCache.h"
#include "render/BrowserLists.h"
#include "render/FullSizeRender.h"
#include "render/LayerStack.h"
#include "render/RenderLayers.h"

#include <gtest/gtest.h>

namespace {

using cataloguelooks::areaAverage;
using cataloguelooks::meanDifference;

constexpr double kCanvasSigma = 4;

EffectStep blurStep()
{
    EffectStep step;
    step.setValue(effectkey::xmleffecttype, "effect");
    step.setValue(effectkey::xmlneffectfunction, "73");
    step.setValue(effectkey::xmlimchannel, "19");
    step.setValue(effectkey::xmlradius, "0");
    step.setValue(effectkey::xmlsigma, QString::number(kCanvasSigma));
    return step;
}

// Vertical stripes 8 px wide at `scale` 1: the same picture at every size.
QImage stripes(QSize canvas, int scale)
{
    QImage image(canvas * scale, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x / (8 * scale)) % 2 ? qRgb(230, 200, 40) : qRgb(20, 40, 90));
    return image;
}

QImage opaque(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

class PixelScaleWiring : public ::testing::Test {
protected:
    void SetUp() override
    {
        inputs.source = stripes(kCanvas, 1);
        inputs.neffectselectedindex = 0;
        inputs.effect = {blurStep()};
    }
    QImage screen() { return LayerStack().render(inputs, cache).shown(); }

    static constexpr QSize kCanvas{96, 48};
    RenderInputs inputs;
    TextureCache cache;
};

TEST_F(PixelScaleWiring, AFullSizeRenderShrunkToTheScreenLooksLikeTheScreen)
{
    struct Case {
        const char* name;
        bool customsize;
        QSize size;
        int shrink; // the saved picture over the screen's
    };
    const Case cases[] = {
        {"own size, four times the display copy", false, {}, 4},
        {"a custom size, twice the display copy", true, kCanvas * 2, 2},
    };
    const QImage onScreen = opaque(screen());
    for (const Case& c : cases) {
        RenderSnapshot snapshot;
        snapshot.inputs = inputs;
        snapshot.iscroped = true;
        snapshot.cropimage = stripes(kCanvas, 4);
        snapshot.customsize = c.customsize;
        snapshot.size = c.size;
        const QImage saved = renderFullSize(snapshot, cache);
        ASSERT_EQ(saved.size(), kCanvas * c.shrink) << c.name;
        EXPECT_LT(meanDifference(areaAverage(saved, c.shrink), onScreen), 1.5) << c.name;
        // The same numbers taken as they are would blur the large picture far less.
        const QImage unscaled = render::runEffect(inputs.effect, stripes(kCanvas, c.shrink), 1.0);
        EXPECT_GT(meanDifference(areaAverage(unscaled, c.shrink), onScreen), 8) << c.name;
    }
}

TEST_F(PixelScaleWiring, ABrowserThumbnailLooksLikeTheScreenShrunkToIt)
{
    // 240 x 188 has the thumbnail's proportions: the thumbnail is the display copy at half size.
    inputs.source = stripes({120, 94}, 2);
    BrowserRebuildJob job;
    job.width = 120;
    job.height = 94;
    job.effects = {inputs.effect};
    TextureCache thumbnails;
    const BrowserLists lists =
        browserlists::build(job, inputs.source, IMEffectModule::sharedIMEffectModule(), thumbnails);
    ASSERT_EQ(lists.effectimages.size(), 2u);
    const QImage thumbnail = opaque(lists.effectimages[1].browse_image);
    ASSERT_EQ(thumbnail.size(), QSize(120, 94));
    EXPECT_LT(meanDifference(thumbnail, areaAverage(screen(), 2)), 1.5);
    const QImage unscaled = render::runEffect(inputs.effect, stripes({120, 94}, 1), 1.0);
    EXPECT_GT(meanDifference(opaque(unscaled), areaAverage(screen(), 2)), 8);
}

TEST(ThumbnailScale, IsHowFarTheDisplayCopyIsReduced)
{
    struct Case {
        QSize display;
        double expected;
    };
    const Case cases[] = {
        {{1000, 700}, 94.0 / 700},  // wider than 120:94: the height decides
        {{700, 1000}, 120.0 / 700}, // taller: the width decides
        {{240, 188}, 0.5},
        {{60, 47}, 2}, // a small picture is enlarged
        {{8, 8}, 4},   // a tiny one no more than four times
        {{1, 1}, 4},
        {{0, 0}, 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(browserlists::thumbnailScale(QImage(c.display, QImage::Format_RGB32), 120, 94), c.expected)
            << c.display.width() << " x " << c.display.height();
}

TEST_F(PixelScaleWiring, AKeptEffectLayerIsMadeAgainAtAnotherScale)
{
    LayerStack stack;
    const QImage picture = stripes(kCanvas, 1);
    const QImage atOne = stack.effect(inputs, picture);
    EXPECT_EQ(stack.effect(inputs, picture).cacheKey(), atOne.cacheKey());
    inputs.pixelScale = 0.25;
    const QImage atQuarter = stack.effect(inputs, picture);
    EXPECT_NE(atQuarter, atOne);
    EXPECT_EQ(atQuarter, render::runEffect(inputs.effect, picture, 0.25));
}

} // namespace
