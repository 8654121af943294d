// A picture with every stage on at once saved at one, two and a half and four times the canvas must
// look like the canvas once brought to its size.
#include "CatalogueLooks.h"
#include "EveryStageScene.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace cataloguelooks;

namespace {

constexpr QSize kCanvas(320, 224);

// The demo photograph brought to `size`: the saved picture is an enlargement, which is fair, since its
// lengths are what is being compared.
QImage photoAt(QSize size)
{
    return demoPhoto(1600)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

TEST(EveryStageAtEverySize, ASavedPictureBroughtToTheCanvasLooksLikeTheCanvas)
{
    platform::setResourcesOverride(QString());
    const EffectData data;
    TextureCache cache;
    for (const bool band : {true, false}) {
        const char* area = band ? "band" : "ellipse";
        const everystage::Scene scene = everystage::makeScene(data, photoAt(kCanvas), band, platform::resourcesPath());
        ASSERT_TRUE(everystage::complete(scene));
        const QImage screen = everystage::canvasRender(scene, cache).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(screen.isNull());
        for (const double factor : {1.0, 2.5, 4.0}) {
            const QImage full = everystage::savedRender(scene, photoAt(kCanvas * factor), cache);
            ASSERT_FALSE(full.isNull()) << area << " at " << factor;
            const QImage shrunk = full.scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                      .convertToFormat(QImage::Format_RGB32);
            const double d = meanDifference(shrunk, screen);
            std::printf("%s at %.1fx: %.2f\n", area, factor, d);
            EXPECT_LE(d, 4.0) << area << " at " << factor;
        }
    }
}
