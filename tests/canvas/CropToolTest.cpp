#include "CanvasFixture.h"

#include "canvas/AllArgumetView.h"
#include "canvas/CompareTool.h"
#include "canvas/CropDefaults.h"
#include "canvas/CropInterface.h"
#include "canvas/CropShapeView.h"
#include "canvas/CropTool.h"
#include "canvas/EffectArgumentView.h"
#include "canvas/OptionPanels.h"
#include "canvas/ShapeBgView.h"
#include "canvas/SizeView.h"
#include "canvas/TiltShiftGeometry.h"
#include "canvas/VignetteView.h"
#include "effects/DropDownButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DoubleSlider.h"
#include "platform/ui/Menu.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <cmath>

namespace canvastest {
namespace {

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Rect;

// Crop mode on the canvas with its real views and tool, over a generated picture of four coloured
// quarters opened through the scripted panel.
class CropToolTest : public CanvasFixture {
protected:
    void SetUp() override
    {
        connectAllLinks();
        parts = makeCropInterface(*canvas, services, {740, 50});
        connectCropInterface(*parts, *canvas);
        parts->eaview->awakeFromNib();
        wake();
        folder = testsupport::makeTempFolder(dir);
    }

    void open(const QImage& picture)
    {
        const QString path = QDir(folder).filePath(QStringLiteral("picture%1.png").arg(++opened));
        ASSERT_TRUE(picture.save(path));
        // Nothing to save from the picture before.
        imec.setIsChanges(false);
        presenters.scriptOpenPanel({path});
        canvas->loadImage();
        finishDecode();
        rebuild.finish();
        clock.advance(0.5);
        ASSERT_FALSE(canvas->isLoading());
        log.clear();
    }

    CropTool& tool() const { return *parts->tool; }
    Rect carrier() const { return ecview->frame(); }
    Rect rect() const { return parts->shapebgview->canvasShaperect(); }
    platform::MenuItem* ratioItem(int tag) const { return parts->ratiomenu->itemWithTag(tag); }
    void choose(int tag) { ratioItem(tag)->action()(ratioItem(tag)); }
    int ratioValue() const { return services.defaults().integerForKey(cropdefaults::RatioValue); }

    // A new rectangle drawn by a press at `from` and a drag to `to`, in the canvas's coordinates.
    void drawRect(Point from, Point to)
    {
        canvas->mouseDown(Event::mouse(EventType::LeftMouseDown, from));
        canvas->mouseDragged(Event::mouse(EventType::LeftMouseDragged, to));
        canvas->mouseUp(Event::mouse(EventType::LeftMouseUp, to));
    }

    // The file pixels that `inCanvas` stands for on carrier `f`, counted as the cut is defined: from
    // the top.
    static QRect expectedCut(const Rect& inCanvas, const Rect& f, QSize picture)
    {
        const double s = picture.width() / f.width();
        const double x = inCanvas.origin.x - f.origin.x;
        const double y = inCanvas.origin.y - f.origin.y;
        const int h = int(std::trunc(inCanvas.size.height * s));
        return QRect(int(std::trunc(x * s)), picture.height() - int(std::trunc(y * s)) - h,
                     int(std::trunc(inCanvas.size.width * s)), h);
    }

