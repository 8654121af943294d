#include "ShellFakes.h"

#include "app/MainWindow.h"
#include "app/MainWindowController.h"
#include "app/TavrinAppDelegate.h"
#include "platform/ProgramPaths.h"
#include "platform/Timer.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::AlertAlternate;
using platform::AlertDefault;
using platform::AlertOther;

namespace {

// The main window, its controller with fake outlets, and the services.
struct Shell {
    shellfakes::Services fakes;
    MainWindow window{platform::Rect(0, 0, 1000, 650)};
    shellfakes::EffectController imec;
    shellfakes::Export exporter;
    MainWindowController mwc{&window, fakes.services};
    Shell()
    {
        mwc.imec = &imec;
        mwc.epwController = &exporter;
        mwc.awakeFromNib();
    }
};

void touch(const QString& path)
{
    testsupport::writeFile(path, "x");
}

} // namespace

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
        for (const bool byCommandQ : {false, true}) {
            Shell shell;
            shell.imec.changes = c.changes;
            shell.exporter.outcome = c.outcome;
            if (c.answer != 99)
                shell.fakes.presenters.scriptAlert(c.answer);
            if (byCommandQ)
                shell.mwc.comandQ();
            else
                shell.mwc.btnClose();
            EXPECT_EQ(shell.exporter.saves, c.saves) << c.why;
            EXPECT_EQ(shell.fakes.terminated, c.terminated) << c.why;
            EXPECT_TRUE(shell.fakes.presenters.allScriptsUsed()) << c.why;
        }
    }
}

TEST(Shell, PromptHasItsExactTexts)
{
    Shell shell;
    shell.imec.changes = true;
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
        shell.imec.changes = c.changes;
        shell.exporter.outcome = c.outcome;
        if (c.answer != 99)
            shell.fakes.presenters.scriptAlert(c.answer);
        EXPECT_EQ(shell.window.windowShouldClose(), c.closes) << c.why;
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
            shell.imec.changes = true;
            int closes = 0;
            platform::Application::setTerminateHandler([&] {
                ++shell.fakes.terminated;
                if (++closes == 1)
                    shell.window.windowShouldClose();
            });
            shell.fakes.presenters.scriptAlert(answer);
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
    shell.imec.changes = true;
    shell.exporter.deferred = true;
    shell.fakes.presenters.scriptAlert(AlertDefault);
    EXPECT_FALSE(shell.window.windowShouldClose());
    EXPECT_EQ(shell.fakes.terminated, 0); // the save thread is still writing
    shell.exporter.finish();
    EXPECT_EQ(shell.fakes.terminated, 1);

    // A quit without changes while a save still runs waits for it too.
    Shell other;
    other.imec.changes = true;
    other.exporter.deferred = true;
    other.fakes.presenters.scriptAlert(AlertDefault);
    other.mwc.btnClose();
    other.imec.changes = false;
    other.mwc.comandQ();
    EXPECT_EQ(other.fakes.terminated, 0);
    other.exporter.finish();
    EXPECT_EQ(other.fakes.terminated, 1);
}

TEST(Shell, OtherWindowsCloseWithoutAPromptAndKeyHidesTheTextPanel)
{
    Shell shell;
    shell.imec.changes = true;
    platform::Window other(platform::Rect(0, 0, 100, 100));
    EXPECT_TRUE(other.windowShouldClose());
    EXPECT_EQ(shell.fakes.terminated, 0);
    EXPECT_TRUE(shell.fakes.presenters.alerts().empty());

    platform::Window textWindow(platform::Rect(0, 0, 100, 100));
    shell.mwc.textWindow = &textWindow;
    shell.window.setKeyWindow(true);
    EXPECT_EQ(shell.imec.textStyleTypes, QList<int>{2});
}

TEST(Shell, TimersWaitWhileThePromptRuns)
{
    Shell shell;
    shell.imec.changes = true;
    int ticks = 0;
    auto poll = platform::Timer::scheduled(0.3, true, [&] { ++ticks; });
    shell.fakes.presenters.scriptAlert(AlertOther, [&] {
        shell.fakes.clock.advance(1.0);
        EXPECT_EQ(ticks, 0);
    });
    shell.mwc.btnClose();
    EXPECT_EQ(ticks, 1); // the missed ticks merged into one
    poll->invalidate();
}

TEST(Shell, RemoveTempImageDeletesOnlyARealFolder)
{
    const QString program = platform::programFolderPath();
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
    ASSERT_TRUE(QFile::link(target, temp + "/link"));
    delegate.removeTempImage();
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_TRUE(QFileInfo::exists(target + "/sub/other.jpg"));
}
