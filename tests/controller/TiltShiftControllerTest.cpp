#include "RenderFixture.h"

#include "effects/MyView.h"
#include "platform/services/WorkerThread.h"
#include "render/FullSizeRender.h"

namespace {

using platform::Rect;

// The render fixture with a focus editor over the picture: the default ellipse of a 300 x 200 editor.
class TiltShiftController : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        editor.setFrame(Rect(0, 0, 300, 200));
        editor.awakeFromNib();
        editor.setIsLiner(false);
        editor.upSizeForFirst();
        controller->setMyview(&editor);
    }

    void switchOn(bool on = true) { controller->dicnewargument().enabletiltshiftblur = on; }

    MyView editor;
};

TEST_F(TiltShiftController, TheSavedFileCarriesTheTiltShiftTheScreenShows)
{
    showPicture(testsupport::cornerImage(300, 200));
    switchOn();
    controller->renderSelectionChange();
    const QImage shown = imageview->image();
    EXPECT_NE(shown, carrier->currentimage()) << "the screen shows the tilt-shift";
    EXPECT_EQ(shown.pixel(150, 100), carrier->currentimage().pixel(150, 100)) << "sharp in the middle";
    EXPECT_EQ(controller->getSaveImage(false, {}), shown);

    // With a border the tilt-shift lies under it, on screen and in the file.
    controller->setNborderselectedindex(3);
    controller->renderSelectionChange();
    EXPECT_EQ(controller->getSaveImage(false, {}), carrier->frameimage());
}

// Every variant that stands for the whole picture but the border keeps the tilt-shift: the vignette's
// preview and the stages over a full-size picture.
TEST_F(TiltShiftController, ThePreviewWithoutTheBorderAndTheSaveStagesKeepTheTiltShift)
{
    showPicture(testsupport::cornerImage(300, 200));
    switchOn();
    controller->renderSelectionChange();
    const QImage shown = imageview->image();
    ASSERT_NE(shown, carrier->currentimage());
    controller->setNborderselectedindex(3);
    controller->renderSelectionChange();
    ASSERT_FALSE(imageview->frameOverlay().image().isNull()) << "framed";
    EXPECT_EQ(imageview->image(), shown) << "the picture under the frame keeps the tilt-shift";

    EXPECT_EQ(controller->doEffectArgNoBorder(), shown);
    EXPECT_EQ(imageview->image(), shown);
    EXPECT_EQ(controller->doEffectArgForSave(carrier->currentimage()), shown);
}

// The save thread works from the snapshot's mask: changing the area afterwards does not reach it.
TEST_F(TiltShiftController, TheSaveThreadRendersFromTheSnapshotsMask)
{
    showPicture(testsupport::cornerImage(300, 200));
    switchOn();
    controller->renderSelectionChange();
    const QImage shown = imageview->image();
    const RenderSnapshot snapshot = controller->saveSnapshot(false, {});
    ASSERT_EQ(snapshot.inputs.tiltshiftmask.size(), QSize(300, 200));
    QImage out;
    {
        platform::WorkerThread save([&] { out = controller->renderSaveImage(snapshot); });
        editor.changeLinerState(true);
    }
    EXPECT_EQ(out, shown);
}

// A save at twice the editor's size, on a worker: the small mask of the snapshot is stretched over
// the whole picture, sharp where the screen is sharp and blurred where it is blurred. In a debug
// build the worker would stop the program had it reached the editor or any other view.
TEST_F(TiltShiftController, ALargerSaveOnAWorkerStretchesTheSnapshotsMask)
{
    QImage checks(600, 400, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < checks.height(); ++y)
        for (int x = 0; x < checks.width(); ++x)
            checks.setPixel(x, y, ((x / 6 + y / 6) % 2) ? qRgb(250, 250, 250) : qRgb(20, 40, 60));
    showPicture(checks);
    const RenderSnapshot plain = controller->saveSnapshot(true, {600, 400});
    switchOn();
    controller->renderSelectionChange();
    const RenderSnapshot snapshot = controller->saveSnapshot(true, {600, 400});
    ASSERT_EQ(snapshot.inputs.tiltshiftmask.size(), QSize(300, 200));
    QImage out, sharp;
    {
        platform::WorkerThread save([&] {
            out = controller->renderSaveImage(snapshot);
            sharp = controller->renderSaveImage(plain);
        });
    }
    ASSERT_EQ(out.size(), QSize(600, 400));
    ASSERT_EQ(sharp.size(), out.size());
    EXPECT_EQ(out.copy(270, 180, 60, 40), sharp.copy(270, 180, 60, 40)) << "sharp in the middle";
    for (const QPoint corner : {QPoint(9, 9), QPoint(590, 9), QPoint(9, 390), QPoint(590, 390)})
        EXPECT_NE(out.pixel(corner), sharp.pixel(corner)) << corner.x() << "," << corner.y();
}

