/*
 * Tests the canvas's vignette and adjustment panels and its compare mode by firing button, slider
 * and menu actions the way a user would. SetUp links everything, drops the text panel and loads a
 * 900 x 600 picture, running decoding and the rebuild to the end so each test starts idle with an
 * empty log. Values are read back through working(), the arguments being edited, and committed(),
 * the ones kept by OK, and through pixels of the carrier view. Compare tests step the fake clock
 * to move the slide animation and to reach its end timer.
 */
#include "CanvasFixture.h"

#include "canvas/AllArgumetView.h"
#include "canvas/CompareGeometry.h"
#include "canvas/CompareTool.h"
#include "canvas/OptionPanels.h"
#include "canvas/VignetteView.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ColorWell.h"
#include "platform/ui/DoubleSlider.h"
#include "platform/ui/Event.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

namespace canvastest {
namespace {

using platform::Rect;

// The canvas with the real panels and compare mode, and a 900 x 600 picture loaded (fitted to
// 724 x 482.67 at (8, 84.67)).
class OptionPanelsTest : public CanvasFixture {
protected:
    void SetUp() override
    {
        // Links are connected before wake(), and the text panel is cleared from both panels and
        // canvas before wake() as well, which is why its button stays off.
        connectAllLinks();
        // Without the text panel: its button stays off.
        panels->setTextPanel(nullptr);
        canvas->textpanel = nullptr;
        wake();
        folder = testsupport::makeTempFolder(dir);
        load(testsupport::cornerImage(900, 600));
    }

    void load(const QImage& picture)
    {
        // loads++ gives every load its own file, photo0.png then photo1.png, so a second picture
        // in one test never overwrites the first; the files live in dir and go with the fixture.
        const QString path = QDir(folder).filePath(QStringLiteral("photo%1.png").arg(loads++));
        ASSERT_TRUE(picture.save(path));
        // The path is scripted as the open panel's answer before loadImage asks for it.
        presenters.scriptOpenPanel({path});
        canvas->loadImage();
        // Decoding and the rebuild are run to the end and the clock is moved so pending timers
        // fire; only then is the thread checked finished and the log cleared, so tests see only
        // their own entries.
        finishDecode();
        rebuild.finish();
        clock.advance(0.5);
        ASSERT_TRUE(canvas->isthreadfinish());
        log.clear();
    }

    // The slider moved by the user: the value set, then its action sent.
    static void drag(platform::DoubleSlider* slider, double value)
    {
        // Setting the value alone sends no action, so the action is called by hand after the value
        // is in place.
        slider->setDoubleValue(value);
        slider->action()(slider);
    }

    // Both return references, so a value read after an action reflects that action.
    const AdjustmentArguments& working() { return imec.dicnewargument(); }
    const AdjustmentArguments& committed() { return imec.dicnewokargument(); }
    // A pixel near the corner of what the carrier shows.
    QRgb cornerPixel() { return imageview.image().pixel(2, imageview.image().height() / 2); }

