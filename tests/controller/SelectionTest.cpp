/*
 * Tests how clicks, arrow keys, the random button and the tool switches change which browser cell
 * is marked and which catalogue records are selected. SelectionTest's SetUp loads a picture first;
 * RandomTest loads its own, and one test loads none. A cell counts as marked when its flag and
 * layer are set, while selection is read from the catalogue and from the controller's index and
 * name fields. The tests check that the two agree or, where the shown list hides the selection,
 * that they differ as expected. RandomTest replaces the controller's random source with a scripted
 * queue so that every pick is known in advance.
 */
#include "SelectionFixture.h"

#include "effects/BrowserEffectsScrollView.h"
#include "platform/ui/Button.h"

#include <deque>

class SelectionTest : public SelectionFixture {
protected:
    // Every SelectionTest starts on the effects tab over a loaded 400 by 300 picture.
    void SetUp() override
    {
        SelectionFixture::SetUp();
        load(testsupport::cornerImage(400, 300));
    }
};

TEST_F(SelectionTest, ClickingSelectsAndClickingAgainClears)
{
    // Cell 1 is Alpha, effect 0, and the click causes exactly one render.
    click(1);
    EXPECT_EQ(markedCells(), std::vector<int>{1});
    EXPECT_EQ(controller->neffectselectedindex(), 0);
    EXPECT_EQ(controller->streffectname, "Alpha");
    EXPECT_EQ(selectedEffects(), std::vector<int>{0});
    EXPECT_EQ(renders(), 1);

    click(3);
    EXPECT_EQ(markedCells(), std::vector<int>{3});
    EXPECT_EQ(selectedEffects(), std::vector<int>{2});

    // A second click on the marked cell clears it; three clicks give three renders.
    click(3);
    EXPECT_TRUE(markedCells().empty());
    EXPECT_EQ(controller->neffectselectedindex(), -1);
    EXPECT_EQ(controller->streffectname, "");
    EXPECT_TRUE(selectedEffects().empty());
    EXPECT_EQ(renders(), 3);
}

TEST_F(SelectionTest, OriginalClearsTheSelectionWhileStayingMarked)
{
    // Original (cell 0) stays marked, yet it clears the effect selection; both clicks render.
    click(1);
    click(0);
    EXPECT_EQ(markedCells(), std::vector<int>{0});
    EXPECT_EQ(controller->neffectselectedindex(), -1);
    EXPECT_TRUE(selectedEffects().empty());
    EXPECT_EQ(renders(), 2);
}

TEST_F(SelectionTest, LightsAndBordersTouchOnlyTheirOwnRecords)
{
    controller->clickBtnBorder();
    // Plain is record 2.
    click(1); // Plain
    controller->clickBtnLight();
    // The lights list holds no Plain cell, so nothing is marked.
    EXPECT_TRUE(markedCells().empty());
    click(2); // L07
    EXPECT_EQ(controller->nlightselectedindex(), 1);
    EXPECT_EQ(controller->strlightname, "L07");
    // Record 1 is L07 and record 2 is the earlier Plain: the light and border selections sit side
    // by side in one array.
    EXPECT_EQ(selectedRecords(), std::vector<int>({1, 2}));
    click(2);
    EXPECT_EQ(controller->nlightselectedindex(), -1);
    // Clearing the light leaves the border selected.
    EXPECT_EQ(selectedRecords(), std::vector<int>{2});
    EXPECT_EQ(controller->nborderselectedindex(), 2);

    // Back on the borders tab its selection is marked again.
    controller->clickBtnBorder();
    EXPECT_EQ(markedCells(), std::vector<int>{1});
}

TEST_F(SelectionTest, AForeignObjectUnmarksAllButKeepsTheSelection)
{
    click(1);
    canvas.calls.clear();
    int foreign = 0;
    // The address of a local int matches no cell.
    clickObject(&foreign);
    EXPECT_TRUE(markedCells().empty());
    EXPECT_EQ(controller->neffectselectedindex(), 0);
    EXPECT_EQ(selectedEffects(), std::vector<int>{0});
    // One render, even though the selection is kept.
    EXPECT_EQ(renders(), 1);
}

