/*
 * Tests of the main window controller's quit and close paths and the save-changes prompt, run over
 * the real effect and export controllers with fake services. Shell builds that object graph around
 * a small opened picture. scriptSave queues the save panel's answer, and the failure alert where
 * one is expected. finishSave moves the fake clock until the export controller's save has ended.
 * Table tests map each prompt answer to how many saves were asked for and how many quits were
 * counted. Further tests cover the defaults written at launch, timers held back during the prompt,
 * and removal of the temporary image folder, where links are removed as links.
 */
#include "ShellFakes.h"

#include "app/MainWindow.h"
#include "app/MainWindowController.h"
#include "app/TavrinAppDelegate.h"
#include "controller/IMEffectController.h"
#include "effects/EffectCarriedView.h"
#include "platform/io/ImageIO.h"
#include "platform/services/ProgramPaths.h"
#include "platform/services/Timer.h"
#include "sharing/ExportWindowController.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using platform::AlertAlternate;
using platform::AlertDefault;
using platform::AlertOther;

namespace {

// The main window and its controller over the real effect controller and export controller, with a
// small picture open, and the services.
struct Shell {
    // Members are built in declaration order, so the fakes exist before any controller takes
    // fakes.services or fakes.presenters. They are destroyed last, after every controller is gone.
    shellfakes::Services fakes;
    QTemporaryDir dir;
    MainWindow window{platform::Rect(0, 0, 1000, 650)};
    EffectCarriedView carrier{platform::Rect(0, 0, 300, 200), fakes.presenters};
    IMEffectController imec{fakes.services};
    ExportWindowController exporter{fakes.services};
    MainWindowController mwc{&window, fakes.services};
    Shell()
    {
        const QString photo = testsupport::makeTempFolder(dir) + "/photo.png";
        EXPECT_TRUE(platform::writePNG(testsupport::cornerImage(30, 20), photo).ok);
        carrier.document().open(EffectCarriedDocument::read(photo));
        // Each controller gets the objects it points to before its awakeFromNib runs.
        imec.setEcview(&carrier);
        exporter.setImec(&imec);
        exporter.awakeFromNib();
        mwc.imec = &imec;
        mwc.epwController = &exporter;
        mwc.awakeFromNib();
    }
    // Scripts the save panel of the next save so that the save ends with `outcome`.
    void scriptSave(SaveOutcome outcome)
    {
        // An empty path from the save panel stands for the user cancelling it.
        if (outcome == SaveOutcome::Cancelled) {
            fakes.presenters.scriptSavePanel(QString());
            return;
        }
        // Saved writes straight into the temporary folder. Failed aims at dir/missing/saved.jpg, a
        // folder that is never created, and scripts the Default answer for the alert that follows.
        const QString folder = dir.path() + (outcome == SaveOutcome::Saved ? "" : "/missing");
        fakes.presenters.scriptSavePanel(folder + "/saved.jpg");
        if (outcome == SaveOutcome::Failed)
            fakes.presenters.scriptAlert(AlertDefault); // "The picture was not saved."
    }
    // Moves the clock until the save thread's poll has ended the save.
    void finishSave()
    {
        // Each 1 ms of real sleep moves the fake clock on by 0.3 s so the save thread's poll gets
        // to run. The 60 s cap turns a save that never ends into a failed expectation instead of a
        // hang.
        QElapsedTimer waited;
        waited.start();
        while (exporter.isSaving() && waited.elapsed() < 60000) {
            QThread::msleep(1);
            fakes.clock.advance(0.3);
        }
        EXPECT_FALSE(exporter.isSaving());
    }
    // One save panel is shown per save asked for, so this counts saves.
    int saves() const { return int(fakes.presenters.savePanels().size()); }
};

void touch(const QString& path)
{
    testsupport::writeFile(path, "x");
}

} // namespace

// Every preset value differs from the expected one and the fourth key is removed. Each expectation
// can therefore pass only if building the Shell writes that key again.
TEST(Shell, ControllerRewritesItsFourDefaultsAtEveryLaunch)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setInteger(4, "RatioValue");
    defaults.setInteger(1, "RatioDirection");
    defaults.setInteger(200, "BrowseImageWidth");
    defaults.removeObjectForKey("BrowseImageHeight");
    Shell shell;
    EXPECT_EQ(defaults.integerForKey("RatioValue"), 1);
    EXPECT_EQ(defaults.integerForKey("RatioDirection"), 0);
    EXPECT_EQ(defaults.integerForKey("BrowseImageWidth"), 120);
    EXPECT_EQ(defaults.integerForKey("BrowseImageHeight"), 94);
}