    QTemporaryDir dir;
    QString folder;
    int loads = 0;
};

TEST_F(OptionPanelsTest, EveryPanelButtonButTextWorks)
{
    // "text" is the one button missing, because SetUp removed the text panel.
    EXPECT_EQ(enabledButtons(), QStringList({"load", "contrast", "crop", "rotation", "flip", "flop", "save", "share",
                                             "print", "random", "tiltshift", "vignette", "argument"}));
}

TEST_F(OptionPanelsTest, AnOpenPanelShrinksThePictureAreaAndHoldsTheTools)
{
    const Rect before = ecview->frame();
    // Each toolbar button is paired with the panel it opens; the casts give both pairs one type so
    // they share the loop.
    for (auto [button, panel] : {std::pair{canvas->btnVignette, static_cast<platform::View*>(&vignetteargmentview)},
                                 std::pair{canvas->btnArgument, static_cast<platform::View*>(&effectargumentview)}}) {
        button->action()(button);
        const double p = panel->frame().size.height;
        EXPECT_FALSE(panel->isHidden());
        EXPECT_EQ(panel->frame().origin, (platform::Point{0, 46 + 6}));
        // The area loses P: the fitted height shrinks and the picture sits above the panel.
        const double available = 650 - 46 - 44 - 16 - p;
        EXPECT_DOUBLE_EQ(ecview->frame().height(), available);
        EXPECT_GE(ecview->frame().minY(), 46 + p);
        EXPECT_EQ(enabledButtons(), QStringList{button == canvas->btnVignette ? "vignette" : "argument"});
        EXPECT_TRUE(enabledMenuItems().isEmpty());
        DraggingInfo drop;
        drop.hasFilenames = true;
        drop.filenames = QStringList{"/nowhere/photo.png"};
        // With a panel open, a dropped file is refused along with the other tools.
        EXPECT_FALSE(ecview->performDrop(drop));

        // Vignette closes by Cancel and adjustments by OK, so both ways of closing are checked to
        // restore state 0, the old frame and the tools.
        if (panel == &vignetteargmentview)
            vignetteargmentview.btncancel->action()(vignetteargmentview.btncancel);
        else
            effectargumentview.btnok->action()(effectargumentview.btnok);
        EXPECT_TRUE(panel->isHidden());
        EXPECT_EQ(canvas->nviewstate(), 0);
        EXPECT_EQ(ecview->frame(), before);
        EXPECT_TRUE(enabledButtons().contains("contrast"));
    }
}

TEST_F(OptionPanelsTest, VignetteRadiusFollowsTheDisplayFrame)
{
    // After the load: the larger side of the fitted frame is 724.
    const double r = 724;
    // The slider ranges from 0.8 to 1 times the larger fitted side: 579.2 to 724 here.
    EXPECT_DOUBLE_EQ(vignetteargmentview.slidervignettradius->minValue(), 0.8 * r);
    EXPECT_DOUBLE_EQ(vignetteargmentview.slidervignettradius->maxValue(), r);
    // The default is 0.96 times that side, 695.04, stored through a float, so the expected value
    // is rounded the same way for an exact match.
    EXPECT_EQ(working().argvignette, double(float(0.96 * r)));
    EXPECT_EQ(committed().argvignette, working().argvignette);
    EXPECT_EQ(vignetteargmentview.slidervignettradius->doubleValue(), working().argvignette);

    // A turn: the portrait frame's larger side is the area's height.
    canvas->btnRotation();
    const double turned = std::max(ecview->frame().width(), ecview->frame().height());
    EXPECT_NE(turned, r);
    EXPECT_EQ(working().argvignette, double(float(0.96 * turned)));
    EXPECT_DOUBLE_EQ(vignetteargmentview.slidervignettradius->maxValue(), turned);
}

TEST_F(OptionPanelsTest, VignetteFirstOpeningCancelAndReopeningAfterOk)
{
    const QRgb plain = cornerPixel();
    canvas->btnVignette->action()(canvas->btnVignette);
    // Until the first OK, opening the panel switches the vignette on by itself and applies it,
    // which the darker corner pixel shows.
    EXPECT_EQ(vignetteargmentview.btnenablevignette->state(), 1);
    EXPECT_TRUE(working().enableargvignette);
    EXPECT_LT(qRed(cornerPixel()), qRed(plain)) << "the first opening darkens the edges at once";

    vignetteargmentview.btncancel->action()(vignetteargmentview.btncancel);
    EXPECT_FALSE(working().enableargvignette);
    EXPECT_EQ(vignetteargmentview.btnenablevignette->state(), 0);
    EXPECT_EQ(cornerPixel(), plain);

    // Still the first time until an OK: it opens switched on again, and OK keeps it.
    canvas->btnVignette->action()(canvas->btnVignette);
    EXPECT_TRUE(working().enableargvignette);
    vignetteargmentview.btnok->action()(vignetteargmentview.btnok);
    EXPECT_TRUE(committed().enableargvignette);
    // OK ends the first-time state, so later openings keep whatever was committed.
    EXPECT_FALSE(canvas->firstvignette());

    // Switched off and confirmed, it reopens off.
    canvas->btnVignette->action()(canvas->btnVignette);
    vignetteargmentview.btnenablevignette->setState(0);
    vignetteargmentview.btnenablevignette->action()(vignetteargmentview.btnenablevignette);
    vignetteargmentview.btnok->action()(vignetteargmentview.btnok);
    canvas->btnVignette->action()(canvas->btnVignette);
    EXPECT_EQ(vignetteargmentview.btnenablevignette->state(), 0);
    EXPECT_FALSE(working().enableargvignette);
}

TEST_F(OptionPanelsTest, RadiusOrColourSwitchTheVignetteOn)
{
    canvas->btnVignette->action()(canvas->btnVignette);
    vignetteargmentview.btnok->action()(vignetteargmentview.btnok);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"radius",
         [&] {
             // Dragging to 0.4 below the maximum, for example 723.6 with the landscape frame,
             // leaves a fraction for the slider to drop.
             drag(vignetteargmentview.slidervignettradius, vignetteargmentview.slidervignettradius->maxValue() - 0.4);
         }},
        {"colour",
         [&] {
             // The colour is set in CMYK with alpha 0.3 to check it is converted to opaque RGB on
             // the way in.
             vignetteargmentview.btnvignettecolor->setColor(QColor::fromCmykF(0, 0.9, 0.9, 0.1, 0.3));
             vignetteargmentview.btnvignettecolor->action()(vignetteargmentview.btnvignettecolor);
         }},
    };
    // Each case switches the vignette off first, so only the change itself can switch it back on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas->btnVignette->action()(canvas->btnVignette);
        vignetteargmentview.btnenablevignette->setState(0);
        vignetteargmentview.btnenablevignette->action()(vignetteargmentview.btnenablevignette);
        ASSERT_FALSE(working().enableargvignette);
        c.change();
        EXPECT_TRUE(working().enableargvignette);
        EXPECT_EQ(vignetteargmentview.btnenablevignette->state(), 1);
        vignetteargmentview.btnok->action()(vignetteargmentview.btnok);
    }
    // The slider hands over whole numbers; the colour arrives as opaque RGB.
    EXPECT_EQ(committed().argvignette, std::trunc(committed().argvignette));
    EXPECT_EQ(committed().vignettecolor.spec(), QColor::Rgb);
    EXPECT_EQ(committed().vignettecolor.alphaF(), 1.0f);
}