    QTemporaryDir dir;
    QString folder;
    int opened = 0;
    std::unique_ptr<CropInterface> parts;
};

TEST_F(CropToolTest, EnteringShowsTheWholePictureUnderTheRectangleWithTheToolsOff)
{
    open(testsupport::quarterImage(2000, 1500));
    imec.btnRotation();
    ASSERT_EQ(ecview->nRation(), 90);
    text.addObject(Rect(40, 30, 100, 50));
    text.setIsselected(0, true);
    text.setSelectMode(1);
    canvas->updateShapeViewState();
    ASSERT_FALSE(shapeView.isHidden());
    log.clear();

    buttons[2]->action()(buttons[2].get());

    EXPECT_TRUE(canvas->iscroping());
    EXPECT_EQ(canvas->activeTool(), &tool());
    EXPECT_EQ(canvas->nviewstate(), 1);
    EXPECT_FALSE(parts->eaview->isHidden());
    EXPECT_TRUE(parts->eaview->ibok()->isEnabled());
    EXPECT_TRUE(parts->eaview->ibratio()->usesMenu());
    EXPECT_TRUE(enabledButtons().isEmpty());
    EXPECT_TRUE(enabledMenuItems().isEmpty());
    EXPECT_TRUE(ibprogress.isHidden());
    EXPECT_TRUE(canvas->isthreadfinish());
    // The text objects leave the picture, deselected.
    EXPECT_TRUE(text.rootView(0)->isHidden());
    EXPECT_FALSE(text.isselected(0));
    EXPECT_EQ(text.selectMode(), 0);
    EXPECT_TRUE(shapeView.isHidden());
    // Unturned: the carrier is landscape again, fitted above the bar.
    EXPECT_GT(carrier().width(), carrier().height());
    EXPECT_NEAR(carrier().width() / carrier().height(), 4.0 / 3.0, 0.01);
    EXPECT_LE(carrier().maxY(), 606 - 8 + 1e-9);
    EXPECT_GE(carrier().minY(), 46 + 50 + 8 - 1e-9);
    // The default rectangle, inside the carrier as crop mode lays it out, labelled in file pixels.
    EXPECT_EQ(rect(), platform::insetRect(carrier(), 70, 70));
    EXPECT_FALSE(parts->cropshapeview->isHidden());
    EXPECT_FALSE(parts->sizeview->isHidden());
    const double s = 2000 / carrier().width();
    EXPECT_EQ(parts->sizeview->text(), QStringLiteral("%1x%2")
                                           .arg(int(std::trunc(rect().size.width * s)))
                                           .arg(int(std::trunc(rect().size.height * s))));
    EXPECT_EQ(ratioValue(), 1);
}

TEST_F(CropToolTest, ConfirmingCutsTheFileAtFullResolutionAndCancelRestoresIt)
{
    const QImage source = testsupport::quarterImage(4000, 3000);
    open(source);
    canvas->cropImage();
    const Rect f = carrier();
    // A rectangle in the red top-left quarter, drawn by the mouse.
    drawRect({f.origin.x + 10, f.maxY() - 10}, {f.midX() - 5, f.midY() + 5});
    const Rect chosen = rect();
    EXPECT_EQ(chosen, Rect(f.origin.x + 10, f.midY() + 5, f.size.width / 2 - 15, f.size.height / 2 - 15));

    parts->eaview->ibok()->action()(parts->eaview->ibok());

    EXPECT_FALSE(canvas->iscroping());
    EXPECT_TRUE(parts->eaview->isHidden());
    EXPECT_FALSE(parts->eaview->ibok()->isEnabled());
    EXPECT_TRUE(parts->cropshapeview->isHidden());
    EXPECT_TRUE(parts->sizeview->isHidden());
    EXPECT_EQ(enabledButtons().size(), 14);
    ASSERT_TRUE(ecview->iscroped());
    const QRect cut = expectedCut(chosen, f, source.size());
    EXPECT_EQ(ecview->cropimage(), source.copy(cut).convertToFormat(ecview->cropimage().format()));
    EXPECT_EQ(ecview->cropimage().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_TRUE(log.contains(QStringLiteral("upSizeForOutput %1x%2").arg(cut.width()).arg(cut.height())));
    EXPECT_NEAR(carrier().width() / carrier().height(), double(cut.width()) / cut.height(), 0.01);
    EXPECT_EQ(canvas->cropokrect(), chosen);
    EXPECT_EQ(canvas->imgrect(), carrier());
    EXPECT_TRUE(imec.isChanges());

    // Again: the confirmed rectangle over the whole picture; Escape puts the crop back, as unchanged
    // as it was.
    imec.setIsChanges(false);
    canvas->cropImage();
    EXPECT_EQ(rect(), chosen);
    drawRect({f.origin.x + 300, f.origin.y + 20}, {f.maxX() - 20, f.origin.y + 200});
    Event escape;
    escape.type = EventType::KeyDown;
    escape.characters = escape.charactersIgnoringModifiers = QString(QChar(27));
    canvas->keyDown(escape);
    EXPECT_FALSE(canvas->iscroping());
    EXPECT_EQ(ecview->cropimage().size(), cut.size());
    EXPECT_EQ(canvas->cropokrect(), chosen);
    EXPECT_FALSE(imec.isChanges());
}

TEST_F(CropToolTest, ARatioChosenHoldsAndComesBackWithTheConfirmedCrop)
{
    open(testsupport::quarterImage(1600, 1200));
    canvas->cropImage();
    const Rect f = carrier();
    choose(4);
    const double side = std::min(f.size.width, f.size.height);
    EXPECT_EQ(rect().size, (platform::Size{0.8 * side, 0.6 * side}));
    EXPECT_EQ(ratioValue(), 4);
    EXPECT_DOUBLE_EQ(canvas->dwh(), 4.0 / 3.0);
    EXPECT_EQ(parts->eaview->ibratio()->stritemname(), "4:3");
    EXPECT_EQ(ratioItem(4)->state(), 1);

    // A corner drag keeps 4:3; the orientation button makes it 3:4.
    const Rect r = rect();
    canvas->mouseDown(Event::mouse(EventType::LeftMouseDown, {f.origin.x + 5, f.origin.y + 5}));
    canvas->mouseDragged(Event::mouse(EventType::LeftMouseDragged, {f.origin.x + 200, f.origin.y + 100}));
    canvas->mouseUp(Event::mouse(EventType::LeftMouseUp, {f.origin.x + 200, f.origin.y + 100}));
    EXPECT_NEAR(rect().size.width / rect().size.height, 4.0 / 3.0, 1e-9);
    EXPECT_NE(rect(), r);
    parts->eaview->ibratiodirection()->action()(parts->eaview->ibratiodirection());
    EXPECT_NEAR(rect().size.width / rect().size.height, 3.0 / 4.0, 1e-9);
    EXPECT_DOUBLE_EQ(canvas->dwh(), 3.0 / 4.0);
    const Rect confirmed = rect();
    tool().cropOk();
    const QSize crop = ecview->cropimage().size();
    EXPECT_NEAR(double(crop.width()) / crop.height(), 0.75, 0.01);

    // A cancelled choice of 16:9 is forgotten: the next entry holds the confirmed 3:4 again.
    canvas->cropImage();
    EXPECT_EQ(rect(), confirmed);
    choose(5);
    tool().cropCancel();
    services.defaults().setInteger(1, cropdefaults::RatioValue);
    canvas->cropImage();
    EXPECT_EQ(parts->eaview->ibratio()->stritemname(), "4:3");
    EXPECT_EQ(ratioItem(4)->state(), 1);
    EXPECT_EQ(ratioItem(5)->state(), 0);
    EXPECT_EQ(ratioValue(), 4);
    EXPECT_DOUBLE_EQ(canvas->dwh(), 3.0 / 4.0);
}

TEST_F(CropToolTest, ATurnedPictureIsCroppedUnturnedAndReportedTurned)
{
    open(testsupport::quarterImage(1500, 1000));
    imec.btnRotation();
    canvas->cropImage();
    EXPECT_GT(carrier().width(), carrier().height());
    // Cancel with no crop ever confirmed: the whole file becomes the crop, shown turned.
    tool().cropCancel();
    ASSERT_TRUE(ecview->iscroped());
    EXPECT_EQ(ecview->cropimage().size(), QSize(1500, 1000));
    EXPECT_LT(carrier().width(), carrier().height());
    EXPECT_EQ(canvas->imgrect(), carrier());
    log.clear();

    // A text object comes back with the crop, its centre at the same fraction of the picture.
    text.addObject(Rect(40, 30, 100, 50));
    const auto centre = [this] {
        const platform::Size size = text.rootView(0)->bounds().size;
        return text.rootView(0)->pointToSuperview({size.width / 2, size.height / 2});
    };
    canvas->cropImage();
    EXPECT_TRUE(text.rootView(0)->isHidden());
    const platform::Size inCrop = carrier().size;
    const Point centreInCrop = centre();
    tool().cropOk();
    const QSize crop = ecview->cropimage().size();
    EXPECT_TRUE(log.contains(QStringLiteral("upSizeForOutput %1x%2").arg(crop.height()).arg(crop.width())));
    EXPECT_LT(carrier().width(), carrier().height());
    EXPECT_FALSE(text.rootView(0)->isHidden());
    EXPECT_NEAR(centre().x / carrier().width(), centreInCrop.x / inCrop.width, 1e-6);
    EXPECT_NEAR(centre().y / carrier().height(), centreInCrop.y / inCrop.height, 1e-6);
}

TEST_F(CropToolTest, BadInputChangesNothingItShouldNot)
{
    // A picture smaller than the release minimum: the cut is clipped to it.
    open(testsupport::quarterImage(12, 10));
    canvas->cropImage();
    drawRect({carrier().origin.x + 1, carrier().origin.y + 1}, {carrier().origin.x + 3, carrier().origin.y + 3});
    tool().cropOk();
    ASSERT_TRUE(ecview->iscroped());
    EXPECT_FALSE(ecview->cropimage().isNull());
    EXPECT_LE(ecview->cropimage().width(), 12);
    EXPECT_LE(ecview->cropimage().height(), 10);

    // A tag the menu does not know: the whole carrier, its own ratio, "RatioValue" untouched.
    open(testsupport::quarterImage(800, 400));
    canvas->cropImage();
    services.defaults().setInteger(3, cropdefaults::RatioValue);
    platform::MenuItem unknown(QStringLiteral("Odd"));
    unknown.setTag(9);
    tool().popupAction(&unknown);
    EXPECT_EQ(rect(), carrier());
    EXPECT_DOUBLE_EQ(canvas->dwh(), carrier().width() / carrier().height());
    EXPECT_EQ(ratioValue(), 3);

    // A release with no event, and a press outside the carrier, leave the rectangle alone.
    const Rect before = rect();
    canvas->mouseUp(Event::none());
    canvas->mouseDown(Event::mouse(EventType::LeftMouseDown, {2, 640}));
    canvas->mouseDragged(Event::mouse(EventType::LeftMouseDragged, {300, 300}));
    canvas->mouseUp(Event::mouse(EventType::LeftMouseUp, {300, 300}));
    EXPECT_EQ(rect(), before);
    tool().cropCancel();

    // A turn the picture cannot have sends no size.
    log.clear();
    ecview->setNRation(45);
    tool().upSizeForOutput();
    EXPECT_TRUE(log.filter("upSizeForOutput").isEmpty());
    ecview->setNRation(0);
}

TEST_F(CropToolTest, AFileThatCannotBeDecodedAgainLosesNothing)
{
    open(testsupport::quarterImage(400, 300));
    const QString path = ecview->imagepath();
    ecview->document().open(path, QByteArray("not a picture"));

    presenters.scriptAlert(platform::AlertDefault);
    canvas->cropImage();
    EXPECT_FALSE(canvas->iscroping());
    EXPECT_EQ(presenters.alerts().size(), 1u);
    EXPECT_EQ(enabledButtons().size(), 14);

    // In crop mode when the bytes go bad: OK keeps crop mode, Cancel leaves it uncropped.
    ecview->document().open(path, testsupport::encoded(testsupport::quarterImage(400, 300), "PNG"));
    canvas->cropImage();
    ASSERT_TRUE(canvas->iscroping());
    ecview->document().open(path, QByteArray("not a picture"));
    presenters.scriptAlert(platform::AlertDefault);
    tool().cropOk();
    EXPECT_TRUE(canvas->iscroping());
    EXPECT_FALSE(ecview->iscroped());
    presenters.scriptAlert(platform::AlertDefault);
    tool().cropCancel();
    EXPECT_FALSE(canvas->iscroping());
    EXPECT_FALSE(ecview->iscroped());
    EXPECT_EQ(enabledButtons().size(), 14);
    EXPECT_EQ(presenters.alerts().size(), 3u);
}

TEST_F(CropToolTest, TheCursorFollowsTheHandleUnderThePointer)
{
    open(testsupport::quarterImage(800, 600));
    canvas->cropImage();
    CropShapeView& shape = *parts->cropshapeview;
    const Rect v = shape.frame();
    const auto hover = [&](Point inView) {
        const Point p{v.origin.x + inView.x, v.origin.y + inView.y};
        canvas->mouseMoved(Event::mouse(EventType::MouseMoved, p));
        shape.mouseMoved(Event::mouse(EventType::MouseMoved, p));
        return platform::Cursor::current().tag();
    };
    EXPECT_EQ(hover({v.size.width - 6, 6}), "1");
    EXPECT_EQ(hover({6, 6}), "5");
    EXPECT_EQ(hover({6, v.size.height / 2}), "3");
    EXPECT_EQ(hover({v.size.width / 2, v.size.height - 6}), "2");
    EXPECT_EQ(hover({v.size.width / 4, v.size.height / 4}), "openHand");
    EXPECT_EQ(hover({-20, -20}), "arrow");

    // A press on the rectangle away from the handles moves it, held inside the carrier.
    const Rect before = rect();
    hover({v.size.width / 4, v.size.height / 4});
    const Point at{v.origin.x + v.size.width / 4, v.origin.y + v.size.height / 4};
    shape.mouseDown(Event::mouse(EventType::LeftMouseDown, at));
    Event move = Event::mouse(EventType::LeftMouseDragged, {at.x + 1000, at.y});
    move.deltaX = 1000;
    move.deltaY = 10;
    shape.mouseDragged(move);
    shape.mouseUp(Event::mouse(EventType::LeftMouseUp, move.locationInWindow));
    EXPECT_EQ(rect().size, before.size);
    EXPECT_DOUBLE_EQ(rect().maxX(), carrier().maxX());
    EXPECT_DOUBLE_EQ(rect().origin.y, before.origin.y - 10);
}

// A crop changes the picture's frame as a turn does: the confirmed tilt-shift area keeps its place
// and share of the frame, and a cancelled crop leaves it where it was. The area is held in the
// coordinates of the editor's frame, which the panel sets to the picture's when it opens.
TEST_F(CropToolTest, ACropScalesTheConfirmedTiltShiftAreaToTheNewFrame)
{
    open(testsupport::quarterImage(1600, 1200));
    platform::Button* panelButton = canvas->btnTilfShift;
    panelButton->action()(panelButton);
    // The area moved into the upper left of the frame, then confirmed.
    const Rect inner = myview.innerView()->frame(), outer = myview.outerView()->frame();
    myview.updateViews(platform::offsetRect(inner, -80, 60), platform::offsetRect(outer, -80, 60), false, 20);
    tiltShiftPanel->okButton()->action()(tiltShiftPanel->okButton());
    const TiltShiftGeometry& area = tiltShiftPanel->tiltshifdic();

    // The area's centre and size as shares of the editor's frame.
    const auto share = [&] {
        const Rect r = area.innerFrame(), frame = myview.frame();
        return std::array<double, 4>{r.midX() / frame.width(), r.midY() / frame.height(), r.width() / frame.width(),
                                     r.height() / frame.height()};
    };
    const std::array<double, 4> confirmed = share();
    const auto expectConfirmedShare = [&] {
        const std::array<double, 4> now = share();
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_NEAR(now[i], confirmed[i], 1e-3) << i;
    };

    canvas->cropImage();
    tool().cropCancel();
    expectConfirmedShare();

    canvas->cropImage();
    // A tall strip of the left half: the frame changes shape.
    drawRect({carrier().origin.x + 20, carrier().maxY() - 20}, {carrier().midX(), carrier().origin.y + 20});
    tool().cropOk();
    expectConfirmedShare();

    // Opened again over the cropped picture: the editor takes the picture's frame, the area its place.
    panelButton->action()(panelButton);
    EXPECT_EQ(myview.frame(), carrier());
    EXPECT_LT(carrier().width(), carrier().height());
    expectConfirmedShare();
    EXPECT_EQ(myview.innerView()->frame(), area.innerFrame());
    EXPECT_DOUBLE_EQ(area.tiltshiftangle, 20) << "not turned with the picture";
    tiltShiftPanel->cancelButton()->action()(tiltShiftPanel->cancelButton());
}

// Crop mode beside the real vignette panel.
class CropVignetteTest : public CropToolTest {
protected:
    // The radius in both copies and the slider's range and place.
    std::array<double, 5> vignetteState()
    {
        const platform::DoubleSlider& slider = *vignetteargmentview.slidervignettradius;
        return {imec.dicnewargument().argvignette, imec.dicnewokargument().argvignette, slider.minValue(),
                slider.maxValue(), slider.doubleValue()};
    }
};

TEST_F(CropVignetteTest, CancelLeavesTheVignetteAsItWas)
{
    open(testsupport::quarterImage(1600, 1200));
    // A vignette of the user's own radius, kept with OK.
    canvas->btnVignette->action()(canvas->btnVignette);
    vignetteargmentview.slidervignettradius->setDoubleValue(vignetteargmentview.slidervignettradius->minValue() + 20);
    vignetteargmentview.slidervignettradius->action()(vignetteargmentview.slidervignettradius);
    vignetteargmentview.btnok->action()(vignetteargmentview.btnok);

    // Turned with no crop yet, then turned and cropped: crop mode shows the whole picture unturned,
    // at another size, so entering sets another radius; Cancel must put the one in force back.
    for (const bool cropFirst : {false, true}) {
        SCOPED_TRACE(cropFirst ? "cropped" : "uncropped");
        canvas->btnRotation();
        if (cropFirst) {
            canvas->cropImage();
            drawRect({carrier().origin.x + 10, carrier().maxY() - 10}, {carrier().midX(), carrier().midY()});
            tool().cropOk();
            vignetteargmentview.slidervignettradius->setDoubleValue(
                vignetteargmentview.slidervignettradius->minValue() + 5);
            imec.sliderVignetteRadius(vignetteargmentview.slidervignettradius->doubleValue());
            imec.doEffectVignetteOK();
        }
        const auto before = vignetteState();
        const QImage shown = imageview.image();

        canvas->cropImage();
        ASSERT_TRUE(canvas->iscroping());
        ASSERT_NE(vignetteState(), before);
        tool().cropCancel();

        EXPECT_EQ(vignetteState(), before);
        EXPECT_EQ(imageview.image(), shown);
    }
}

} // namespace
} // namespace canvastest
