#include "ExportFixture.h"

#include "modal/IMEffectModule.h"
#include "support/WaitUntil.h"

#include <QFileInfo>
#include <QTimer>
#include <mutex>
#include <string>

namespace {

using ExportSave = ExportFixture;

TEST_F(ExportSave, FileSizeTable)
{
    struct Case {
        const char* why;
        int nRation;
        QSize crop;     // empty: the whole file
        QString width;  // empty: the original size
        int border;     // -1 none
        QSize expected; // invalid: the size of the full-size render itself
    };
    const Case cases[] = {
        {"own size", 0, {}, {}, -1, {300, 200}},
        {"turned", 90, {}, {}, -1, {200, 300}},
        {"custom 800 wide", 0, {}, "800", -1, {800, 533}},
        {"half size", 180, {}, "150", -1, {150, 100}},
        {"turned, custom width compared with the turned width", 90, {}, "300", -1, {300, 450}},
        {"turned 270, custom", 270, {}, "100", -1, {100, 150}},
        {"plain border keeps the size", 0, {}, {}, 3, {300, 200}},
        {"nine-piece border: the compositor decides", 0, {}, "600", 4, {}},
        // A crop stays for the rest of the table.
        {"cropped", 0, {120, 80}, {}, -1, {120, 80}},
        {"cropped and turned", 90, {120, 80}, {}, -1, {80, 120}},
        {"cropped, custom", 0, {120, 80}, "240", -1, {240, 160}},
    };
    int n = 0;
    for (const Case& c : cases) {
        if (!c.crop.isEmpty())
            carrier->updateCropSizeImage(testsupport::cornerImage(c.crop.width(), c.crop.height()));
        carrier->setNRation(c.nRation);
        const QSize turned = c.crop.isEmpty() ? QSize(300, 200) : c.crop;
        ewc->upSizeForOutput(c.nRation % 180 ? turned.transposed() : turned);
        ewc->ibmatrix->button(0)->click();
        if (!c.width.isEmpty())
            chooseCustom(c.width);
        controller->setNborderselectedindex(c.border);
        if (c.border >= 0)
            select(c.border, true);
        const QSize expected =
            c.expected.isValid() ? c.expected : controller->getSaveImage(true, ewc->diskOutputSize()).size();
        const QString path = root + QStringLiteral("/out%1.png").arg(n++);
        ASSERT_EQ(save(path), SaveOutcome::Saved) << c.why;
        EXPECT_EQ(readBack(path).size(), expected) << c.why;
        if (c.border >= 0)
            select(c.border, false);
    }
}

TEST_F(ExportSave, TheOriginalSizeFollowsATurnTheSizeFieldsMissed)
{
    // Turned after the fields were filled, with nothing refreshing them: the file is still upright.
    carrier->setNRation(90);
    const QString path = root + "/turned.png";
    ASSERT_EQ(save(path), SaveOutcome::Saved);
    EXPECT_EQ(readBack(path).size(), QSize(200, 300));
}

TEST_F(ExportSave, TheSnapshotIsolatesTheSaveFromEditsWhileItRuns)
{
    controller->setNeffectselectedindex(2);
    const QString path = root + "/isolated.png";
    const SaveOutcome outcome = save(path, [&] {
        // The user turns the picture and picks other effects while the thread renders.
        for (int i = 0; i < 3; ++i) {
            controller->setNeffectselectedindex(i % 2 ? -1 : 0);
            controller->btnRotation();
        }
    });
    ASSERT_EQ(outcome, SaveOutcome::Saved);
    const QImage a = readBack(path).convertToFormat(QImage::Format_RGB32);
    const QImage b =
        controller->getDarkImage(2, testsupport::cornerImage(300, 200)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(a, b);
    // Those edits are not in the file: the picture is still changed.
    EXPECT_TRUE(controller->isChanges());
}

TEST_F(ExportSave, ASuccessfulSaveClearsTheChangesAndGivesTheToolsBackAfterTheWrite)
{
    chooseFormat(0);
    const QString path = root + "/done.jpg";
    std::optional<SaveOutcome> outcome;
    bool fileThereWhenCalled = false;
    bool toolsBackWhenCalled = false;
    canvas.threadFinished = false; // held by the command that saves
    presenters.scriptSavePanel(path);
    ewc->saveToDisk([&](SaveOutcome o) {
        outcome = o;
        fileThereWhenCalled = QFileInfo::exists(path);
        toolsBackWhenCalled = canvas.threadFinished;
    });
    // saveToDisk returns with the thread started; the continuation waits for the poll.
    EXPECT_FALSE(outcome.has_value());
    EXPECT_TRUE(ewc->isSaving());
    finish();
    ASSERT_EQ(outcome, SaveOutcome::Saved);
    EXPECT_TRUE(fileThereWhenCalled);
    EXPECT_TRUE(toolsBackWhenCalled);
    EXPECT_FALSE(controller->isChanges());
    EXPECT_TRUE(presenters.alerts().empty());
    ASSERT_EQ(presenters.savePanels().size(), 1u);
    EXPECT_EQ(presenters.savePanels()[0].nameFieldValue, "Untitled");
    // The chosen format's extension first; the others are kept when typed.
    EXPECT_EQ(presenters.savePanels()[0].allowedFileTypes, QStringList({"jpg", "tiff", "png"}));
}

TEST_F(ExportSave, CancelWritesNothingAndGivesTheToolsBackAtOnce)
{
    std::optional<SaveOutcome> outcome;
    canvas.threadFinished = false; // held by the command that saves
    presenters.scriptSavePanel(QString());
    ewc->saveToDisk([&](SaveOutcome o) { outcome = o; });
    EXPECT_EQ(outcome, SaveOutcome::Cancelled);
    EXPECT_FALSE(ewc->isSaving());
    EXPECT_TRUE(canvas.threadFinished) << "the tools are back";
    EXPECT_TRUE(controller->isChanges());
    EXPECT_EQ(QDir(root).entryList({"Untitled*"}).size(), 0);
}

TEST_F(ExportSave, FailuresAreReportedAndKeepTheOldFileAndTheChanges)
{
    const QString notAFolder = root + "/plainfile";
    testsupport::writeFile(notAFolder, "x");
    const QString existing = root + "/existing.jpg";
    struct Case {
        const char* why;
        QString path;
        QSize custom; // empty: the original size
    };
    const Case cases[] = {
        {"a folder that cannot exist", notAFolder + "/out.jpg", {}},
        {"a size beyond the limit, over an existing file", existing, {30000, 200}},
        {"an existing folder in place of the file", root, {}},
    };
    for (const Case& c : cases) {
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old bytes");
        old.close();
        ewc->upSizeForOutput(c.custom.isEmpty() ? QSize(300, 200) : c.custom);
        ewc->ibmatrix->button(c.custom.isEmpty() ? 0 : 1)->click();
        canvas.calls.clear();
        const size_t alertsBefore = presenters.alerts().size();
        presenters.scriptAlert(platform::AlertDefault);
        EXPECT_EQ(save(c.path), SaveOutcome::Failed) << c.why;
        ASSERT_EQ(presenters.alerts().size(), alertsBefore + 1) << c.why;
        EXPECT_EQ(presenters.alerts().back().message, "The picture was not saved.");
        EXPECT_FALSE(presenters.alerts().back().informativeText.isEmpty()) << c.why;
        EXPECT_TRUE(canvas.calls.contains("showBtnAll")) << c.why;
        EXPECT_TRUE(controller->isChanges()) << c.why;
        QFile kept(existing);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "old bytes") << c.why;
        EXPECT_TRUE(QFileInfo(root).isDir());
    }
}

TEST_F(ExportSave, ThePanelStartsInTheLastSavesFolderElseInThePicturesFolder)
{
    const QString other = root + "/other";
    ASSERT_TRUE(QDir().mkpath(other));
    testsupport::writeFile(root + "/plainfile", "x");
    struct Step {
        const char* why;
        QString expectedStart; // the panel's start for this save
        QString path;          // empty: the panel is cancelled
        SaveOutcome outcome;
    };
    const Step steps[] = {
        {"no save yet: the open picture's folder", root, other + "/a.png", SaveOutcome::Saved},
        {"after a save: its folder", other, QString(), SaveOutcome::Cancelled},
        {"a cancelled panel changes nothing", other, root + "/plainfile/b.png", SaveOutcome::Failed},
        {"a failed write changes nothing", other, root + "/c.png", SaveOutcome::Saved},
        {"the latest save wins", root, QString(), SaveOutcome::Cancelled},
    };
    for (const Step& step : steps) {
        if (step.outcome == SaveOutcome::Failed)
            presenters.scriptAlert(platform::AlertDefault);
        controller->setIsChanges(true);
        EXPECT_EQ(save(step.path), step.outcome) << step.why;
        ASSERT_FALSE(presenters.savePanels().empty());
        EXPECT_EQ(presenters.savePanels().back().startFolder, step.expectedStart) << step.why;
        EXPECT_EQ(presenters.savePanels().back().nameFieldValue, "Untitled") << step.why;
    }
}

TEST_F(ExportSave, ASecondRequestWaitsForTheRunningSave)
{
    std::vector<std::pair<int, SaveOutcome>> ended;
    bool quitRan = false;
    presenters.scriptSavePanel(root + "/first.png");
    ewc->saveToDisk([&](SaveOutcome o) { ended.push_back({1, o}); });
    // The close prompt's Save while the first save writes: no second panel, no overlap.
    ewc->saveToDisk([&](SaveOutcome o) { ended.push_back({2, o}); });
    ewc->afterSave([&] { quitRan = true; });
    EXPECT_EQ(presenters.savePanels().size(), 1u);
    EXPECT_FALSE(quitRan);
    finish();
    // The first save wrote the picture as it is, so the waiting one has nothing left to write.
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0], std::make_pair(1, SaveOutcome::Saved));
    EXPECT_EQ(ended[1], std::make_pair(2, SaveOutcome::Saved));
    EXPECT_TRUE(quitRan);
    EXPECT_EQ(presenters.savePanels().size(), 1u);
}