TEST_F(OptionPanelsTest, TheColourWellStopsWithThePanel)
{
    // OK and Cancel are each checked to stop an active colour well.
    for (platform::Button* close : {vignetteargmentview.btnok, vignetteargmentview.btncancel}) {
        canvas->btnVignette->action()(canvas->btnVignette);
        vignetteargmentview.btnvignettecolor->activate();
        close->action()(close);
        EXPECT_FALSE(vignetteargmentview.btnvignettecolor->isActive());
    }
}

TEST_F(OptionPanelsTest, AdjustmentSlidersOpenCancelAndReset)
{
    canvas->btnArgument->action()(canvas->btnArgument);
    drag(effectargumentview.slidercontrast, 1.3);
    drag(effectargumentview.slidernoise, 12.9);
    // Contrast keeps 1.3 as a float, while noise drops the fraction: 12.9 becomes 12.
    EXPECT_EQ(working().argcontrast, double(1.3f));
    EXPECT_EQ(working().argnoise, 12);
    // Cancel puts the working values and the sliders back to the defaults, 1.0 for contrast and 0
    // for noise.
    effectargumentview.btncancel->action()(effectargumentview.btncancel);
    EXPECT_EQ(working().argcontrast, 1.0);
    EXPECT_EQ(effectargumentview.slidercontrast->doubleValue(), 1.0);
    EXPECT_EQ(effectargumentview.slidernoise->doubleValue(), 0.0);

    canvas->btnArgument->action()(canvas->btnArgument);
    drag(effectargumentview.sliderbright, 0.1);
    effectargumentview.btnok->action()(effectargumentview.btnok);
    canvas->btnArgument->action()(canvas->btnArgument);
    EXPECT_EQ(effectargumentview.sliderbright->doubleValue(), double(0.1f)) << "reopened with the committed value";
    // Reset zeroes brightness in the committed arguments at once, before any OK.
    effectargumentview.btnreset->action()(effectargumentview.btnreset);
    EXPECT_EQ(effectargumentview.sliderbright->doubleValue(), 0.0);
    EXPECT_EQ(committed().argbright, 0.0);
    effectargumentview.btnok->action()(effectargumentview.btnok);
}

