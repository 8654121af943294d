#include "RenderFixture.h"

#include "controller/RenderLayers.h"
#include "modal/IMEffectModule.h"
#include "modal/Utilities.h"

namespace {

class RenderLayers : public RenderFixture {
protected:
    // What the negate step makes of a picture, through the engine as the chain runs it.
    QImage negated(const QImage& picture) { return controller->getDarkImage(1, picture); }
    QImage lightInput() const
    {
        const platform::Size f = carrier->frame().size;
        return CreateScaledCGImage(carrier->currentimage(), float(int(f.width)), float(int(f.height)));
    }
};

TEST_F(RenderLayers, LoadingAStepFollowsTheChannelRule)
{
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    std::lock_guard guard(IMEffectModule::engineLock());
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
        engine.setImchannel(c.before);
        loadIntoEngine(step, engine);
        EXPECT_EQ(engine.imchannel(), c.expected) << c.channel;
        EXPECT_EQ(engine.neffectfunction(), 110);
        EXPECT_FLOAT_EQ(engine.radius(), 1.5f);
        EXPECT_FALSE(engine.imboolval1());
        EXPECT_TRUE(engine.imboolval2());
        EXPECT_EQ(engine.color1().a, 0.0); // a missing colour is 0, 0, 0, 0
    }
}

TEST_F(RenderLayers, LayerTable)
{
    const QImage picture = testsupport::cornerImage(40, 30);
    showPicture(picture);
    const QImage base = carrier->currentimage();
    ASSERT_EQ(base.size(), QSize(40, 30));
    const QImage unlit = lightInput();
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
    controller->setNlightselectedindex(0);
    for (const LightCase& c : lights) {
        for (int i = 0; i < 3; ++i)
            select(i, i == c.record);
        carrier->updateLightImage(QImage());
        controller->dolight();
        EXPECT_EQ(carrier->lightimage(), c.expected) << c.why;
    }

    // The index says a light is selected, but no record is marked: the layer stays as it was.
    select(2, false);
    const QImage before = carrier->lightimage();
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
    controller->setNborderselectedindex(0);

    // Rule "0": the frame is drawn over the picture at the carrier's size; no refit.
    select(3, true);
    controller->doeffects();
    EXPECT_EQ(carrier->frameimage().size(), QSize(300, 200));
    EXPECT_EQ(carrier->frameimage().pixel(150, 100), qRgb(255, 0, 0));
    EXPECT_EQ(imageview->image().cacheKey(), carrier->frameimage().cacheKey());
    EXPECT_TRUE(canvas.calls.isEmpty());
    EXPECT_EQ(carrier->frame(), frameBefore);

    // Nine pieces: the result is never larger than the picture, the canvas is refitted to it and
    // gets exactly one release with no event, after the refit.
    select(3, false);
    select(4, true);
    controller->doeffects();
    const QImage framed = carrier->frameimage();
    EXPECT_LE(framed.width(), 300);
    EXPECT_LE(framed.height(), 200);
    EXPECT_EQ(canvas.lastFitSize, (platform::Size{double(framed.width()), double(framed.height())}));
    EXPECT_EQ(canvas.calls, QStringList({"updateViewFromLoadImage", "upTiltShiftData", "mouseUp"}));
    EXPECT_EQ(canvas.noneReleases, 1);

    // No record marked although the index is set: the layer is left as it was.
    select(4, false);
    canvas.calls.clear();
    controller->doeffects();
    EXPECT_EQ(carrier->frameimage().cacheKey(), framed.cacheKey());
    EXPECT_TRUE(canvas.calls.isEmpty());
}

TEST_F(RenderLayers, AMissingFrameDrawsNothing)
{
    showPicture(testsupport::cornerImage(60, 40));
    QFile::remove(root + "/frame0.png");
    TextureCache::shared().clear();
    controller->setNborderselectedindex(0);
    select(3, true);
    controller->doeffects();
    EXPECT_EQ(carrier->frameimage(), carrier->currentimage());
}

} // namespace