TEST(Shell, CloseButtonAndQuitTable)
{
    struct Case {
        bool changes;
        // With 99 no alert is scripted, so any prompt reaches the fakes' unscripted handler and
        // fails the test.
        int answer; // 99: no prompt expected
        SaveOutcome outcome;
        int saves;
        int terminated;
        const char* why;
    };
    using O = SaveOutcome;
    const Case cases[] = {
        {false, 99, O::Saved, 0, 1, "no changes: quits without asking"},
        {true, AlertDefault, O::Saved, 1, 0, "Save: saves and stays open"},
        {true, AlertAlternate, O::Saved, 0, 1, "Don't Save: quits"},
        {true, AlertOther, O::Saved, 0, 0, "Cancel: nothing"},
    };
    for (const Case& c : cases) {
        // Each case runs once from the close button and once from Command-Q, each time on a fresh
        // Shell so nothing carries over.
        for (const bool byCommandQ : {false, true}) {
            Shell shell;
            shell.imec.setIsChanges(c.changes);
            if (c.answer != 99)
                shell.fakes.presenters.scriptAlert(c.answer);
            if (c.saves)
                shell.scriptSave(c.outcome);
            if (byCommandQ)
                shell.mwc.comandQ();
            else
                shell.mwc.btnClose();
            // This also runs when no save was started, and then returns at once because isSaving
            // is already false.
            shell.finishSave();
            EXPECT_EQ(shell.saves(), c.saves) << c.why;
            EXPECT_EQ(shell.fakes.terminated, c.terminated) << c.why;
            // A scripted answer that was never used means the expected prompt did not appear.
            EXPECT_TRUE(shell.fakes.presenters.allScriptsUsed()) << c.why;
        }
    }
}

TEST(Shell, PromptHasItsExactTexts)
{
    Shell shell;
    shell.imec.setIsChanges(true);
    shell.fakes.presenters.scriptAlert(AlertOther);
    shell.mwc.btnClose();
    ASSERT_EQ(shell.fakes.presenters.alerts().size(), 1u);
    const platform::AlertSpec& a = shell.fakes.presenters.alerts()[0];
    EXPECT_EQ(a.message, "Would you like to save the changes made to the image?");
    EXPECT_EQ(a.defaultButton, "Save");
    EXPECT_EQ(a.alternateButton, "Don't Save");
    EXPECT_EQ(a.otherButton, "Cancel");
    EXPECT_EQ(a.informativeText, "Your changes will be lost if you don't save them.");
}

TEST(Shell, ClosingTheMainWindowTable)
{
    struct Case {
        bool changes;
        int answer;
        SaveOutcome outcome;
        bool closes;
        int terminated;
        const char* why;
    };
    using O = SaveOutcome;
    // Save answers false to the close and still quits once the file is written. That quit shows
    // only in the terminate count after finishSave.
    const Case cases[] = {
        {false, 99, O::Saved, true, 1, "no changes: quits"},
        {true, AlertDefault, O::Saved, false, 1, "Save: quits once the file is written"},
        {true, AlertDefault, O::Failed, false, 0, "Save that fails: stays open with the changes"},
        {true, AlertDefault, O::Cancelled, false, 0, "Save with the panel cancelled: stays open"},
        {true, AlertAlternate, O::Saved, true, 1, "Don't Save: quits"},
        {true, AlertOther, O::Saved, false, 0, "Cancel: the window stays open"},
    };
    for (const Case& c : cases) {
        Shell shell;
        shell.imec.setIsChanges(c.changes);
        if (c.answer != 99)
            shell.fakes.presenters.scriptAlert(c.answer);
        if (c.answer == AlertDefault)
            shell.scriptSave(c.outcome);
        // The return value is read before finishSave, so it is the answer given while any save was
        // still running.
        EXPECT_EQ(shell.window.windowShouldClose(), c.closes) << c.why;
        shell.finishSave();
        EXPECT_EQ(shell.fakes.terminated, c.terminated) << c.why;
        EXPECT_TRUE(shell.fakes.presenters.allScriptsUsed()) << c.why;
    }
}

TEST(Shell, OneAnswerPerQuitOrClose)
{
    // Quitting closes every window, as the toolkit's quit does; a picture left unsaved by "Don't Save"
    // still counts as changed then.
    enum class From { CommandQ, CloseButton, WindowClose };
    for (const From from : {From::CommandQ, From::CloseButton, From::WindowClose}) {
        for (const int answer : {AlertAlternate, AlertDefault}) {
            Shell shell;
            shell.imec.setIsChanges(true);
            int closes = 0;
            // The first terminate closes the main window again, as the toolkit's quit does. The
            // counter limits this to one re-entry, so a second prompt would show up as two alerts.
            platform::Application::setTerminateHandler([&] {
                ++shell.fakes.terminated;
                if (++closes == 1)
                    shell.window.windowShouldClose();
            });
            shell.fakes.presenters.scriptAlert(answer);
            if (answer == AlertDefault)
                shell.scriptSave(SaveOutcome::Saved);
            switch (from) {
            case From::CommandQ:
                shell.mwc.comandQ();
                break;
            case From::CloseButton:
                shell.mwc.btnClose();
                break;
            case From::WindowClose:
                shell.window.windowShouldClose();
                break;
            }
            shell.finishSave();
            // Save from the close button stays open; every other answer quits, asked once.
            const bool quits = answer == AlertAlternate || from == From::WindowClose;
            EXPECT_EQ(shell.fakes.terminated, quits ? 1 : 0) << int(from) << " " << answer;
            EXPECT_EQ(shell.fakes.presenters.alerts().size(), 1u) << int(from) << " " << answer;
        }
    }
}