TEST_F(OptionPanelsTest, CompareRectangles)
{
    CanvasLayout layout = canvas->layout();
    struct Case {
        platform::Size picture;
        Rect rect1, rect2;
    };
    // o is the height of a 724 x 544 picture scaled to 360 wide: 195840 / 724, about 270.50,
    // rounded through a float as the code under test does.
    const double o = double(float(544.0 * 360 / 724));
    const Case cases[] = {
        {{300, 200}, Rect(28, 226, 300, 200), Rect(412, 226, 300, 200)},
        {{724, 544}, Rect(4, double(float(46 + float((560 - o) * 0.5))), 360, 360 * 544.0 / 724), Rect()},
        // Tall: the height limits, both copies 540 high.
        {{300, 900}, Rect(double(float((740 - 2 * 180.0) / 5)), 56, 180, 540), Rect()},
    };
    for (const Case& c : cases) {
        const comparegeometry::CompareRects r = comparegeometry::compareRects(layout, c.picture);
        EXPECT_EQ(r.rect1.origin.x, c.rect1.origin.x);
        EXPECT_NEAR(r.rect1.origin.y, c.rect1.origin.y, 1e-4);
        EXPECT_NEAR(r.rect1.size.width, c.rect1.size.width, 1e-4);
        EXPECT_NEAR(r.rect1.size.height, c.rect1.size.height, 1e-4);
        EXPECT_EQ(r.rect2.size, r.rect1.size);
        EXPECT_EQ(r.rect2.origin.y, r.rect1.origin.y);
        // An empty expected rect2 means only the shared size and y are checked for that case.
        if (!c.rect2.isEmpty()) {
            EXPECT_EQ(r.rect2, c.rect2);
        }
    }
    EXPECT_EQ(comparegeometry::compareRects(layout, {724, 544}).rect2.origin.x, 376);
    // Very tall: never wider than the picture allows, never enlarged.
    const comparegeometry::CompareRects thin = comparegeometry::compareRects(layout, {20, 4000});
    // 20 x 4000 scales to 540 high, so it is 540 * 20 / 4000 = 2.7 wide.
    EXPECT_NEAR(thin.rect1.size.height, 540, 1e-3);
    EXPECT_NEAR(thin.rect1.size.width, 2.7, 1e-4);
}

