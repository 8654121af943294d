/*
 * Checks where the canvas places the picture carrier (ecview), its image view and the overlay
 * (acv) for a given picture size and open tool panel, and what wake and a load leave in place.
 * Each test starts from a fixture that has connected all links and woken the canvas. Tests then
 * drive the layout through updateViewFromLoadImage, windowShouldResize or upViewsWhenLoadImage and
 * compare the frames they produce. The free area is 724 x 544 from (8, 54), and an open panel
 * takes its own height off the top of it.
 */
#include "CanvasFixture.h"

#include "canvas/CanvasLayout.h"

using platform::Rect;
using platform::Size;

namespace canvastest {
namespace {

// Fixture whose SetUp connects the links before wake, so every test starts from the woken layout
// that WakeSetsTheViewsUp checks.
class SuperViewLayout : public CanvasFixture {
protected:
    void SetUp() override
    {
        connectAllLinks();
        wake();
    }
    // Shows `panel` in the slot as its command would, or closes the slot with null.
    void openPanel(int state, platform::View* panel)
    {
        // Hides every panel except `panel`, so a null panel hides all five, and only then sets the
        // view state.
        for (platform::View* p : std::initializer_list<platform::View*>{
                 &eaview, &textargmentview, &tiltshiftargmentview, &vignetteargmentview, &effectargumentview})
            p->setHidden(p != panel);
        canvas->setNviewstate(state);
    }
};

// One fit case. panelState 2 is paired with the text panel in the loop below, and 0 opens none.
struct FitCase {
    const char* name;
    Size picture;
    int panelState; // 0: no panel open
    Rect expected;
};

// Each expectation scales the picture to fit inside the free area and centres it. For example,
// 2000 x 500 scales by 724/2000 to 724 x 181, so y = 54 + (544 - 181)/2 = 235.5. With the panel
// open, 500 x 2000 scales by 434/2000 to 108.5 x 434, so x = 8 + (724 - 108.5)/2 = 315.75. A
// picture smaller than the area keeps its own size.
TEST_F(SuperViewLayout, FitsAndCentresThePictureInTheFreeArea)
{
    // Free area: 724 x 544 from (8, 54); with the 110-point text panel open, 724 x 434 from (8, 164).
    const FitCase cases[] = {
        {"small picture at its own size, centred", {400, 300}, 0, Rect(170, 176, 400, 300)},
        {"small picture above an open panel", {400, 300}, 2, Rect(170, 231, 400, 300)},
        {"exactly the area", {724, 544}, 0, Rect(8, 54, 724, 544)},
        {"wide picture fits the width", {2000, 500}, 0, Rect(8, 235.5, 724, 181)},
        {"tall picture fits the height", {500, 2000}, 0, Rect(302, 54, 136, 544)},
        {"tall picture above an open panel", {500, 2000}, 2, Rect(315.75, 164, 108.5, 434)},
        {"equal aspect fits the height", {1448, 1088}, 0, Rect(8, 54, 724, 544)},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case resets the panels, so a panel opened by one case cannot shrink the area of
        // the next.
        openPanel(c.panelState, c.panelState == 2 ? &textargmentview : nullptr);
        canvas->updateViewFromLoadImage(c.picture);
        EXPECT_EQ(ecview->frame(), c.expected);
        // The image view fills the carrier from its own origin, so only the size follows the case.
        EXPECT_EQ(imageview.frame(), Rect(0, 0, c.expected.size.width, c.expected.size.height));
        EXPECT_EQ(acv.frame(), c.expected);
    }
}

TEST_F(SuperViewLayout, AspectsEqualOnlyInSinglePrecisionFitTheHeight)
{
    // In double precision this picture is a hair wider than the area and would fit the width with a
    // height just under 544; the single-precision test calls the aspects equal.
    const Size picture{1448 * (1 + 1e-9), 1088};
    // Guards the premise: in double precision the ratio really is wider than 724/544, so the
    // expected height of 544 can only come from the single-precision equality.
    ASSERT_GT(picture.width / picture.height, 724.0 / 544.0);
    canvas->updateViewFromLoadImage(picture);
    EXPECT_EQ(ecview->frame().size.height, 544);
    EXPECT_EQ(ecview->frame().origin.y, 54);
}

TEST_F(SuperViewLayout, PictureWithoutSizeLeavesTheFrame)
{
    canvas->updateViewFromLoadImage({400, 300});
    const Rect before = ecview->frame();
    // A zero or negative width or height must leave the last good frame untouched, here the
    // centred 400 x 300 frame.
    for (Size empty : {Size{0, 300}, Size{400, 0}, Size{0, 0}, Size{-5, 300}}) {
        canvas->updateViewFromLoadImage(empty);
        EXPECT_EQ(ecview->frame(), before);
    }
}

TEST_F(SuperViewLayout, OpeningAPanelTakesItsHeightAndClosingGivesItBack)
{
    // A tall picture, so that every panel leaves it fitted to the height.
    ecview->setOriginimagesize({1500, 2000});
    canvas->windowShouldResize();
    const Rect closed = ecview->frame();
    // 1500 x 2000 fitted to 544 high is 408 wide, so x = 8 + (724 - 408)/2 = 166.
    EXPECT_EQ(closed, Rect(166, 54, 408, 544));

    for (auto [state, panel] : {std::pair<int, platform::View*>{2, &textargmentview},
                                {3, &tiltshiftargmentview},
                                {4, &vignetteargmentview},
                                {5, &effectargumentview},
                                {1, &eaview}}) {
        SCOPED_TRACE(state);
        openPanel(state, panel);
        canvas->windowShouldResize();
        // The panel's height is read from its bounds, so the expectations hold whatever height
        // each panel has. The picture loses that height and moves down by it.
        const double p = panel->bounds().size.height;
        EXPECT_EQ(ecview->frame().size.height, 544 - p);
        EXPECT_EQ(ecview->frame().origin.y, closed.origin.y + p);

        // The panel is closed after each one and the frame must match `closed` exactly, so any
        // space left over from one panel would show at once.
        openPanel(0, nullptr);
        canvas->windowShouldResize();
        EXPECT_EQ(ecview->frame(), closed);
    }
}

// The state names the text panel, but the hidden view takes no height, so the full 544 remains.
TEST_F(SuperViewLayout, APanelNamedButHiddenTakesNoSpace)
{
    ecview->setOriginimagesize({1500, 2000});
    canvas->setNviewstate(2);
    textargmentview.setHidden(true);
    canvas->windowShouldResize();
    EXPECT_EQ(ecview->frame().size.height, 544);
}

TEST_F(SuperViewLayout, RefitHidesTheCropRectangleAndItsShade)
{
    // Both views are shown first, so the test proves that the refit is what hides them.
    cropshapeview.setHidden(false);
    shapebgview.setHidden(false);
    canvas->windowShouldResize();
    EXPECT_TRUE(cropshapeview.isHidden());
    EXPECT_TRUE(shapebgview.isHidden());
}

TEST_F(SuperViewLayout, WakeSetsTheViewsUp)
{
    const Rect area(8, 54, 724, 544);
    EXPECT_EQ(ecview->frame(), area);
    EXPECT_EQ(acv.frame(), area);
    // After wake the panels sit at (0, 52), are hidden, and no tool except Load is enabled.
    EXPECT_EQ(bigView.frame(), Rect(0, 0, 1000, 650));
    for (platform::View* panel : std::initializer_list<platform::View*>{
             &eaview, &textargmentview, &tiltshiftargmentview, &vignetteargmentview, &effectargumentview}) {
        EXPECT_EQ(panel->frame().origin, (platform::Point{0, 52}));
        EXPECT_TRUE(panel->isHidden());
    }
    for (platform::View* v :
         std::initializer_list<platform::View*>{&shapebgview, &cropshapeview, &sizeview, &shapeView, &rectView})
        EXPECT_TRUE(v->isHidden());
    EXPECT_TRUE(ibprogress.isHidden());
    EXPECT_EQ(ibprogress.frame().origin, (platform::Point{370, 326}));
    EXPECT_TRUE(canvas->isthreadfinish());
    EXPECT_EQ(canvas->nviewstate(), 0);
    EXPECT_EQ(canvas->mode(), 0);
    EXPECT_EQ(canvas->inde(), -1);
    EXPECT_EQ(eaview.ibratio()->stritemname(), "Free");
    EXPECT_FALSE(eaview.ibratio()->usesMenu());
    EXPECT_EQ(canvas->strpopmenuforcrop(), "Free");
    EXPECT_EQ(enabledButtons(), QStringList{"load"});
    EXPECT_TRUE(enabledMenuItems().isEmpty());
    // bigView lies over everything added before it, and the tilt-shift editor, hidden and the size of
    // the text layer, above it.
    const auto& subviews = canvas->subviews();
    // The last two subviews must be bigView and then myview, so that myview is drawn above
    // bigView.
    ASSERT_GE(subviews.size(), 2u);
    EXPECT_EQ(subviews.back(), &myview);
    EXPECT_EQ(subviews[subviews.size() - 2], &bigView);
    EXPECT_TRUE(myview.isHidden());
    EXPECT_EQ(myview.frame(), area);
}

// A carrier frame set directly on ecview, with the crop rectangle the load should derive from it.
struct CropCase {
    const char* name;
    Rect carrier;
    Rect expected;
};

TEST_F(SuperViewLayout, DefaultCropRectangleAfterALoad)
{
    // The expectations inset each side by 70 only when both sides are at least 160: 160 leaves 20
    // x 20 from (170, 170). A 159-wide carrier, or a tiny one, gets the whole picture.
    const CropCase cases[] = {
        {"large picture: inset by 70", Rect(8, 54, 724, 544), Rect(78, 124, 584, 404)},
        {"just large enough", Rect(100, 100, 160, 160), Rect(170, 170, 20, 20)},
        {"too narrow: the whole picture", Rect(100, 100, 159, 300), Rect(100, 100, 159, 300)},
        {"tiny picture: the whole picture", Rect(300, 250, 40, 30), Rect(300, 250, 40, 30)},
    };
    for (const CropCase& c : cases) {
        SCOPED_TRACE(c.name);
        cropshapeview.setHidden(false);
        // upViewsWhenLoadImage works from the current carrier frame, so setting that frame
        // directly is enough to test the crop rule.
        ecview->setFrame(c.carrier);
        canvas->upViewsWhenLoadImage();
        EXPECT_EQ(canvas->cropokrect(), c.expected);
        EXPECT_EQ(canvas->imgrect(), c.carrier);
        EXPECT_TRUE(cropshapeview.isHidden());
        // Whichever rule applies, the crop rectangle never leaves the carrier.
        EXPECT_TRUE(platform::rectContainsRect(c.carrier, canvas->cropokrect()));
    }
}

} // namespace
} // namespace canvastest
