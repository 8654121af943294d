// On a 2x screen the display copy has two pixels a point each way, while the carrier's geometry stays in
// points, and the screen and the saved picture look as they do at 1x.
#include "RenderFixture.h"

#include "platform/io/ImageIO.h"
#include "platform/ui/ScreenPixelRatio.h"
#include "render/AdjustmentStages.h"
#include "render/CatalogueLooks.h"

namespace {

// What one opening of the picture leaves, at one screen density.
struct Seen {
    platform::Rect frame;
    QImage display;
    platform::Rect imageRect;
    platform::Rect imageBounds;
    QImage shown;
    platform::Size turnedSize;
    QImage saved;
};

class ScreenDensity : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // Soft-edged squares over a ramp, larger than the canvas's area, so the copy is reduced: sharp
        // enough for the sharpening to show, smooth enough that both copies are reduced alike.
        QImage picture(1000, 750, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const double t = 0.5 + 0.5 * std::sin(x / 9.0) * std::sin(y / 11.0);
                picture.setPixel(x, y, qRgb(int(40 + 180 * t), int(60 + 130 * t), 110 + y / 10));
            }
        path_ = root + "/stripes.png";
        ASSERT_TRUE(platform::writePNG(picture, path_));
    }

    void TearDown() override
    {
        platform::setScreenPixelRatioOverride(0);
        RenderFixture::TearDown();
    }

    Seen openAt(double ratio)
    {
        platform::setScreenPixelRatioOverride(ratio);
        openThroughPanel(path_);
        Seen seen;
        seen.frame = carrier->frame();
        seen.display = carrier->currentimage();
        seen.imageRect = imageview->imageRect();
        seen.imageBounds = imageview->bounds();
        AdjustmentArguments& working = controller->dicnewargument();
        working.argsharpen = 2;
        working.argvignette = 0.96 * std::max(seen.frame.width(), seen.frame.height());
        working.enableargvignette = true;
        seen.shown = controller->doEffectArg();
        seen.saved = controller->renderSaveImage(controller->saveSnapshot(false, {}));
        controller->btnRotation();
        seen.turnedSize = carrier->originimagesize();
        return seen;
    }

    QString path_;
};

} // namespace

TEST_F(ScreenDensity, TheDisplayCopyHasTheScreensPixelsAndLooksAsAt1x)
{
    const Seen one = openAt(1);
    const Seen two = openAt(2);

    // The geometry in points does not change.
    EXPECT_EQ(two.frame, one.frame);
    EXPECT_EQ(two.imageRect, one.imageRect);
    EXPECT_EQ(one.imageRect, one.imageBounds);
    EXPECT_EQ(two.turnedSize, one.turnedSize);
    // The pictures do.
    EXPECT_EQ(one.display.size(), QSize(int(one.frame.width()), int(one.frame.height())));
    EXPECT_NEAR(two.display.width(), 2 * one.display.width(), 1);
    EXPECT_NEAR(two.display.height(), 2 * one.display.height(), 1);
    ASSERT_EQ(two.shown.size(), two.display.size());

    // The sharpening and the vignette reach as far on the screen at both densities.
    const QImage shrunk = cataloguelooks::areaAverage(two.shown, 2);
    const QImage atOne = one.shown.copy(0, 0, shrunk.width(), shrunk.height()).convertToFormat(QImage::Format_RGB32);
    EXPECT_LT(cataloguelooks::meanDifference(shrunk, atOne), 1.0);
    // Taken as pixels, the same values would look otherwise.
    const QImage unscaled = render::runAdjustmentStages(two.display, controller->dicnewargument(), {});
    EXPECT_GT(cataloguelooks::meanDifference(cataloguelooks::areaAverage(unscaled, 2), atOne), 5.0);

    // The saved picture is the same photograph at its own size, with the same look.
    ASSERT_EQ(two.saved.size(), one.saved.size());
    EXPECT_LT(cataloguelooks::meanDifference(two.saved.convertToFormat(QImage::Format_RGB32),
                                             one.saved.convertToFormat(QImage::Format_RGB32)),
              0.5);
}