TEST_F(OptionPanelsTest, CompareSlidesBothCopiesAndBack)
{
    const Rect rest = ecview->frame();
    EXPECT_EQ(canvas->imgrect(), rest);
    canvas->btncontrast->action()(canvas->btncontrast);
    EXPECT_TRUE(canvas->isContrast());
    EXPECT_EQ(compare->view1().image().cacheKey(), ecview->currentimage().cacheKey());
    EXPECT_FALSE(compare->view1().isHidden());
    // view1 shows the same cached image as the carrier and starts on the carrier's frame, so the
    // slide begins with no jump.
    EXPECT_EQ(compare->view1().frame(), rest) << "view1 starts under the carrier";

    // Measured on the display copy that view1 shows.
    const QSize shown = ecview->currentimage().size();
    const comparegeometry::CompareRects rects =
        comparegeometry::compareRects(canvas->layout(), {double(shown.width()), double(shown.height())});
    // 0.301 s is just past the slide, so both views must stand at their final rectangles.
    clock.advance(0.301);
    EXPECT_EQ(ecview->frame(), rects.rect2);
    EXPECT_EQ(compare->view1().frame(), rects.rect1);
    EXPECT_EQ(imageview.frame().size, rects.rect2.size) << "the carrier's picture follows it";
    // The tools are held from the first frame, so nothing changes the picture under the animation;
    // Compare comes back at the end timer.
    EXPECT_FALSE(canvas->btncontrast->isEnabled());
    EXPECT_FALSE(canvas->btnrotation->isEnabled());
    EXPECT_FALSE(canvas->btnload->isEnabled());
    // Another 0.01 s reaches the end timer, which gives back Compare and nothing else.
    clock.advance(0.01);
    EXPECT_EQ(enabledButtons(), QStringList{"contrast"});
    EXPECT_EQ(enabledMenuItems(), QStringList{"compare"});

    // The arrows change nothing while comparing.
    markBrowserCell(1);
    platform::Event arrow;
    arrow.characters = QString(QChar(platform::KeyCharacter::RightArrow));
    // The right arrow would otherwise move the browser's mark from cell 1.
    canvas->keyDown(arrow);
    EXPECT_EQ(markedBrowserCell(), 1);

    canvas->ibmenueditcompare->action()(canvas->ibmenueditcompare);
    EXPECT_FALSE(canvas->isContrast());
    clock.advance(0.311);
    EXPECT_EQ(ecview->frame(), rest);
    EXPECT_EQ(compare->view1().frame(), rest);
    EXPECT_TRUE(compare->view1().isHidden());
    EXPECT_TRUE(enabledButtons().contains("rotation"));
    // After the return all nine menu items are enabled again.
    EXPECT_EQ(enabledMenuItems().size(), 9);
}

TEST_F(OptionPanelsTest, ASecondCompareDuringTheAnimationReturnsFromWhereTheViewsAre)
{
    const Rect rest = ecview->frame();
    canvas->contrast();
    clock.advance(0.15);
    const Rect halfway = ecview->frame();
    EXPECT_NE(halfway, rest);
    // The second call reverses from the halfway frames rather than jumping to the compare layout
    // first.
    canvas->contrast();
    // 0.15 + 0.2 = 0.35 s after the first call, beyond the 0.311 s a full run needs in the test
    // above.
    clock.advance(0.2);
    // The first end timer would have fallen due here; it was replaced, so the tools are still held.
    EXPECT_FALSE(canvas->btncontrast->isEnabled());
    // The return began at 0.15 s, so 0.15 + 0.311 = 0.461 s ends it, which these three steps add
    // up to.
    clock.advance(0.111);
    EXPECT_EQ(ecview->frame(), rest);
    EXPECT_FALSE(canvas->isContrast());
    EXPECT_TRUE(compare->view1().isHidden());
    EXPECT_TRUE(enabledButtons().contains("rotation"));
}

TEST_F(OptionPanelsTest, ANewPictureComparesFromItsOwnPlace)
{
    canvas->contrast();
    clock.advance(0.4);
    canvas->contrast();
    clock.advance(0.4);
    // The first compare is fully entered and left before the new, portrait picture is loaded.
    load(testsupport::cornerImage(300, 500));
    EXPECT_EQ(canvas->imgrect(), ecview->frame());
    canvas->contrast();
    // view1 takes the new picture's frame and display size, not the old ones.
    EXPECT_EQ(compare->view1().frame(), ecview->frame());
    EXPECT_EQ(compare->view1().image().size(), ecview->currentimage().size());
    // The clock runs past the slide so no animation is left pending at teardown.
    clock.advance(0.4);
}

} // namespace
} // namespace canvastest