TEST(Shell, QuitWaitsForTheSaveInProgress)
{
    Shell shell;
    shell.imec.setIsChanges(true);
    shell.fakes.presenters.scriptAlert(AlertDefault);
    shell.scriptSave(SaveOutcome::Saved);
    // The close is refused while the save is still running. Termination waits until finishSave
    // lets the poll see the save's end.
    EXPECT_FALSE(shell.window.windowShouldClose());
    EXPECT_TRUE(shell.exporter.isSaving());
    EXPECT_EQ(shell.fakes.terminated, 0); // the save thread is still writing, or its end not yet seen
    shell.finishSave();
    EXPECT_EQ(shell.fakes.terminated, 1);

    // A quit without changes while a save still runs waits for it too.
    Shell other;
    other.imec.setIsChanges(true);
    other.fakes.presenters.scriptAlert(AlertDefault);
    other.scriptSave(SaveOutcome::Saved);
    // The close button starts a save. Clearing the changes before Command-Q means no further
    // prompt is scripted or expected, yet the quit still waits for that save.
    other.mwc.btnClose();
    other.imec.setIsChanges(false);
    other.mwc.comandQ();
    EXPECT_EQ(other.fakes.terminated, 0);
    other.finishSave();
    EXPECT_EQ(other.fakes.terminated, 1);
}

TEST(Shell, OtherWindowsCloseWithoutAPromptAndKeyHidesTheTextPanel)
{
    Shell shell;
    shell.imec.setIsChanges(true);
    // A plain window closes without a prompt even though the picture has changes.
    platform::Window other(platform::Rect(0, 0, 100, 100));
    EXPECT_TRUE(other.windowShouldClose());
    EXPECT_EQ(shell.fakes.terminated, 0);
    EXPECT_TRUE(shell.fakes.presenters.alerts().empty());

    platform::Window textWindow(platform::Rect(0, 0, 100, 100));
    shell.mwc.textWindow = &textWindow;
    // The test expects ntextstyletype to read 2 once the main window becomes key with a text
    // window attached.
    shell.window.setKeyWindow(true);
    EXPECT_EQ(shell.imec.ntextstyletype(), 2);
}

TEST(Shell, TimersWaitWhileThePromptRuns)
{
    Shell shell;
    shell.imec.setIsChanges(true);
    int ticks = 0;
    // A repeating 0.3 s timer. Inside the prompt the clock jumps 1.0 s, which would cover three
    // ticks, yet none run. After the prompt returns exactly one tick is counted.
    auto poll = platform::Timer::scheduled(0.3, true, [&] { ++ticks; });
    shell.fakes.presenters.scriptAlert(AlertOther, [&] {
        shell.fakes.clock.advance(1.0);
        EXPECT_EQ(ticks, 0);
    });
    shell.mwc.btnClose();
    EXPECT_EQ(ticks, 1); // the missed ticks merged into one
    // The timer's action holds ticks by reference, so it is invalidated before ticks goes out of
    // scope.
    poll->invalidate();
}

TEST(Shell, RemoveTempImageDeletesOnlyARealFolder)
{
    const QString program = platform::programFolderPath();
    // The real program folder's tempimage path is used, not a temporary one. Each stage leaves
    // that path empty again for the next stage.
    const QString temp = program + "/tempimage";
    QTemporaryDir elsewhere;
    shellfakes::Services fakes;
    TavrinAppDelegate delegate(fakes.services);

    // A folder with contents goes.
    QDir().mkpath(temp + "/inner");
    touch(temp + "/inner/Untitled.jpg");
    delegate.removeTempImage();
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_TRUE(QFileInfo(program).isDir());

    // A plain file stays.
    touch(temp);
    delegate.removeTempImage();
    EXPECT_TRUE(QFileInfo(temp).isFile());
    // The test removes the file itself so the next stage can create a link at that path.
    QFile::remove(temp);

    // A link to a folder goes as a link; the folder it points to keeps everything.
    const QString target = elsewhere.path() + "/keep";
    QDir().mkpath(target + "/sub");
    touch(target + "/photo.jpg");
    touch(target + "/sub/other.jpg");
    ASSERT_TRUE(QFile::link(target, temp));
    delegate.removeTempImage();
    EXPECT_FALSE(QFileInfo(temp).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_TRUE(QFileInfo::exists(target + "/photo.jpg"));
    EXPECT_TRUE(QFileInfo::exists(target + "/sub/other.jpg"));

    // Inside a real folder, a link is removed without touching its target.
    QDir().mkpath(temp);
    // The link inside the folder points at the same target that must keep its files.
    ASSERT_TRUE(QFile::link(target, temp + "/link"));
    delegate.removeTempImage();
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_TRUE(QFileInfo::exists(target + "/sub/other.jpg"));
}
