/*
 * Tests how the canvas turns its tool buttons and menu items on and off through showBtnAll and
 * hideBtnAll, and what each tool sends or opens. Most tests first link the fixture's collaborators
 * with connectAllLinks and call wake, then compare the fixture's enabledButtons and
 * enabledMenuItems lists against fixed name lists. hideBtnAll is expected to clear isthreadfinish,
 * show the progress indicator and turn off the browser controls unless a panel is open; showBtnAll
 * is expected to undo all of it. The panelView helper maps a view state to the panel view that a
 * panel button should reveal.
 */
#include "CanvasFixture.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>

namespace canvastest {
namespace {

// Every button name, in the order enabledButtons reports them, with all links connected and
// nothing running; QStringList equality is order-sensitive, so the order matters as much as the
// names.
const QStringList AllButtons = {"load",  "contrast", "crop",   "rotation", "flip",      "flop",     "save",
                                "share", "print",    "random", "text",     "tiltshift", "vignette", "argument"};
// The menu items expected with all links connected; compare has a menu item but no button here,
// while load, contrast and the four panel tools appear only as buttons.
const QStringList AllMenuItems = {"save", "share", "print", "crop", "rotation", "flip", "flop", "compare", "random"};

class SuperViewTools : public CanvasFixture {
protected:
    // The panel of a view state (2 text, 4 vignette, 5 adjustments).
    platform::View* panelView(int state)
    {
        // Any state other than text or vignette falls through to effectargumentview, so none or
        // crop also return the effect argument view.
        if (state == viewstate::text)
            return &textargmentview;
        return state == viewstate::vignette ? static_cast<platform::View*>(&vignetteargmentview) : &effectargumentview;
    }
};

TEST_F(SuperViewTools, OffAndOnWithNoPanelOpen)
{
    connectAllLinks();
    wake();
    canvas->showBtnAll();
    EXPECT_EQ(enabledButtons(), AllButtons);
    EXPECT_EQ(enabledMenuItems(), AllMenuItems);

    // With no panel open, hiding every tool starts the busy state: the thread flag drops, the
    // indicator appears over ecview and no browser control stays on.
    canvas->hideBtnAll();
    EXPECT_FALSE(canvas->isthreadfinish());
    EXPECT_TRUE(enabledButtons().isEmpty());
    EXPECT_TRUE(enabledMenuItems().isEmpty());
    // The indicator's lower-left corner sits at the carrier's centre; it is not centred itself.
    EXPECT_FALSE(ibprogress.isHidden());
    EXPECT_EQ(ibprogress.frame().origin, (platform::Point{ecview->frame().midX(), ecview->frame().midY()}));
    EXPECT_EQ(enabledBrowserControls(), 0);

    // Cleared so the last check shows that showing the tools again sends no command through the
    // links.
    log.clear();
    canvas->showBtnAll();
    EXPECT_TRUE(canvas->isthreadfinish());
    EXPECT_EQ(enabledButtons(), AllButtons);
    EXPECT_EQ(enabledMenuItems(), AllMenuItems);
    EXPECT_TRUE(ibprogress.isHidden());
    // Once the tools are back, the indicator is hidden and moved onto the browser view's centre
    // instead of staying over ecview.
    EXPECT_EQ(ibprogress.frame().origin, (platform::Point{browserview.frame().midX(), browserview.frame().midY()}));
    // Six browser controls come back on, where hideBtnAll had left none.
    EXPECT_EQ(enabledBrowserControls(), 6);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(SuperViewTools, AnOpenPanelKeepsItsOwnButtonAndNoIndicator)
{
    connectAllLinks();
    wake();
    // View states 2 to 5, each paired with the one button its panel keeps on while every other
    // tool is hidden.
    const std::pair<int, const char*> panels[] = {{2, "text"}, {3, "tiltshift"}, {4, "vignette"}, {5, "argument"}};
    for (const auto& [state, button] : panels) {
        SCOPED_TRACE(button);
        // showBtnAll first, so each round starts from the full set rather than the last round's
        // single button.
        canvas->showBtnAll();
        canvas->setNviewstate(state);
        canvas->hideBtnAll();
        EXPECT_EQ(enabledButtons(), QStringList{button});
        EXPECT_TRUE(enabledMenuItems().isEmpty());
        EXPECT_TRUE(ibprogress.isHidden());
        EXPECT_FALSE(canvas->isthreadfinish());
        DraggingInfo drop;
        drop.hasFilenames = true;
        drop.filenames = QStringList{"/nowhere/photo.png"};
        // A file dropped on ecview while the tools are hidden must be refused, whatever panel is
        // open.
        EXPECT_FALSE(ecview->performDrop(drop));
    }
    // The crop bar has no button of its own; the indicator shows as with no panel.
    canvas->setNviewstate(1);
    canvas->hideBtnAll();
    EXPECT_TRUE(enabledButtons().isEmpty());
    EXPECT_FALSE(ibprogress.isHidden());
}

TEST_F(SuperViewTools, ToolsOfFeaturesNotInTheProgramStayDisabled)
{
    // Only the carrier and the effect controller: Open, the turn and mirrors, and Random.
    wake();
    // Before any hide and show only Open is on, although the effect controller is linked; the
    // other tools come on only after the cycle below.
    EXPECT_EQ(enabledButtons(), QStringList{"load"});
    canvas->hideBtnAll();
    canvas->showBtnAll();
    EXPECT_EQ(enabledButtons(), (QStringList{"load", "rotation", "flip", "flop", "random"}));
    EXPECT_EQ(enabledMenuItems(), (QStringList{"rotation", "flip", "flop", "random"}));

    // Without the effect controller only Open is left.
    canvas->setImec(nullptr);
    canvas->hideBtnAll();
    canvas->showBtnAll();
    EXPECT_EQ(enabledButtons(), QStringList{"load"});
    EXPECT_TRUE(enabledMenuItems().isEmpty());
}

TEST_F(SuperViewTools, ShareStaysOffWhileTheExportHasNoMailOrUploads)
{
    // With the exporter's shares flag off, showBtnAll leaves Share off in both lists while Save
    // still comes on.
    exporter.shares = false;
    connectAllLinks();
    wake();
    canvas->showBtnAll();
    EXPECT_FALSE(enabledButtons().contains("share"));
    EXPECT_TRUE(enabledButtons().contains("save"));
    EXPECT_FALSE(enabledMenuItems().contains("share"));
}

TEST_F(SuperViewTools, ShowBtnLoadEnablesOnlyOpen)
{
    connectAllLinks();
    wake();
    canvas->hideBtnAll();
    canvas->showBtnLoad();
    EXPECT_EQ(enabledButtons(), QStringList{"load"});
    EXPECT_TRUE(enabledMenuItems().isEmpty());
}

TEST_F(SuperViewTools, ButtonsAndMenuItemsSendTheirCommands)
{
    connectAllLinks();
    wake();
    canvas->showBtnAll();
    // Share and Print are each identified by the single call name they leave in the fixture's log.
    const std::pair<platform::Button*, const char*> sent[] = {{canvas->btnshare, "showSheet"},
                                                              {canvas->btnprint, "senderToPrint"}};
    for (const auto& [button, call] : sent) {
        // The log is cleared per button so the exact one-entry list can be compared.
        log.clear();
        // A control's action is a callable that takes the sender, so calling it with the button
        // stands in for a click.
        button->action()(button);
        EXPECT_EQ(log, QStringList{call});
    }

    // Compare and the panel buttons, on an open picture: each puts its mode or panel up.
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(openPicture(dir));
    canvas->btncontrast->action()(canvas->btncontrast);
    EXPECT_TRUE(canvas->isContrast());
    // The second press leaves compare mode; the clock moves on by one before the ASSERT requires
    // it to be off, since the panel loop needs it closed.
    canvas->btncontrast->action()(canvas->btncontrast);
    clock.advance(1);
    ASSERT_FALSE(canvas->isContrast());
    const std::pair<platform::Button*, int> panelButtons[] = {{canvas->btnText, viewstate::text},
                                                              {canvas->btnVignette, viewstate::vignette},
                                                              {canvas->btnArgument, viewstate::adjustments}};
    for (const auto& [button, state] : panelButtons) {
        button->action()(button);
        EXPECT_EQ(canvas->nviewstate(), state);
        EXPECT_FALSE(panelView(state)->isHidden());
        EXPECT_EQ(enabledButtons().size(), 1) << "the panel holds every tool but its own";
        // The panel is hidden and the state reset by hand, and showBtnAll re-enables everything,
        // so the next panel button starts from the full set.
        panelView(state)->setHidden(true);
        canvas->setNviewstate(viewstate::none);
        canvas->showBtnAll();
    }

    // Random is the effect controller's own: it picks from the catalogue and renders the choice, which
    // the compare view follows.
    imec.setRandomGenerator([] { return 1; });
    // imgrect is emptied first, so the check below shows that the random render set it to ecview's
    // frame.
    canvas->setImgrect(platform::Rect());
    canvas->btnrandom->action()(canvas->btnrandom);
    // The generator stub always returns 1, so the chosen effect index is 1.
    EXPECT_EQ(imec.neffectselectedindex(), 1);
    EXPECT_EQ(canvas->imgrect(), ecview->frame());

    // The Crop button and its Edit item enter crop mode, once a picture is open.
    imec.setIsChanges(false);
    for (platform::Control* control :
         std::initializer_list<platform::Control*>{canvas->btncrop, canvas->ibmenueditcrop}) {
        ASSERT_FALSE(canvas->iscroping());
        control->action()(control);
        EXPECT_TRUE(canvas->iscroping());
        // Cancelling returns iscroping to false, which the ASSERT at the top of the loop requires
        // before the Edit menu item is tried.
        crop->cropCancel();
    }
}

TEST_F(SuperViewTools, SaveTakesTheToolsUntilTheSaveEnds)
{
    connectAllLinks();
    wake();
    canvas->showBtnAll();
    // Save sends saveToDisk and keeps every tool hidden until exporter.endSave reports an outcome;
    // even a cancelled save brings back the full button set.
    canvas->btnsave->action()(canvas->btnsave);
    EXPECT_TRUE(log.contains("saveToDisk"));
    EXPECT_FALSE(canvas->isthreadfinish());
    EXPECT_TRUE(enabledButtons().isEmpty());
    exporter.endSave(SaveOutcome::Cancelled);
    EXPECT_TRUE(canvas->isthreadfinish());
    EXPECT_EQ(enabledButtons(), AllButtons);
}

TEST_F(SuperViewTools, PrintShowsTheIndicatorOnlyWhileItRuns)
{
    connectAllLinks();
    wake();
    bool shownWhilePrinting = false;
    // The hook runs inside the print call, so it captures the indicator's state during printing;
    // after the call the indicator must be hidden again.
    exporter.duringPrint = [&] { shownWhilePrinting = !ibprogress.isHidden(); };
    canvas->senderToPrint();
    EXPECT_TRUE(shownWhilePrinting);
    EXPECT_TRUE(ibprogress.isHidden());
}

TEST_F(SuperViewTools, RemoveAllTextDeletesEveryObject)
{
    connectAllLinks();
    wake();
    // Three text objects at x = 10, 60 and 110, each 100 by 40; the third one (index 2) is then
    // selected.
    for (int i = 0; i < 3; ++i)
        text.addObject(platform::Rect(10 + 50 * i, 10, 100, 40));
    text.setIsselected(2, true);
    text.setSelectMode(1);
    // updateShapeViewState carries the selection into inde, which the ASSERT pins to 2 before
    // anything is removed.
    canvas->updateShapeViewState();
    ASSERT_EQ(canvas->inde(), 2);
    // State 3 is set so the test can show that removeAllText leaves the slot's state alone.
    canvas->setNviewstate(3);
    for (platform::View* panel : std::initializer_list<platform::View*>{
             &textargmentview, &effectargumentview, &vignetteargmentview, &eaview, &tiltshiftargmentview})
        panel->setHidden(false);
    // removeAllText must delete every node, empty acv's subviews, reset the select mode to 0 and
    // inde to -1, and hide shapeView and four of the five panels.
    canvas->removeAllText();
    EXPECT_EQ(text.nodeCount(), 0);
    EXPECT_TRUE(acv.subviews().empty());
    EXPECT_EQ(text.selectMode(), 0);
    EXPECT_EQ(canvas->inde(), -1);
    EXPECT_TRUE(shapeView.isHidden());
    for (platform::View* panel :
         std::initializer_list<platform::View*>{&textargmentview, &effectargumentview, &vignetteargmentview, &eaview})
        EXPECT_TRUE(panel->isHidden());
    // The tilt-shift panel and the slot's state are left as they are.
    EXPECT_FALSE(tiltshiftargmentview.isHidden());
    EXPECT_EQ(canvas->nviewstate(), 3);
}

} // namespace
} // namespace canvastest
