/*
 * Tests the effect controller's adjustment sliders, OK, Cancel and reset, which render variant
 * runs which stages, and that loads and saves use the adjustments in force. working() is the
 * controller's editable argument set; dicnewokargument holds the committed set and dicdefargument
 * the defaults. markShown plants a 1 by 1 image, so shownUnchanged can tell a call that displayed
 * nothing from one that displayed a render. openWhite writes a white PNG under the fixture root
 * and opens it through the panel.
 */
#include "RenderFixture.h"

#include "platform/io/ImageIO.h"
#include "platform/services/WorkerThread.h"
#include "render/AdjustmentStages.h"

namespace {

class AdjustmentVariants : public RenderFixture {
protected:
    AdjustmentArguments& working() { return controller->dicnewargument(); }
    // The vignette switched on and committed, 0.96 of a 400-point side.
    void commitVignette(const QColor& colour = Qt::black)
    {
        working().argvignette = 384;
        working().enableargvignette = true;
        working().vignettecolor = colour;
        // doEffectVignetteOK commits the working vignette values set just before it.
        controller->doEffectVignetteOK();
    }
    // Whatever the image view shows is replaced, so a render that shows nothing can be told apart.
    void markShown() { imageview->setImage(QImage(1, 1, QImage::Format_ARGB32_Premultiplied)); }
    bool shownUnchanged() const { return imageview->image().size() == QSize(1, 1); }
    // A white picture of that size opened through the open panel.
    QImage openWhite(int w, int h)
    {
        const QString path = root + "/white.png";
        QImage white(w, h, QImage::Format_ARGB32_Premultiplied);
        white.fill(Qt::white);
        EXPECT_TRUE(platform::writePNG(white, path));
        openThroughPanel(path);
        EXPECT_TRUE(carrier->isloadimage());
        return white;
    }
};

TEST_F(AdjustmentVariants, DefaultsGiveBackTheSourceAndStillMarkAChange)
{
    showPicture(testsupport::cornerImage(40, 30));
    controller->setIsChanges(false);
    const QImage out = controller->doEffectArg();
    // With default arguments the output equals the source picture, yet isChanges is still set.
    EXPECT_EQ(out, carrier->currentimage());
    EXPECT_EQ(imageview->image(), carrier->currentimage());
    EXPECT_TRUE(controller->isChanges());
}

TEST_F(AdjustmentVariants, SlidersRenderOnlyNewValues)
{
    showPicture(testsupport::cornerImage(40, 30));
    // slider is a pointer to member function, so one table drives all six sliders through ->*.
    struct Case {
        const char* name;
        void (IMEffectController::*slider)(double);
        double value;
    };
    const Case cases[] = {
        {"bright", &IMEffectController::sliderEffectBright, 0.1},
        {"contrast", &IMEffectController::sliderEffectContrast, 1.2},
        {"saturation", &IMEffectController::sliderEffectSaturation, 0.5},
        {"exposure", &IMEffectController::sliderEffectExposure, 0.5},
        {"sharpen", &IMEffectController::sliderEffectSharpen, 0.4},
        {"noise", &IMEffectController::sliderEffectNoise, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each slider is called twice with the same value: the first call must display a render,
        // the second must not.
        markShown();
        (controller.get()->*c.slider)(c.value);
        EXPECT_FALSE(shownUnchanged());
        markShown();
        (controller.get()->*c.slider)(c.value);
        EXPECT_TRUE(shownUnchanged()) << "an equal value renders nothing";
    }
    // Noise is stored as a whole number: 12.9 becomes 12, so 12.2 then matches the stored 12 and
    // renders nothing.
    controller->sliderEffectNoise(12.9);
    EXPECT_EQ(working().argnoise, 12);
    markShown();
    controller->sliderEffectNoise(12.2);
    EXPECT_TRUE(shownUnchanged());
}

TEST_F(AdjustmentVariants, OkCommitsAndCancelRestores)
{
    showPicture(testsupport::cornerImage(40, 30));
    controller->sliderEffectContrast(1.2);
    // A Cancel before any OK falls back to the default 1.0.
    controller->doEffectArgCancel();
    EXPECT_EQ(working().argcontrast, 1.0);
    controller->sliderEffectContrast(1.2);
    controller->doEffectArgOk();
    EXPECT_EQ(controller->dicnewokargument().argcontrast, 1.2);
    // After OK commits 1.2, a Cancel from 0.7 returns to the committed 1.2, while the defaults
    // keep 1.0.
    controller->sliderEffectContrast(0.7);
    controller->setIsChanges(false);
    controller->doEffectArgCancel();
    EXPECT_EQ(working().argcontrast, 1.2);
    EXPECT_TRUE(controller->isChanges()) << "a Cancel renders the chain and marks the picture changed";
    EXPECT_EQ(controller->dicdefargument().argcontrast, 1.0);
}

TEST_F(AdjustmentVariants, ResetKeepsACommittedVignette)
{
    showPicture(testsupport::cornerImage(40, 30));
    commitVignette(QColor(200, 10, 10));
    for (auto slider : {&IMEffectController::sliderEffectBright, &IMEffectController::sliderEffectExposure})
        (controller.get()->*slider)(0.1);
    controller->sliderEffectNoise(5);
    controller->doEffectArgOk();

    // The reset zeroes the slider values in all three argument sets but keeps the committed
    // vignette, colour included.
    controller->reSetEffectArg();
    const IMEffectController& c = *controller;
    for (const AdjustmentArguments* copy : {&c.dicdefargument(), &c.dicnewargument(), &c.dicnewokargument()}) {
        EXPECT_EQ(copy->argbright, 0.0);
        EXPECT_EQ(copy->argexposure, 0.0);
        EXPECT_EQ(copy->argnoise, 0);
        EXPECT_TRUE(copy->enableargvignette);
        EXPECT_EQ(copy->argvignette, 384);
        EXPECT_EQ(copy->vignettecolor, QColor(200, 10, 10));
    }
    // The turn stays 0 through the reset and rotation is still possible, so one press then turns
    // to 90.
    EXPECT_EQ(carrier->nRation(), 0) << "the reset re-renders without turning";
    EXPECT_TRUE(controller->isBtnRotation());
    controller->btnRotation();
    EXPECT_EQ(carrier->nRation(), 90);
}

TEST_F(AdjustmentVariants, WhatEachVariantRuns)
{
    showPicture(testsupport::cornerImage(40, 30));
    working().argbright = 0.1;
    working().argvignette = 10;
    working().enableargvignette = true;
    // Border index 3 makes the full render add a border, whose top-left pixel is expected to be
    // pure red.
    controller->setNborderselectedindex(3);
    const QImage base = carrier->currentimage();
    // VignetteUse{false, {}} runs the stages without the vignette and the default VignetteUse with
    // it; the two must differ for the comparisons below to mean anything.
    const QImage plain = render::runAdjustmentStages(base, working(), render::VignetteUse{false, {}});
    const QImage vignetted = render::runAdjustmentStages(base, working(), render::VignetteUse{});
    ASSERT_NE(plain, vignetted);

    markShown();
    // doEffectArgNoTiltShift returns the render without the vignette and leaves the display alone,
    // while the two calls after it display what they return.
    EXPECT_EQ(controller->doEffectArgNoTiltShift(), plain);
    EXPECT_TRUE(shownUnchanged()) << "returned only";
    EXPECT_EQ(controller->doEffectArgNoBorderVignetteTiltShift(), plain);
    EXPECT_EQ(imageview->image(), plain);
    EXPECT_EQ(controller->doEffectArgNoBorder(), vignetted);
    EXPECT_EQ(imageview->image(), vignetted);
    const QImage framed = controller->doEffectArg();
    EXPECT_EQ(framed, carrier->frameimage());
    EXPECT_NE(framed, vignetted);
    EXPECT_EQ(framed.pixel(0, 0), qRgb(255, 0, 0)) << "the border goes over the adjusted picture";
}

TEST_F(AdjustmentVariants, ALoadShowsTheAdjustmentsInForce)
{
    showPicture(testsupport::cornerImage(40, 30));
    commitVignette();
    // Opening a new picture clears isChanges yet shows it with the committed vignette: white at
    // the centre, red under 128 at the corner.
    openWhite(400, 300);
    EXPECT_FALSE(controller->isChanges());
    const QImage& shown = imageview->image();
    ASSERT_EQ(shown.size(), carrier->currentimage().size());
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(255, 255, 255));
    EXPECT_LT(qRed(shown.pixel(0, 0)), 128);
}

TEST_F(AdjustmentVariants, TheSavedVignetteKeepsItsRelativeSize)
{
    // A 1600 x 1200 file shown at 400 x 300: the saved vignette is the screen's, four times larger.
    canvas.area = {400, 300};
    const QImage white = openWhite(1600, 1200);
    ASSERT_EQ(carrier->currentimage().width(), 400);
    commitVignette(QColor::fromRgbF(0.5f, 0.5f, 0.5f));
    const QImage screen = imageview->image();

    // The snapshot is rendered on a WorkerThread inside its own block, and saved is read only
    // after that block has closed.
    const RenderSnapshot snapshot = controller->saveSnapshot(false, {});
    QImage saved;
    {
        platform::WorkerThread save([&] { saved = controller->renderSaveImage(snapshot); });
    }
    ASSERT_EQ(saved.size(), QSize(1600, 1200));
    for (const QPoint p : {QPoint(0, 0), QPoint(20, 30), QPoint(100, 50), QPoint(200, 150)}) {
        const int onScreen = qRed(screen.pixel(p));
        // Screen point p maps to p * 4 in the file, plus 2 to sample inside the 4 by 4 block; the
        // reds may differ by at most 2.
        const int inFile = qRed(saved.pixel(p * 4 + QPoint(2, 2)));
        EXPECT_NEAR(inFile, onScreen, 2) << p.x() << "," << p.y();
    }
    // doEffectArgForSave on the full-size white picture must give the same image as the worker
    // render.
    EXPECT_EQ(controller->doEffectArgForSave(white), saved);
}

} // namespace
