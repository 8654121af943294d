#include "RenderFixture.h"

#include "platform/io/ImageIO.h"
#include "platform/services/WorkerThread.h"
#include "render/FullSizeRender.h"
#include "render/TextObjects.h"

namespace {

class FullSizeRender : public RenderFixture {
protected:
    // A 300 x 200 file opened through the open panel, so the document keeps its bytes.
    void openPicture()
    {
        const QString path = root + "/photo.png";
        ASSERT_TRUE(platform::writePNG(testsupport::cornerImage(300, 200), path));
        openThroughPanel(path);
        ASSERT_TRUE(carrier->isloadimage());
        canvas.calls.clear();
    }
};

TEST_F(FullSizeRender, SizeTable)
{
    openPicture();
    struct Case {
        int nRation;
        bool custom;
        QSize size;
        QSize expected;
        const char* why;
    };
    const Case cases[] = {
        {0, false, {}, {300, 200}, "own size"},
        {90, false, {}, {200, 300}, "turned, own size"},
        {0, true, {150, 100}, {150, 100}, "half size"},
        {0, true, {300, 999}, {300, 200}, "the same width is not scaled"},
        {90, true, {300, 450}, {300, 450}, "turned: compared with the turned width"},
        {90, true, {200, 999}, {200, 300}, "turned, the turned width kept"},
        {180, true, {0, 100}, {300, 200}, "a zero width keeps the size"},
    };
    for (const Case& c : cases) {
        carrier->setNRation(c.nRation);
        const QImage out = controller->getSaveImage(c.custom, c.size);
        EXPECT_EQ(out.size(), c.expected) << c.why;
        EXPECT_FALSE(controller->isExportSaving());
    }
}

TEST_F(FullSizeRender, BordersAtFullSize)
{
    openPicture();
    controller->setNborderselectedindex(3);
    EXPECT_EQ(controller->getSaveImage(false, {}).size(), QSize(300, 200));
    controller->setNborderselectedindex(4);
    const QImage nine = controller->getSaveImage(false, {});
    EXPECT_LE(nine.width(), 300);
    EXPECT_LE(nine.height(), 200);
    EXPECT_FALSE(nine.isNull());
    // The canvas is never refitted by the full-size render.
    EXPECT_FALSE(canvas.calls.contains("updateViewFromLoadImage"));
}

// A darkening light lies over the darkened picture (the lights here keep what is under them); one
// whose texture cannot be read fails the render rather than saving the picture without it.
TEST_F(FullSizeRender, LightsAtFullSize)
{
    openPicture();
    const QImage plain = controller->getSaveImage(false, {});
    ASSERT_FALSE(plain.isNull());
    struct Case {
        int light;
        bool darkened;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        select(c.light, true);
        controller->setNlightselectedindex(c.light);
        const QImage lit = controller->getSaveImage(false, {});
        ASSERT_EQ(lit.size(), plain.size()) << c.light;
        for (const QPoint at : {QPoint(5, 5), QPoint(290, 195)}) {
            const int red = qRed(plain.pixel(at));
            EXPECT_EQ(qRed(lit.pixel(at)), c.darkened ? 255 - red : red) << c.light;
        }
        select(c.light, false);
    }
    select(2, true);
    controller->setNlightselectedindex(2);
    EXPECT_TRUE(controller->getSaveImage(false, {}).isNull());
}

// Text objects land at the saved size's scale, and under the border.
TEST_F(FullSizeRender, TextObjectsAreDrawnAtTheSavedScaleUnderTheBorder)
{
    openPicture();
    constexpr QRgb kInk = 0xff12ab34;
    controller->setTextObjectsSource([] {
        TextObjectSnapshot o;
        o.origin = {10, 20};
        o.art.style.isShadowOrGlow_t = false;
        o.art.style.isStroke_t = false;
        o.art.style.noGradientColor_t =
            TextArtColor::rgb(qRed(kInk) / 255.0, qGreen(kInk) / 255.0, qBlue(kInk) / 255.0);
        o.art.letters.addRect(0, 0, 50, 20);
        o.art.boundRect = platform::Rect(0, 0, 75, 45);
        o.boundSize = o.art.boundRect.size;
        TextObjectsSnapshot objects;
        objects.frameWidth = 150; // the 300-px picture shows at 2 px a point
        objects.nodes = {o};
        return objects;
    });
    const auto inked = [&](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += std::abs(qRed(image.pixel(x, y)) - qRed(kInk)) < 8 &&
                     std::abs(qGreen(image.pixel(x, y)) - qGreen(kInk)) < 8 &&
                     std::abs(qBlue(image.pixel(x, y)) - qBlue(kInk)) < 8;
        return n;
    };
    // Own size: 2 px a point; half of it: 1 px a point.
    EXPECT_NEAR(inked(controller->getSaveImage(false, {})), 50 * 20 * 4, 50 * 20 * 4 * 0.05);
    EXPECT_NEAR(inked(controller->getSaveImage(true, {150, 100})), 50 * 20, 50 * 20 * 0.05);
    // The opaque frame lies over everything, the text included.
    controller->setNborderselectedindex(3);
    EXPECT_EQ(inked(controller->getSaveImage(false, {})), 0);
}

TEST_F(FullSizeRender, TheSnapshotIsolatesTheRenderFromEditsWhileItRuns)
{
    openPicture();
    controller->setNeffectselectedindex(2);
    const RenderSnapshot snapshot = controller->saveSnapshot(false, {});
    QImage out;
    {
        // The save thread renders while the user turns the picture and changes the selection.
        platform::WorkerThread save([&] { out = controller->renderSaveImage(snapshot); });
        for (int i = 0; i < 4; ++i) {
            controller->setNeffectselectedindex(i % 2 ? -1 : 0);
            controller->btnRotation();
        }
    }
    EXPECT_EQ(out.size(), QSize(300, 200));
    EXPECT_EQ(out, controller->getDarkImage(2, testsupport::cornerImage(300, 200)));
    EXPECT_FALSE(controller->isExportSaving());
}

TEST_F(FullSizeRender, ReadsTheKeptBytesNotTheReplacedFile)
{
    openPicture();
    ASSERT_TRUE(platform::writePNG(testsupport::cornerImage(50, 50), root + "/photo.png"));
    EXPECT_EQ(controller->getSaveImage(false, {}).size(), QSize(300, 200));
}

// A phone portrait: stored as 320 x 192 with "turn 90 degrees clockwise" in its EXIF block. The display
// copy and the full-size render both stand it up, so the saved file is a portrait too.
TEST_F(FullSizeRender, APhonePortraitRendersUpright)
{
    const QByteArray stored = testsupport::encoded(testsupport::quarterImage(320, 192), "JPEG", 100);
    writeFile("portrait.jpg", testsupport::withExifOrientation(stored, 6));
    openThroughPanel(root + "/portrait.jpg");
    ASSERT_TRUE(carrier->isloadimage());
    EXPECT_EQ(carrier->originimagesize(), (platform::Size{192, 320}));
    EXPECT_LT(carrier->currentimage().width(), carrier->currentimage().height());

    const QImage out = controller->getSaveImage(false, {});
    ASSERT_EQ(out.size(), QSize(192, 320));
    // Blue (the stored bottom-left) now top-left, red top-right.
    EXPECT_GT(qBlue(out.pixel(8, 8)), 200);
    EXPECT_LT(qRed(out.pixel(8, 8)), 60);
    EXPECT_GT(qRed(out.pixel(183, 8)), 200);
    EXPECT_LT(qBlue(out.pixel(183, 8)), 60);
}

TEST_F(FullSizeRender, UnreadableBytesGiveNoPicture)
{
    RenderSnapshot snapshot = controller->saveSnapshot(false, {});
    snapshot.filebytes = "not a picture";
    EXPECT_TRUE(controller->renderSaveImage(snapshot).isNull());
    EXPECT_FALSE(controller->isExportSaving());
}

} // namespace