TEST_F(ExportSave, AWaitingRequestRunsItsOwnPanelWhenTheFirstSaveFailed)
{
    std::vector<SaveOutcome> second;
    presenters.scriptSavePanel(root + "/plain/../missing/first.png");
    presenters.scriptAlert(platform::AlertDefault);
    presenters.scriptSavePanel(root + "/second.png");
    ewc->saveToDisk([](SaveOutcome) {});
    ewc->saveToDisk([&](SaveOutcome o) { second.push_back(o); });
    finish();
    ASSERT_EQ(second, std::vector<SaveOutcome>{SaveOutcome::Saved});
    EXPECT_EQ(presenters.savePanels().size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(root + "/second.png"));
}

TEST_F(ExportSave, PrintRendersAtTheOriginalSizeAndKeepsTheChanges)
{
    carrier->setNRation(90);
    chooseCustom("100");
    ewc->senderToPrint({});
    finishPrint();
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].size(), QSize(200, 300));
    EXPECT_TRUE(controller->isChanges());
}

// A photograph with an effect takes seconds to render: the picture is rendered on a worker thread
// while the window goes on, and the print panel comes once it is ready. Here the engine is held, so
// the render cannot end until it is let go.
TEST_F(ExportSave, PrintRendersOffTheMainThreadThenShowsThePanel)
{
    controller->setNeffectselectedindex(2); // a look the engine draws
    IMEffectModule::sharedIMEffectModule();
    std::unique_lock engine(IMEffectModule::engineLock());
    std::vector<std::string> order;
    printer.onPanel = [&] { order.push_back("panel"); };
    ewc->senderToPrint([&] { order.push_back("rendered"); });
    EXPECT_TRUE(printer.printed.empty()) << "the command returns while the picture renders";
    EXPECT_TRUE(ewc->isBusy()) << "quitting waits for it";
    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    EXPECT_TRUE(testsupport::waitUntil([&] { return ticked; })) << "the window goes on";
    for (int i = 0; i < 5; ++i)
        clock.advance(ExportWindowController::PrintPollSeconds);
    EXPECT_TRUE(order.empty());
    ewc->senderToPrint([&] { order.push_back("second"); });
    engine.unlock();
    finishPrint();
    EXPECT_EQ(order, (std::vector<std::string>{"second", "rendered", "panel"}))
        << "a second Print while one renders starts nothing";
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].convertToFormat(QImage::Format_RGB32),
              controller->getDarkImage(2, testsupport::cornerImage(300, 200)).convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(ewc->isBusy());
}

// The controller's export flag is up from the start of a save's or a print's job, before its render
// begins, until the main thread has seen the job end.
TEST_F(ExportSave, TheExportFlagIsUpWhileAFullSizeRenderRuns)
{
    controller->setNeffectselectedindex(2); // a look the engine draws
    IMEffectModule::sharedIMEffectModule();
    for (const bool print : {false, true}) {
        std::unique_lock engine(IMEffectModule::engineLock());
        EXPECT_FALSE(controller->isExportSaving()) << print;
        if (print) {
            ewc->senderToPrint({});
        } else {
            presenters.scriptSavePanel(root + "/flag.png");
            ewc->saveToDisk({});
        }
        EXPECT_TRUE(controller->isExportSaving()) << print;
        engine.unlock();
        if (print)
            finishPrint();
        else
            finish();
        EXPECT_FALSE(controller->isExportSaving()) << print;
    }
}

} // namespace
