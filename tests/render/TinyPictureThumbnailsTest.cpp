// A picture a few pixels wide: its thumbnails are enlargements of it, and the lengths of the looks must
// not grow with that enlargement past what the thumbnail can show.
#include "modal/IMEffectModule.h"
#include "modal/TextureCache.h"
#include "platform/services/ProgramPaths.h"
#include "render/BrowserLists.h"
#include "render/EffectData.h"
#include "render/RenderLayers.h"

#include <QImage>
#include <gtest/gtest.h>

#include <chrono>

namespace {

QImage tinyPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(40 + 50 * x % 200, 200 - 30 * y % 180, 90));
    return image;
}

TEST(TinyPicture, EveryLookAndItsThumbnailRenderPromptly)
{
    platform::setResourcesOverride(QString());
    const EffectData catalogue;
    // Shared, so the recipes' textures are read once, not once for each size.
    TextureCache cache;
    for (const QSize size : {QSize(1, 1), QSize(2, 2), QSize(7, 5)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        const QImage picture = tinyPicture(size.width(), size.height());
        const auto start = std::chrono::steady_clock::now();
        for (const Effect& effect : catalogue.effectarray()) {
            std::vector<EffectStep> steps;
            for (const EffectStepPtr& step : effect)
                steps.push_back(*step);
            EXPECT_EQ(render::runEffect(steps, picture, 1.0).size(), size);
        }
        const BrowserLists lists =
            browserlists::build(browserlists::rebuildJob(catalogue, 120, 94, platform::resourcesPath() + "/"), picture,
                                IMEffectModule::sharedIMEffectModule(), cache);
        ASSERT_EQ(lists.effectimages.size(), catalogue.effectarray().size() + 1);
        for (std::size_t i = 1; i < lists.effectimages.size(); ++i)
            EXPECT_EQ(lists.effectimages[i].browse_image.size(), QSize(120, 94))
                << lists.effectimages[i].browse_name.toStdString();
        // A hang bound, not a speed target (every look of the catalogue and its thumbnail, in a sanitised
        // build on a busy machine too): before the scale was bounded, a 1 x 1 picture took minutes.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 60.0);
    }
}

} // namespace
