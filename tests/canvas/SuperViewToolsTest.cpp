#include "CanvasFixture.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>

namespace canvastest {
namespace {

const QStringList AllButtons = {"load",  "contrast", "crop",   "rotation", "flip",      "flop",     "save",
                                "share", "print",    "random", "text",     "tiltshift", "vignette", "argument"};
const QStringList AllMenuItems = {"save", "share", "print", "crop", "rotation", "flip", "flop", "compare", "random"};

class SuperViewTools : public CanvasFixture {};

TEST_F(SuperViewTools, OffAndOnWithNoPanelOpen)
{
    connectAllLinks();
    wake();
    canvas->showBtnAll();
    EXPECT_EQ(enabledButtons(), AllButtons);
    EXPECT_EQ(enabledMenuItems(), AllMenuItems);

    canvas->hideBtnAll();
    EXPECT_FALSE(canvas->isthreadfinish());
    EXPECT_TRUE(enabledButtons().isEmpty());
    EXPECT_TRUE(enabledMenuItems().isEmpty());
    // The indicator's lower-left corner sits at the carrier's centre; it is not centred itself.
    EXPECT_FALSE(ibprogress.isHidden());
    EXPECT_EQ(ibprogress.frame().origin, (platform::Point{ecview->frame().midX(), ecview->frame().midY()}));
    EXPECT_EQ(enabledBrowserControls(), 0);

    log.clear();
    canvas->showBtnAll();
    EXPECT_TRUE(canvas->isthreadfinish());
    EXPECT_EQ(enabledButtons(), AllButtons);
    EXPECT_EQ(enabledMenuItems(), AllMenuItems);
    EXPECT_TRUE(ibprogress.isHidden());
    EXPECT_EQ(ibprogress.frame().origin, (platform::Point{browserview.frame().midX(), browserview.frame().midY()}));
    EXPECT_EQ(enabledBrowserControls(), 6);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(SuperViewTools, AnOpenPanelKeepsItsOwnButtonAndNoIndicator)
{
    connectAllLinks();
    wake();
    const std::pair<int, const char*> panels[] = {{2, "text"}, {3, "tiltshift"}, {4, "vignette"}, {5, "argument"}};
    for (const auto& [state, button] : panels) {
        SCOPED_TRACE(button);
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
    const std::pair<platform::Button*, const char*> pressed[] = {
        {canvas->btncontrast, "contrast"},        {canvas->btnshare, "showSheet"},
        {canvas->btnprint, "senderToPrint"},      {canvas->btnText, "openTextPanel"},
        {canvas->btnVignette, "btnVignetteView"}, {canvas->btnArgument, "btnArgumentview"},
    };
    for (const auto& [button, call] : pressed) {
        log.clear();
        button->action()(button);
        EXPECT_EQ(log, QStringList{call});
    }
    // Random is the effect controller's own: it picks from the catalogue and renders the choice once.
    imec.setRandomGenerator([] { return 1; });
    log.clear();
    canvas->btnrandom->action()(canvas->btnrandom);
    EXPECT_EQ(log.count("updateCompareImageState"), 1);
    EXPECT_EQ(imec.neffectselectedindex(), 1);

    // The Crop button and its Edit item enter crop mode, once a picture is open.
    imec.setIsChanges(false);
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(openPicture(dir));
    for (platform::Control* control :
         std::initializer_list<platform::Control*>{canvas->btncrop, canvas->ibmenueditcrop}) {
        ASSERT_FALSE(canvas->iscroping());
        control->action()(control);
        EXPECT_TRUE(canvas->iscroping());
        crop->cropCancel();
    }
}

TEST_F(SuperViewTools, SaveTakesTheToolsUntilTheSaveEnds)
{
    connectAllLinks();
    wake();
    canvas->showBtnAll();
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
    exporter.duringPrint = [&] { shownWhilePrinting = !ibprogress.isHidden(); };
    canvas->senderToPrint();
    EXPECT_TRUE(shownWhilePrinting);
    EXPECT_TRUE(ibprogress.isHidden());
}

TEST_F(SuperViewTools, RemoveAllTextDeletesFromTheLastObject)
{
    connectAllLinks();
    wake();
    text.nodes = 3;
    canvas->setNviewstate(3);
    for (platform::View* panel : std::initializer_list<platform::View*>{
             &textargmentview, &effectargumentview, &vignetteargmentview, &eaview, &tiltshiftargmentview})
        panel->setHidden(false);
    canvas->removeAllText();
    EXPECT_EQ(log, (QStringList{"deleteNodeAtIndex 2", "deleteNodeAtIndex 1", "deleteNodeAtIndex 0", "setSelectMode 0",
                                "updateShapeViewState"}));
    for (platform::View* panel :
         std::initializer_list<platform::View*>{&textargmentview, &effectargumentview, &vignetteargmentview, &eaview})
        EXPECT_TRUE(panel->isHidden());
    // The tilt-shift panel and the slot's state are left as they are.
    EXPECT_FALSE(tiltshiftargmentview.isHidden());
    EXPECT_EQ(canvas->nviewstate(), 3);
}

} // namespace
} // namespace canvastest
