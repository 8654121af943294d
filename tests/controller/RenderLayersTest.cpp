#include "RenderFixture.h"

#include "modal/EngineParams.h"
#include "modal/IMEffectModule.h"
#include "render/RenderLayers.h"

namespace {

class RenderLayers : public RenderFixture {
protected:
    // What the negate step makes of a picture, through the engine as the chain runs it.
    QImage negated(const QImage& picture) { return controller->getDarkImage(1, picture); }
};

TEST_F(RenderLayers, AStepsParametersFollowTheChannelRule)
{
    struct Case {
        const char* channel;
        int before;
        int expected;
    };
    const Case cases[] = {
        {"3", 1, IMEffectModule::channelMaskForIndex(3, 1)},
        {"19", 1, IMEffectModule::channelMaskForIndex(19, 1)},
        {"20", 7, 7}, // outside 0..19: the mask of the step before stays
        {"-1", 5, 5},
    };
    for (const Case& c : cases) {
        EffectStep step;
        step.setValue(effectkey::xmlneffectfunction, "110");
        step.setValue(effectkey::xmlimchannel, c.channel);
        step.setValue(effectkey::xmlradius, "1.5");
        step.setValue(effectkey::xmlimboolval1, "256"); // one byte: 0
        step.setValue(effectkey::xmlimboolval2, "3");
        EXPECT_EQ(render::channelAfter({step}, c.before), c.expected) << c.channel;
        const EngineParams params = render::effectChain({step}, c.before, 2.5).front();
        EXPECT_EQ(params.channelBefore, c.before);
        EXPECT_DOUBLE_EQ(params.pixelScale, 2.5);
        EXPECT_EQ(IMEffectModule::channelMaskForIndex(params.channelIndex, c.before), c.expected) << c.channel;
        EXPECT_EQ(params.neffectfunction, 110);
        EXPECT_FLOAT_EQ(params.radius.value_or(0), 1.5f);
        EXPECT_EQ(params.imboolval1, false);
        EXPECT_EQ(params.imboolval2, true);
        ASSERT_TRUE(params.color1);
        EXPECT_EQ(params.color1->a, 0.0); // a missing colour is 0, 0, 0, 0
    }
}

TEST_F(RenderLayers, LayerTable)
{
    const QImage picture = testsupport::cornerImage(40, 30);
    showPicture(picture);
    const QImage base = carrier->currentimage();
    ASSERT_EQ(base.size(), QSize(40, 30));
    // The light goes on at the unframed picture's own size.
    const QImage unlit = base;
    const QImage dark = negated(unlit);
    ASSERT_NE(dark, unlit);

    // A failing second step: the run's result is the first step's result.
    controller->setNeffectselectedindex(0);
    controller->doEffect();
    EXPECT_EQ(carrier->effectimage(), negated(base));
    // An index that names no effect stores nothing.
    const qint64 stored = carrier->effectimage().cacheKey();
    controller->setNeffectselectedindex(7);
    controller->doEffect();
    EXPECT_EQ(carrier->effectimage().cacheKey(), stored);
    controller->setNeffectselectedindex(-1);

    struct LightCase {
        int record;
        QImage expected;
        const char* why;
    };
    const LightCase lights[] = {
        {0, dark, "lighttexture03.jpg darkens first"},
        {1, unlit, "lighttexture07 is laid on without darkening"},
        {2, unlit, "a missing texture gives the unlit input"},
    };
    for (const LightCase& c : lights) {
        controller->setNlightselectedindex(c.record);
        carrier->updateLightImage(QImage());
        controller->dolight();
        EXPECT_EQ(carrier->lightimage(), c.expected) << c.why;
    }

    // The records run are the ones the index names, whatever the marks say.
    select(0, true);
    controller->setNlightselectedindex(1);
    controller->dolight();
    EXPECT_EQ(carrier->lightimage(), unlit);
    // An index that names a border draws no light: the layer stays as it was.
    const QImage before = carrier->lightimage();
    controller->setNlightselectedindex(3);
    controller->dolight();
    EXPECT_EQ(carrier->lightimage().cacheKey(), before.cacheKey());
}

TEST_F(RenderLayers, WithNothingSelectedOnlyTheAdjustmentsRun)
{
    showPicture(testsupport::cornerImage(40, 30));
    controller->setIsChanges(false);
    controller->doeffects();
    EXPECT_TRUE(carrier->effectimage().isNull());
    EXPECT_TRUE(carrier->lightimage().isNull());
    EXPECT_TRUE(carrier->frameimage().isNull());
    EXPECT_EQ(imageview->image().cacheKey(), carrier->currentimage().cacheKey());
    EXPECT_TRUE(controller->isChanges());
    EXPECT_TRUE(canvas.calls.isEmpty());
}

TEST_F(RenderLayers, BorderTable)
{
    showPicture(testsupport::cornerImage(300, 200));
    const platform::Rect frameBefore = carrier->frame();
    // Rule "0": the frame is drawn over the picture at its own size; no refit.
    controller->setNborderselectedindex(3);
    controller->doeffects();
    EXPECT_EQ(carrier->frameimage().size(), QSize(300, 200));
    EXPECT_EQ(carrier->frameimage().pixel(150, 100), qRgb(255, 0, 0));
    // The screen shows the picture and, in the overlay above the text objects, the frame alone.
    EXPECT_EQ(imageview->frameOverlay().image().pixel(150, 100), qRgb(255, 0, 0));
    EXPECT_EQ(imageview->image().size(), QSize(300, 200));
    EXPECT_NE(imageview->image().pixel(150, 100), qRgb(255, 0, 0));
    EXPECT_TRUE(canvas.calls.isEmpty());
    EXPECT_EQ(carrier->frame(), frameBefore);

    // Nine pieces: the result is never larger than the picture, the canvas is refitted to it and
    // gets exactly one release with no event, after the refit.
    controller->setNborderselectedindex(4);
    controller->doeffects();
    const QImage framed = carrier->frameimage();
    EXPECT_LE(framed.width(), 300);
    EXPECT_LE(framed.height(), 200);
    EXPECT_EQ(canvas.lastFitSize, (platform::Size{double(framed.width()), double(framed.height())}));
    EXPECT_EQ(canvas.calls.count("updateViewFromLoadImage"), 1);
    EXPECT_EQ(canvas.noneReleases, 1);
    EXPECT_LT(canvas.calls.indexOf("updateViewFromLoadImage"), canvas.calls.indexOf("mouseUp"));

    // An index that names a light draws no border: the layer is left as it was.
    controller->setNborderselectedindex(0);
    canvas.calls.clear();
    controller->doeffects();
    EXPECT_EQ(carrier->frameimage().cacheKey(), framed.cacheKey());
    EXPECT_TRUE(canvas.calls.isEmpty());
}

TEST_F(RenderLayers, ATrimmingBorderNeverSquashesThePicture)
{
    showPicture(testsupport::cornerImage(300, 200));
    const QSize base = carrier->currentimage().size();
    controller->setNlightselectedindex(1);
    controller->setNborderselectedindex(5);
    controller->renderSelectionChange();
    const QSize framed = carrier->frameimage().size();
    ASSERT_NE(framed, base) << "the border trims the picture";
    // Every click frames the picture at its own size, however the canvas was refitted to the last frame.
    for (int click = 0; click < 8; ++click) {
        controller->setNeffectselectedindex(click % 2 ? 2 : -1);
        controller->renderSelectionChange();
        EXPECT_EQ(carrier->lightimage().size(), base) << click;
        EXPECT_EQ(carrier->frameimage().size(), framed) << click;
    }
    EXPECT_EQ(canvas.lastFitSize, (platform::Size{double(framed.width()), double(framed.height())}));

    // Without the border the light goes on at the picture's own size and the canvas fits it again.
    controller->setNborderselectedindex(-1);
    controller->renderSelectionChange();
    EXPECT_EQ(carrier->lightimage().size(), base);
    EXPECT_EQ(imageview->image().size(), base);
    EXPECT_EQ(canvas.lastFitSize, (platform::Size{double(base.width()), double(base.height())}));
}

TEST_F(RenderLayers, TheScreenShowsWhatTheFullSizeRenderWrites)
{
    // A crop that fits the canvas as it is: the full-size render works at the screen's size.
    showPicture(testsupport::cornerImage(300, 200));
    controller->setNeffectselectedindex(2);
    controller->setNlightselectedindex(1);
    controller->setNborderselectedindex(5);
    controller->renderSelectionChange();
    ASSERT_EQ(carrier->cropimage().size(), carrier->cropsmallimage().size());
    EXPECT_EQ(controller->getSaveImage(false, {}), carrier->frameimage());
}

TEST_F(RenderLayers, AMissingFrameDrawsNothing)
{
    showPicture(testsupport::cornerImage(60, 40));
    QFile::remove(root + "/frame0.png");
    TextureCache::shared().clear();
    controller->setNborderselectedindex(3);
    controller->doeffects();
    EXPECT_EQ(carrier->frameimage(), carrier->currentimage());
}

} // namespace
