/*
 * Tests `LayerStack`'s staged render of base, effect, light and framed layers, each kept by the
 * stack and rerun only when its own selection or an earlier stage changes. The fixture writes two
 * light textures and a half-transparent frame into a temporary folder, then points `resourcesPath`
 * there. Inputs start with one effect step, the first light and one border. `keys()` collects each
 * layer's `QImage` cache key, so whether a stage reran can be compared without reading pixels.
 */
#include "render/LayerStack.h"
#include "modal/TextureCache.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kNegate = 115;
constexpr int kAddNoise = 7;

// A one-step effect record whose function is given by its numeric code as text.
EffectStep effectStep(int code)
{
    EffectStep step;
    step.setValue(effectkey::xmleffecttype, "effect");
    step.setValue(effectkey::xmlneffectfunction, QString::number(code));
    step.setValue(effectkey::xmlimchannel, "0");
    step.setValue(effectkey::xmlnenum, "2");
    return step;
}

// `image` starts with a slash and names a file saved under `root`, which becomes `resourcesPath`.
EffectStep layerRecord(const char* type, const char* image, const char* rule = "0")
{
    EffectStep step;
    step.setValue(effectkey::xmleffecttype, type);
    step.setValue(effectkey::xmleffectimage, image);
    step.setValue(effectkey::xmlnenum, "22");
    step.setValue(effectkey::xmlframerule, rule);
    return step;
}

// The stages straight from their inputs: no view, no catalogue, no controller.
class LayerStackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = testsupport::makeTempFolder(dir);
        QImage texture(16, 16, QImage::Format_ARGB32_Premultiplied);
        texture.fill(QColor(200, 180, 40));
        ASSERT_TRUE(texture.save(root + "/lighttexture07.jpg", "JPG"));
        texture.fill(QColor(40, 180, 200));
        ASSERT_TRUE(texture.save(root + "/lighttexture08.jpg", "JPG"));
        // The frame is saved as PNG so its half-transparent red keeps its alpha.
        texture.fill(QColor(255, 0, 0, 128));
        ASSERT_TRUE(texture.save(root + "/frame0.png", "PNG"));
        cache.clear();
        inputs.resourcesPath = root;
        inputs.source = testsupport::cornerImage(40, 30);
        inputs.darkeffect = {effectStep(kNegate)};
        selectEffect(0, {effectStep(kNegate)});
        selectLight(0, "/lighttexture07.jpg");
        inputs.nborderselectedindex = 0;
        inputs.borders = {layerRecord("border", "/frame0.png")};
    }

    void selectEffect(int index, std::vector<EffectStep> steps)
    {
        inputs.neffectselectedindex = index;
        inputs.effect = std::move(steps);
    }
    void selectLight(int index, const char* image)
    {
        inputs.nlightselectedindex = index;
        inputs.light = layerRecord("light", image);
    }

    struct Keys {
        qint64 base, effect, light, framed;
    };
    // Equal cache keys mean the same shared image came back, i.e. the stage returned its kept
    // result instead of running again.
    static Keys keys(const RenderedLayers& layers)
    {
        return {layers.base.cacheKey(), layers.effect.cacheKey(), layers.light.cacheKey(), layers.framed.cacheKey()};
    }

    QTemporaryDir dir;
    QString root;
    TextureCache cache;
    RenderInputs inputs;
    LayerStack stack;
};

TEST_F(LayerStackTest, AChangeRerunsOnlyTheStagesAfterIt)
{
    // A second render with identical inputs must return every layer unchanged.
    const Keys first = keys(stack.render(inputs, cache));
    const Keys again = keys(stack.render(inputs, cache));
    EXPECT_EQ(again.base, first.base);
    EXPECT_EQ(again.effect, first.effect);
    EXPECT_EQ(again.light, first.light);
    EXPECT_EQ(again.framed, first.framed);

    // Another border: only the border runs again.
    inputs.nborderselectedindex = 1;
    const Keys border = keys(stack.render(inputs, cache));
    EXPECT_EQ(border.effect, first.effect);
    EXPECT_EQ(border.light, first.light);
    EXPECT_NE(border.framed, first.framed);

    // Another light (one that darkens first): the light and the border, as a fresh render makes them.
    selectLight(1, "/lighttexture08.jpg");
    const RenderedLayers relit = stack.render(inputs, cache);
    const Keys light = keys(relit);
    // A fresh `LayerStack` has no kept layers. Equality shows a stack reached from other lights
    // renders the same pixels as a first render. Going back to light 1 must then reproduce the
    // earlier light layer.
    EXPECT_EQ(relit.light, LayerStack().render(inputs, cache).light);
    selectLight(2, "/lighttexture07.jpg");
    EXPECT_EQ(stack.render(inputs, cache).light, LayerStack().render(inputs, cache).light);
    selectLight(1, "/lighttexture08.jpg");
    EXPECT_EQ(stack.render(inputs, cache).light, relit.light);
    EXPECT_EQ(light.effect, first.effect);
    EXPECT_NE(light.light, border.light);
    EXPECT_NE(light.framed, border.framed);

    // Another effect: everything after the base.
    selectEffect(2, {effectStep(kNegate), effectStep(kNegate)});
    const Keys effect = keys(stack.render(inputs, cache));
    EXPECT_EQ(effect.base, first.base);
    EXPECT_NE(effect.effect, light.effect);
    EXPECT_NE(effect.light, light.light);
    EXPECT_NE(effect.framed, light.framed);

    // A turn changes the base and so every layer.
    inputs.nRation = 90;
    const RenderedLayers turned = stack.render(inputs, cache);
    EXPECT_NE(turned.base.cacheKey(), first.base);
    EXPECT_EQ(turned.framed.size(), QSize(30, 40));
}

TEST_F(LayerStackTest, NoiseRunsAgainOnEveryRequest)
{
    selectEffect(0, {effectStep(kAddNoise)});
    // The cache key differs each time with identical inputs, so this effect is never kept.
    const qint64 first = stack.render(inputs, cache).effect.cacheKey();
    EXPECT_NE(stack.render(inputs, cache).effect.cacheKey(), first);
}

TEST_F(LayerStackTest, LayersFollowTheSelection)
{
    struct Case {
        int effect, light, border;
        const char* shown; // the layer the render ends with
    };
    const Case cases[] = {
        {-1, -1, -1, "base"}, {0, -1, -1, "effect"}, {0, 0, -1, "light"}, {-1, 0, -1, "light"}, {0, 0, 0, "framed"},
    };
    for (const Case& c : cases) {
        inputs.neffectselectedindex = c.effect;
        inputs.nlightselectedindex = c.light;
        inputs.nborderselectedindex = c.border;
        const RenderedLayers layers = stack.render(inputs, cache);
        EXPECT_EQ(layers.effect.isNull(), c.effect < 0) << c.shown;
        EXPECT_EQ(layers.light.isNull(), c.light < 0) << c.shown;
        EXPECT_EQ(layers.framed.isNull(), c.border < 0) << c.shown;
        const QImage& expected = QString(c.shown) == "framed"   ? layers.framed
                                 : QString(c.shown) == "light"  ? layers.light
                                 : QString(c.shown) == "effect" ? layers.effect
                                                                : layers.base;
        EXPECT_EQ(layers.shown().cacheKey(), expected.cacheKey()) << c.shown;
        // No selection changes the size, including the border.
        EXPECT_EQ(layers.shown().size(), QSize(40, 30)) << c.shown;
    }
}

} // namespace
