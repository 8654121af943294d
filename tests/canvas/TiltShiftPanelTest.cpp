/*
 * Tests the tilt-shift panel: opening it through btnTilfShift, its check box, blur slider, shape
 * segment control and toggle, OK and Cancel, and how the confirmed area follows a size change.
 * SetUp links everything and leaves a 300 by 200 picture fitted, cropped, rendered and with its
 * tilt-shift data built, so each test starts from the state a load leaves. The open and click
 * helpers fire control actions directly, and clickCheckBox turns the box over first as a real
 * click would. A separate plain test checks the arithmetic of getRect.
 */
#include "CanvasFixture.h"

#include "canvas/TiltShiftGeometry.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DoubleSlider.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Window.h"

namespace canvastest {
namespace {

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Rect;

class TiltShiftPanelTest : public CanvasFixture {
protected:
    void SetUp() override
    {
        connectAllLinks();
        wake();
        // A picture as a load leaves it: fitted, its base built and rendered.
        const QImage picture = testsupport::cornerImage(300, 200);
        // The steps follow a load in order: fit the view to the picture size, hand ecview the
        // picture, render the selection, and only then call upTiltShiftData.
        canvas->updateViewFromLoadImage({300, 200});
        ecview->updateCropSizeImage(picture);
        imec.renderSelectionChange();
        canvas->upTiltShiftData();
        canvas->showBtnAll();
    }

