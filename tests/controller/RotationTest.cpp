/*
 * Checks the controller's turn and flip buttons against the recording canvas. While the canvas
 * reports cropping or comparing, nothing changes and no call is recorded. A turn refits the
 * carrier and the vignette to the turned size unless an option panel is shown, and
 * `removeSelectState` resets the selection and the turn. Each test starts from `showPicture` with
 * a 40 x 30 picture, which empties `canvas.calls`.
 */
#include "RenderFixture.h"

namespace {

class Rotation : public RenderFixture {};

TEST_F(Rotation, NothingHappensWhileCroppingOrComparing)
{
    showPicture(testsupport::cornerImage(40, 30));
    const qint64 base = carrier->currentimage().cacheKey();
    // Mode 0 sets cropping alone and mode 1 comparing alone, and each must block all three
    // buttons.
    for (int mode = 0; mode < 2; ++mode) {
        canvas.cropping = mode == 0;
        canvas.comparing = mode == 1;
        controller->btnRotation();
        controller->btnFlip();
        controller->btnFlop();
        EXPECT_EQ(carrier->nRation(), 0);
        EXPECT_FALSE(controller->isflip());
        EXPECT_FALSE(controller->isflop());
        EXPECT_EQ(carrier->currentimage().cacheKey(), base);
        EXPECT_TRUE(canvas.calls.isEmpty()) << canvas.calls.join(", ").toStdString();
    }
}

TEST_F(Rotation, TurningRefitsTheCanvasAndTheVignette)
{
    showPicture(testsupport::cornerImage(40, 30));
    const platform::Rect before = carrier->frame();
    controller->btnRotation();
    // Turning 40 x 30 gives 30 x 40, which fits the 724 x 544 area at scale 1, so the frame takes
    // that size exactly.
    EXPECT_EQ(canvas.lastFitSize, (platform::Size{30, 40}));
    EXPECT_EQ(carrier->frame().size, (platform::Size{30, 40}));
    EXPECT_TRUE(canvas.calls.contains("upTiltShiftData"));
    // The turn came from the rotation button, so the last call reports YES.
    EXPECT_EQ(canvas.calls.last(), "updateCompareImageState:YES");
    EXPECT_EQ(canvas.vignetteOld, before);
    EXPECT_EQ(canvas.vignetteNew, carrier->frame());
    // The radius is the larger side of the turned frame, 40.
    EXPECT_EQ(canvas.vignetteRadius, 40);
    EXPECT_EQ(imageview->image().size(), QSize(30, 40));
}

TEST_F(Rotation, WithAPanelOpenThePictureReRendersWithoutARefit)
{
    platform::View panel;
    platform::View hidden;
    hidden.setHidden(true);
    // The first panel is shown and the other three are hidden.
    controller->setOptionPanels(&panel, &hidden, &hidden, &hidden);
    showPicture(testsupport::cornerImage(40, 30));
    const platform::Rect before = carrier->frame();
    canvas.calls.clear();
    controller->btnRotation();
    EXPECT_EQ(carrier->nRation(), 90);
    // The frame keeps its 40 x 30 fit although the picture is now 30 x 40.
    EXPECT_EQ(carrier->frame(), before);
    EXPECT_EQ(carrier->currentimage().size(), QSize(30, 40));
    // The render still reaches the image view through the adjustments.
    EXPECT_EQ(imageview->image().cacheKey(), carrier->currentimage().cacheKey());
    EXPECT_FALSE(canvas.calls.contains("upVignetteData"));
    EXPECT_EQ(canvas.calls.last(), "updateCompareImageState:YES");
}

TEST_F(Rotation, ANewPictureForgetsTheSelectionAndTheTurn)
{
    showPicture(testsupport::cornerImage(40, 30));
    controller->setNeffectselectedindex(2);
    controller->setNlightselectedindex(0);
    controller->setNborderselectedindex(1);
    controller->btnRotation();
    controller->btnFlip();
    // Resets all three indices to -1, the turn to 0 and the flip.
    controller->removeSelectState();
    EXPECT_EQ(controller->neffectselectedindex(), -1);
    EXPECT_EQ(controller->nlightselectedindex(), -1);
    EXPECT_EQ(controller->nborderselectedindex(), -1);
    EXPECT_EQ(carrier->nRation(), 0);
    EXPECT_FALSE(controller->isflip());
}

} // namespace
