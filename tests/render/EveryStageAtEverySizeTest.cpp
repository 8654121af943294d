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
        // Where the caption crosses the frame (the frame's band at the left edge is 4 points wide), the
        // frame lies over it on the canvas as it does in the file.
        const TextObjectSnapshot& caption = scene.text.nodes.back();
        const int top = int(caption.origin.y + caption.boundSize.height);
        const QRect edge = QRect(0, screen.height() - top, 4, int(caption.boundSize.height)).intersected(screen.rect());
        for (const double factor : {1.0, 2.5, 4.0}) {
            const QImage full = everystage::savedRender(scene, photoAt(kCanvas * factor), cache);
            ASSERT_FALSE(full.isNull()) << area << " at " << factor;
            const QImage shrunk = full.scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                      .convertToFormat(QImage::Format_RGB32);
            const double d = meanDifference(shrunk, screen);
            const double e = meanDifference(shrunk.copy(edge), screen.copy(edge));
            std::printf("%s at %.1fx: %.2f, at the frame's edge %.2f\n", area, factor, d, e);
            EXPECT_LE(d, 4.0) << area << " at " << factor;
            EXPECT_LE(e, 4.0) << area << " at " << factor;
        }
    }
}