TEST_F(SelectionTest, ClicksAreIgnoredWhileCroppingOrComparing)
{
    // Either mode on its own is enough for the click to be ignored: no mark, no selection, no
    // render.
    for (bool cropping : {true, false}) {
        canvas.cropping = cropping;
        canvas.comparing = !cropping;
        click(1);
        EXPECT_TRUE(markedCells().empty()) << cropping;
        EXPECT_EQ(controller->neffectselectedindex(), -1) << cropping;
        EXPECT_EQ(renders(), 0) << cropping;
    }
}

TEST_F(SelectionTest, ArrowKeys)
{
    struct Case {
        const char* name;
        int marked; // -1: none
        bool right;
        int expectMarked;
        int expectIndex; // the effect selected afterwards
        int expectRenders;
    };
    // Moves stop at either end without rendering, and nothing moves when no cell is marked; a move
    // from cell 1 to cell 2 selects Dark (effect 1) and renders once.
    const Case cases[] = {
        {"left on the first cell", 0, false, 0, -1, 0}, {"right on the last cell", 3, true, 3, 2, 0},
        {"none marked", -1, true, -1, -1, 0},           {"right from the middle", 1, true, 2, 1, 1},
        {"left from the middle", 2, false, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // Each case starts with no selection and every cell unmarked and hidden, set directly
        // rather than by clicks.
        controller->updateSelectDictionary(-1);
        for (int i = 0; i < evc().count(); ++i) {
            cell(i)->setIsselect(false);
            cell(i)->setLayerHide();
        }
        if (c.marked >= 0)
            click(c.marked);
        // The click's render is dropped so that only the move is counted.
        canvas.calls.clear();
        // Scrolled to the top so that each case starts on the first row.
        evc().scrollview()->scrollToPoint(0);
        if (c.right)
            controller->selectNextItemView();
        else
            controller->selectFrontItemView();
        EXPECT_EQ(markedCells(), c.expectMarked < 0 ? std::vector<int>{} : std::vector<int>{c.expectMarked}) << c.name;
        EXPECT_EQ(controller->neffectselectedindex(), c.expectIndex) << c.name;
        EXPECT_EQ(renders(), c.expectRenders) << c.name;
    }
    // The last move went to the first row; a move into the second row scrolls it into view.
    controller->selectNextItemView();
    // One cell height down is the top of the second row.
    EXPECT_EQ(evc().scrollview()->documentVisibleRect().minY(), BrowserEffectItemView::kHeight);
}

TEST_F(SelectionTest, ArrowsMoveTheSelectionInCropModeWithoutRendering)
{
    // Clicking comes before crop mode, since a click during cropping is ignored while an arrow
    // move still selects.
    click(1);
    canvas.calls.clear();
    canvas.cropping = true;
    controller->selectNextItemView();
    EXPECT_EQ(markedCells(), std::vector<int>{2});
    EXPECT_EQ(controller->neffectselectedindex(), 1);
    EXPECT_EQ(renders(), 0);
}

TEST_F(SelectionTest, LightsTabScrollsOnlyWhenTheCellIsNotShown)
{
    controller->clickBtnLight();
    // Cell 2 is L07, in the second row.
    click(2);
    controller->scrollToSelect();
    BrowserEffectsScrollView* scroll = evc().scrollview();
    EXPECT_EQ(scroll->documentVisibleRect().minY(), BrowserEffectItemView::kHeight);
    // Moving to L03 in the first row scrolls back to the top.
    controller->selectFrontItemView();
    EXPECT_EQ(scroll->documentVisibleRect().minY(), 0);
    // Original is already in view, so there is no scroll.
    controller->selectFrontItemView();
    EXPECT_EQ(markedCells(), std::vector<int>{0});
    EXPECT_EQ(scroll->documentVisibleRect().minY(), 0);
}

class RandomTest : public SelectionFixture {
protected:
    // Each call takes the next scripted value; asking past the end fails the test and returns 0 so
    // that the pick still completes.
    void script(std::deque<int> values)
    {
        values_ = std::move(values);
        controller->setRandomGenerator([this] {
            EXPECT_FALSE(values_.empty()) << "asked once too often";
            if (values_.empty())
                return 0;
            const int v = values_.front();
            values_.pop_front();
            return v;
        });
    }
    std::deque<int> values_;
};

TEST_F(RandomTest, PicksExactlyOneEffectLightAndBorder)
{
    load(testsupport::cornerImage(400, 300));
    controller->clickBtnLight();
    // L03 is selected first, so the pick must replace the light rather than add a second one.
    click(1); // L03, to be replaced
    canvas.calls.clear();
    // Effect 5 % 3, light 3 % 2, border 2 + 7 % 2.
    script({5, 3, 7});
    controller->btnRandom();
    // All three values are used: one request each for the effect, the light and the border.
    EXPECT_TRUE(values_.empty());
    EXPECT_EQ(selectedEffects(), std::vector<int>{2});
    // Records 1 (L07) and 3 (Nine).
    EXPECT_EQ(selectedRecords(), std::vector<int>({1, 3}));
    EXPECT_EQ(controller->neffectselectedindex(), 2);
    EXPECT_EQ(controller->nlightselectedindex(), 1);
    EXPECT_EQ(controller->nborderselectedindex(), 3);
    EXPECT_EQ(controller->streffectname, "Gamma");
    EXPECT_EQ(controller->strlightname, "L07");
    EXPECT_EQ(controller->strbordername, "Nine");
    // One render for the whole pick.
    EXPECT_EQ(renders(), 1);
    // Back on the tab shown before, with the random light marked.
    EXPECT_EQ(controller->nmodel(), 1);
    // Still on the lights tab, with L07's cell 2 marked.
    EXPECT_EQ(markedCells(), std::vector<int>{2});

    controller->clickBtnEffect();
    // Gamma is cell 3 on the effects tab.
    EXPECT_EQ(markedCells(), std::vector<int>{3});
}

TEST_F(RandomTest, IgnoresTheCategoryFilter)
{
    load(testsupport::cornerImage(400, 300));
    platform::MenuItem k2("K2");
    controller->popupAction(&k2);
    // Zero picks Alpha, which the K2 filter hides.
    script({0, 0, 0});
    controller->btnRandom();
    EXPECT_EQ(selectedEffects(), std::vector<int>{0});
    EXPECT_TRUE(markedCells().empty()) << "Alpha is not in K2";
}

TEST_F(RandomTest, WithoutBordersStillPicksAnEffectAndALight)
{
    // Rewrites the lights-and-borders file without borders; build() must run again for the
    // catalogue to read it.
    writeCatalogue(lightsAndBordersXml(false));
    build();
    load(testsupport::cornerImage(400, 300));
    // 4 % 3 picks Dark and 1 % 2 picks L07; there are only two values because no border is
    // requested.
    script({4, 1});
    controller->btnRandom();
    EXPECT_TRUE(values_.empty());
    EXPECT_EQ(selectedEffects(), std::vector<int>{1});
    EXPECT_EQ(selectedRecords(), std::vector<int>{1});
    EXPECT_EQ(controller->nborderselectedindex(), -1);
}

TEST_F(SelectionFixture, NothingHappensBeforeTheFirstPicture)
{
    // With no picture loaded, nmodel is -1, and the scrolling, arrow and click calls leave the
    // browser without cells and every category button hidden.
    EXPECT_EQ(controller->nmodel(), -1);
    controller->scrollToSelect();
    controller->selectNextItemView();
    click(0);
    EXPECT_EQ(evc().count(), 0);
    for (auto& button : kindButtons)
        EXPECT_TRUE(button->isHidden());
}

TEST_F(SelectionTest, TabsAndCategoryButtonsFollowTheTools)
{
    // Disabling turns off the tabs and both the enabling and the menus of the category buttons;
    // enabling turns them all back on.
    for (bool on : {false, true}) {
        if (on)
            controller->availableEffectBtn();
        else
            controller->invalidationEffectBtn();
        for (platform::Button* tab : {browser->btneffects(), browser->btnlights(), browser->btnborders()})
            EXPECT_EQ(tab->isEnabled(), on);
        for (auto& button : kindButtons) {
            EXPECT_EQ(button->isEnabled(), on);
            EXPECT_EQ(button->usesMenu(), on);
        }
    }
}