TEST_F(TiltShiftController, OffOrWithoutAnEditorTheRenderIsTheSharpPicture)
{
    showPicture(testsupport::cornerImage(300, 200));
    controller->renderSelectionChange();
    EXPECT_EQ(imageview->image(), carrier->currentimage());
    controller->setMyview(nullptr);
    switchOn();
    controller->renderSelectionChange();
    EXPECT_EQ(imageview->image(), carrier->currentimage());
}

TEST_F(TiltShiftController, SliderStoresOkCommitsAndRendersWhenOnCancelReverts)
{
    showPicture(testsupport::cornerImage(300, 200));
    controller->setIsChanges(false);
    const QImage before = imageview->image();
    controller->slideTiltShiftBlurVal(7);
    EXPECT_EQ(controller->dicnewargument().tiltshiftblur, 7.0);
    EXPECT_EQ(controller->dicnewokargument().tiltshiftblur, 3.0);
    EXPECT_EQ(imageview->image().cacheKey(), before.cacheKey()) << "the slider renders nothing";
    EXPECT_FALSE(controller->isChanges());

    // OK while off commits without rendering.
    controller->doOKTiltShiftView();
    EXPECT_EQ(controller->dicnewokargument().tiltshiftblur, 7.0);
    EXPECT_FALSE(controller->isChanges());

    switchOn();
    controller->doOKTiltShiftView();
    EXPECT_TRUE(controller->dicnewokargument().enabletiltshiftblur);
    EXPECT_TRUE(controller->isChanges());
    const QImage committed = imageview->image();
    EXPECT_NE(committed, before);

    controller->slideTiltShiftBlurVal(12);
    switchOn(false);
    controller->doCancelTiltShiftView();
    EXPECT_EQ(controller->dicnewargument().tiltshiftblur, 7.0);
    EXPECT_TRUE(controller->dicnewargument().enabletiltshiftblur);
    EXPECT_EQ(imageview->image(), committed);
}

// The panel's kept blur is handed back only while the picture it blurred would come out the same.
TEST_F(TiltShiftController, TheKeptBlurIsValidOnlyForTheSameSharpPicture)
{
    showPicture(testsupport::cornerImage(300, 200));
    const QImage sharp = controller->doEffectArgNoTiltShift();
    const QImage blurred = controller->getTiltShiftBlurImage(sharp, 3);
    controller->setTiltShiftImgRef(blurred);
    EXPECT_EQ(controller->getTiltShiftImgRef(), blurred);

    controller->dicnewargument().argnoise = 20;
    EXPECT_EQ(controller->getTiltShiftImgRef(), blurred) << "noise does not show through the blur";
    controller->dicnewargument().tiltshiftblur = 3.9;
    EXPECT_EQ(controller->getTiltShiftImgRef(), blurred) << "the same whole blur";

    // A Cancel that takes the blur value back makes the slider's blur stale.
    controller->slideTiltShiftBlurVal(9);
    controller->setTiltShiftImgRef(blurred);
    controller->doCancelTiltShiftView();
    EXPECT_TRUE(controller->getTiltShiftImgRef().isNull());

    const std::function<void()> changes[] = {
        [&] { controller->slideTiltShiftBlurVal(5); },
        [&] { controller->setNeffectselectedindex(2); },
        [&] { controller->dicnewargument().argbright = 0.2; },
        [&] { carrier->noteBaseChanged(); },
    };
    for (const auto& change : changes) {
        controller->setTiltShiftImgRef(blurred);
        change();
        EXPECT_TRUE(controller->getTiltShiftImgRef().isNull());
    }
}

} // namespace