    void open() { canvas->btnTilfShift->action()(canvas->btnTilfShift); }
    template <typename Control> void click(Control* control) { control->action()(control); }
    // The check box turns over before its action runs, as a click does.
    void clickCheckBox()
    {
        platform::CheckBox* box = tiltShiftPanel->btnenabletiltshift();
        // Flips between 0 and 1; any nonzero state counts as on and becomes 0.
        box->setState(box->state() ? 0 : 1);
        click(box);
    }
    Rect innerFrame() { return myview.innerView()->frame(); }
    Rect outerFrame() { return myview.outerView()->frame(); }
};

TEST_F(TiltShiftPanelTest, TheFirstOpeningShowsTheEditorOverTheHiddenPicture)
{
    open();
    EXPECT_EQ(canvas->nviewstate(), 3);
    EXPECT_FALSE(tiltshiftargmentview.isHidden());
    EXPECT_FALSE(myview.isHidden());
    // ecview stays hidden under the editor while the panel is open.
    EXPECT_TRUE(ecview->isHidden());
    EXPECT_EQ(tiltShiftPanel->btnenabletiltshift()->state(), 1);
    // A first opening starts with the box on and a blur of 3.0.
    EXPECT_EQ(tiltShiftPanel->slidertiltshiftblur()->doubleValue(), 3.0);
    // The first area is the band layout's two frames with ellipses inscribed.
    EXPECT_FALSE(myview.isLiner());
    EXPECT_EQ(tiltShiftPanel->segcontrolib()->selectedSegment(), 0);
    EXPECT_EQ(myview.frame(), acv.frame());
    EXPECT_EQ(enabledButtons(), QStringList{"tiltshift"});
    // The editor composes the sharp picture with its blur: sharp in the middle, blurred at the corner.
    const QImage composed = myview.createOkImg();
    const QImage sharp = ecview->currentimage();
    ASSERT_EQ(composed.size(), sharp.size());
    EXPECT_EQ(composed.pixel(150, 100), sharp.pixel(150, 100));
    EXPECT_NE(composed.pixel(0, 0), sharp.pixel(0, 0));
}

TEST_F(TiltShiftPanelTest, CheckBoxOffRendersAtOnceAndOkStoresNo)
{
    open();
    // Turning the box off hides the editor, shows ecview again and renders without the tilt-shift
    // at once.
    clickCheckBox();
    EXPECT_TRUE(myview.isHidden());
    EXPECT_FALSE(ecview->isHidden());
    EXPECT_FALSE(imec.dicnewargument().enabletiltshiftblur);
    EXPECT_EQ(imageview.image(), ecview->currentimage());
    click(tiltShiftPanel->okButton());
    // OK returns to state 0, hides the panel and commits the off flag, and firsttiltshift turns
    // false.
    EXPECT_EQ(canvas->nviewstate(), 0);
    EXPECT_TRUE(tiltshiftargmentview.isHidden());
    EXPECT_FALSE(imec.dicnewokargument().enabletiltshiftblur);
    EXPECT_FALSE(canvas->firsttiltshift());
}

TEST_F(TiltShiftPanelTest, OkRecordsAndRendersTheAreaCancelRestoresIt)
{
    open();
    // A first click with segment 0 still selected keeps the ellipse; selecting segment 1 and
    // clicking again switches to the band, so isLiner turns true.
    click(tiltShiftPanel->segcontrolib()); // segment 0: the ellipse, as shown
    tiltShiftPanel->segcontrolib()->setSelectedSegment(1);
    click(tiltShiftPanel->segcontrolib());
    EXPECT_TRUE(myview.isLiner());
    EXPECT_EQ(tiltShiftPanel->btntsstate()->state(), 0) << "the toggle shows the band too";
    // The band's frames are captured before OK, so both the recorded geometry and the later Cancel
    // can be compared against them.
    const Rect inner = innerFrame(), outer = outerFrame();
    click(tiltShiftPanel->okButton());
    const TiltShiftGeometry& recorded = tiltShiftPanel->tiltshifdic();
    EXPECT_TRUE(recorded.tiltshiftislinear);
    EXPECT_EQ(recorded.innerFrame(), inner);
    EXPECT_EQ(recorded.outerFrame(), outer);
    EXPECT_TRUE(imec.dicnewokargument().enabletiltshiftblur);
    EXPECT_NE(imageview.image(), ecview->currentimage()) << "the picture shows the tilt-shift";

    // Reopening brings the band back from the recorded geometry, with segment 1 still selected.
    open();
    EXPECT_TRUE(myview.isLiner());
    EXPECT_EQ(tiltShiftPanel->segcontrolib()->selectedSegment(), 1);
    // btntsstate and segcontrolib stay in step: pressing the toggle selects segment 0 as well.
    click(tiltShiftPanel->btntsstate()); // over to the ellipse
    EXPECT_FALSE(myview.isLiner());
    EXPECT_EQ(tiltShiftPanel->segcontrolib()->selectedSegment(), 0);
    // An edit the drags would make: moved and turned.
    myview.updateViews(platform::offsetRect(innerFrame(), 20, 0), platform::offsetRect(outerFrame(), 20, 0), false, 10);
    click(tiltShiftPanel->cancelButton());
    EXPECT_TRUE(myview.isLiner());
    EXPECT_EQ(innerFrame(), inner);
    EXPECT_EQ(outerFrame(), outer);
    EXPECT_TRUE(myview.isHidden());
    EXPECT_FALSE(ecview->isHidden());
}

TEST_F(TiltShiftPanelTest, TheSliderBlursInWholePixelsAndKeepsTheBlur)
{
    open();
    clickCheckBox();
    platform::DoubleSlider* slider = tiltShiftPanel->slidertiltshiftblur();
    // 7.4 is set, and the slider's action brings it to the whole pixel 7.0 in both the slider and
    // the working arguments.
    slider->setDoubleValue(7.4);
    click(slider);
    EXPECT_EQ(slider->doubleValue(), 7.0);
    EXPECT_EQ(imec.dicnewargument().tiltshiftblur, 7.0);
    EXPECT_EQ(tiltShiftPanel->btnenabletiltshift()->state(), 1) << "the slider switches the preview on";
    EXPECT_FALSE(myview.isHidden());
    // The blurred image kept by imec; comparing cacheKey after reopening shows that the same image
    // data is reused, not just an equal copy.
    const QImage kept = imec.getTiltShiftImgRef();
    EXPECT_FALSE(kept.isNull());
    // Reopened, the editor takes the kept blur instead of blurring again.
    click(tiltShiftPanel->okButton());
    open();
    EXPECT_EQ(imec.getTiltShiftImgRef().cacheKey(), kept.cacheKey());
}

// A turn or a new picture scales the confirmed area to the new frame: the same place in the frame.
TEST_F(TiltShiftPanelTest, ASizeChangeScalesTheConfirmedArea)
{
    open();
    click(tiltShiftPanel->okButton());
    const Rect before = tiltShiftPanel->tiltshifdic().innerFrame();
    const Rect oldFrame = myview.frame();
    // A 200 by 300 size swaps the proportions, so the frame size must change; the area must equal
    // getRect(before, newFrame, oldFrame) and keep its centre at the same fraction of the frame.
    canvas->updateViewFromLoadImage({200, 300});
    canvas->upTiltShiftData();
    const Rect newFrame = myview.frame();
    ASSERT_NE(newFrame.size, oldFrame.size);
    EXPECT_EQ(newFrame, acv.frame());
    const Rect after = tiltShiftPanel->tiltshifdic().innerFrame();
    EXPECT_EQ(after, getRect(before, newFrame, oldFrame));
    EXPECT_EQ(innerFrame(), after);
    EXPECT_NEAR(after.midX() / newFrame.width(), before.midX() / oldFrame.width(), 1e-6);
    EXPECT_NEAR(after.midY() / newFrame.height(), before.midY() / oldFrame.height(), 1e-6);
}

TEST(TiltShiftGeometryScaling, GetRectScalesEachSideWithSinglePrecisionSteps)
{
    // Worked cases: a frame twice as large doubles each value (10, 20, 30, 40 becomes 20, 40, 60,
    // 80) and frame origins play no part; a ratio of 300 to 3 turns 1 into 100; 0.1 times 3 is
    // worked in float, so the expected value is float(float(0.1) * 3), not 0.3; an old frame of
    // zero size leaves the rect unchanged.
    const struct {
        Rect r, newRect, oldRect, expected;
    } cases[] = {
        {{10, 20, 30, 40}, {7, 7, 128, 64}, {0, 0, 64, 32}, {20, 40, 60, 80}},
        {{1, 1, 1, 1}, {5, 5, 300, 300}, {9, 9, 3, 3}, {100, 100, 100, 100}},
        {{0.1, 0, 0, 0}, {0, 0, 3, 1}, {0, 0, 1, 1}, {double(float(float(0.1) * 3)), 0, 0, 0}},
        {{7, 8, 9, 10}, {0, 0, 10, 10}, {0, 0, 0, 0}, {7, 8, 9, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getRect(c.r, c.newRect, c.oldRect), c.expected) << platform::stringFromRect(c.r).toStdString();
}

// While the panel is open the editor sets the cursor over its handles; once closed, the picture has
// the pointer again and no handle cursor appears.
TEST_F(TiltShiftPanelTest, AfterOkAMoveOverThePictureLeavesTheArrow)
{
    // A real window with the canvas as its content and imageview as first responder, so changes of
    // responder and cursor can be observed.
    platform::Window window(Rect(0, 0, 1000, 650));
    window.setContentView(canvas.get());
    window.setKeyWindow(true);
    window.makeFirstResponder(&imageview);
    open();
    // Opening the panel makes myview the first responder.
    EXPECT_EQ(window.firstResponder(), &myview);
    // The gradient point, converted with a null target view, lies on a handle, so a move over it
    // gives the openHand cursor while the panel is open.
    const Point centre = myview.convertPointTo(myview.model().grdientPoint(), nullptr);
    window.dispatch(Event::mouse(EventType::MouseMoved, centre));
    EXPECT_EQ(platform::Cursor::current().tag(), "openHand");

    click(tiltShiftPanel->okButton());
    // OK hands the first responder back to imageview, and the same move then leaves the arrow.
    EXPECT_EQ(window.firstResponder(), &imageview);
    window.dispatch(Event::mouse(EventType::MouseMoved, centre));
    EXPECT_EQ(platform::Cursor::current().tag(), "arrow");
    // The canvas is detached before the local window goes out of scope, while the fixture still
    // holds it.
    window.setContentView(nullptr);
}

} // namespace
} // namespace canvastest
