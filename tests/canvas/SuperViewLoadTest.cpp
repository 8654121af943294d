/*
 * Drives whole loads through the canvas: a picture chosen in a scripted open panel or dropped on
 * the image view decodes on a worker, then a preview thread rebuilds the effect thumbnails. The
 * tools come back only on a clock tick after that thread ends. Scripted alerts and a pending save
 * in the exporter let tests answer the unsaved-changes prompt and end the save with any outcome.
 * Each test starts woken, with a 900 x 600 picture written to a temporary folder. finishDecode,
 * finishPreviewThread and clock.advance must follow each other to move a load from one stage to
 * the next.
 */
#include "CanvasFixture.h"

#include "effects/BrowserEffectsScrollView.h"
#include "effects/EffectsViewController.h"
#include "platform/io/ImageIO.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <optional>

namespace canvastest {
namespace {

class SuperViewLoad : public CanvasFixture {
protected:
    void SetUp() override
    {
        connectAllLinks();
        wake();
        folder = testsupport::makeTempFolder(dir);
        picture = QDir(folder).filePath("photo.png");
        ASSERT_TRUE(testsupport::cornerImage(900, 600).save(picture));
    }

    // Lets the preview thread end and waits for it, as the poll would see it later.
    void finishPreviewThread()
    {
        // The decode must end first: only then is the image data reloading, which starts the
        // preview rebuild that finish() lets end.
        finishDecode();
        ASSERT_TRUE(imec.isReloadingImageDate());
        rebuild.finish();
    }

    // Held tools mean both that the thread is not marked finished and that no button is enabled.
    bool toolsOff() const { return !canvas->isthreadfinish() && enabledButtons().isEmpty(); }

    // Ticks until the worker that looks at a dropped file has answered: the file is then refused,
    // asked about or decoding with the tools held.
    void waitForDropCheck()
    {
        // Each round sleeps 2 ms and advances the clock by 0.1. The loop stops when the decode
        // flag drops, when the tools are held, or after 10 s of wall time.
        QElapsedTimer waited;
        waited.start();
        while (ecview->isDecoding() && !toolsOff() && waited.elapsed() < 10000) {
            QThread::msleep(2);
            clock.advance(0.1);
        }
    }

    // Owns the temporary folder, so the pictures written into it last as long as the fixture.
    QTemporaryDir dir;
    QString folder;
    QString picture;
};

TEST_F(SuperViewLoad, ToolsComeBackOnlyAfterThePreviewThreadEndedAndATickRan)
{
    // The rebuild is held, so the preview thread keeps running until finishPreviewThread releases
    // it.
    rebuild.holdGate();
    presenters.scriptOpenPanel({picture});
    canvas->loadImage();
    finishDecode();

    EXPECT_TRUE(canvas->isLoading());
    EXPECT_TRUE(toolsOff());
    EXPECT_FALSE(ibprogress.isHidden());
    EXPECT_FALSE(eaview.ibratio()->usesMenu());
    EXPECT_TRUE(imec.isReloadingImageDate());
    // 900 x 600 scaled to 724 wide is 482.67 high. The y below equals 54 + (544 - 482.67)/2, which
    // is about 84.67.
    const double fittedHeight = 724.0 * 600 / 900;
    EXPECT_EQ(ecview->frame(), platform::Rect(8, 46 + (560 - fittedHeight) / 2, 724, fittedHeight));

    // The thread still runs: a tick changes nothing.
    clock.advance(0.5);
    EXPECT_TRUE(toolsOff());

    finishPreviewThread();
    EXPECT_TRUE(toolsOff()); // no tick yet
    // The output size goes out before the browser and its lists come back.
    int browserControlsAtOutputSize = -1;
    int browserCellsAtOutputSize = -1;
    // Records the browser's state at the moment the output size is sent. Both counts must be 0,
    // which proves the size goes out first.
    exporter.onUpSizeForOutput = [&] {
        browserControlsAtOutputSize = enabledBrowserControls();
        browserCellsAtOutputSize = browserview.getEvc()->count();
    };

    // A tick due while an alert runs waits for the alert to end.
    bool offDuringAlert = false;
    // The alert's script advances the clock while the alert is still up. The tools must still be
    // held then and be back once runAlert returns.
    presenters.scriptAlert(platform::AlertDefault, [&] {
        clock.advance(0.5);
        offDuringAlert = toolsOff();
    });
    presenters.runAlert(platform::AlertSpec{"Busy", "OK", {}, {}, {}});
    EXPECT_TRUE(offDuringAlert);

    EXPECT_TRUE(canvas->isthreadfinish());
    EXPECT_FALSE(canvas->isLoading());
    EXPECT_FALSE(canvas->isPreviewRunning());
    EXPECT_FALSE(imec.isReloadingImageDate());
    EXPECT_EQ(enabledButtons().size(), 14);
    EXPECT_TRUE(ibprogress.isHidden());
    EXPECT_EQ(eaview.ibratio()->stritemname(), "Free");
    EXPECT_EQ(canvas->strpopmenuforcrop(), "Free");
    // The fitted 724 x 482.67 frame is large enough on both sides for the 70-point inset.
    EXPECT_EQ(canvas->cropokrect(), platform::insetRect(ecview->frame(), 70, 70));
    EXPECT_EQ(canvas->imgrect(), ecview->frame());
    // The thumbnails were made once, from the display copy, and shown after the tools came back.
    EXPECT_EQ(rebuild.reloads(), 1);
    EXPECT_EQ(rebuild.pictureSize(), ecview->currentimage().size());
    // Taking the log from the first output-size entry onward must leave only that entry, so
    // nothing was logged after it.
    EXPECT_EQ(log.mid(log.indexOf("upSizeForOutput 900x600")), QStringList{"upSizeForOutput 900x600"});
    EXPECT_EQ(browserControlsAtOutputSize, 0);
    EXPECT_EQ(browserCellsAtOutputSize, 0);
    EXPECT_EQ(enabledBrowserControls(), 6);
    // The browser shows one cell for each effect image in the held lists.
    EXPECT_EQ(browserview.getEvc()->count(), int(HeldRebuild::lists().effectimages.size()));
    EXPECT_FALSE(browserview.getEvc()->view()->isHidden());

    // The poll has stopped.
    log.clear();
    // Two more seconds of ticks log nothing once the load has ended.
    clock.advance(2);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(SuperViewLoad, CancelUnderTheIndicatorStopsASlowDecodeAndKeepsThePicture)
{
    presenters.scriptOpenPanel({picture});
    canvas->loadImage();
    finishPreviewThread();
    clock.advance(0.5);
    ASSERT_FALSE(canvas->isLoading());
    EXPECT_TRUE(ibcancel.isHidden());
    // The shown image and its data are saved here so the test can prove that the cancel leaves
    // both unchanged.
    const QImage shown = ecview->currentimage();
    const QByteArray kept = ecview->imagedata();
    // Seconds to decode here: the click reaches it long before its end.
    const QString large = QDir(folder).filePath("large.png");
    ASSERT_TRUE(testsupport::colourImage(4000, 3000).save(large));

    // The same cancel is tried for an opened file and then for a dropped one.
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "opened");
        if (dropped) {
            DraggingInfo drop;
            drop.hasFilenames = true;
            drop.filenames = {large};
            ASSERT_TRUE(imageview.performDragOperation(drop));
            waitForDropCheck();
        } else {
            presenters.scriptOpenPanel({large});
            canvas->loadImage();
        }
        ASSERT_TRUE(ecview->isDecoding());
        ASSERT_FALSE(ibcancel.isHidden());
        EXPECT_FALSE(ibprogress.isHidden());
        EXPECT_EQ(ibcancel.title(), "Cancel");
        EXPECT_LT(ibcancel.frame().maxY(), ibprogress.frame().minY()) << "under the indicator";
        // A press where the button shows reaches the button, above the picture and its overlays.
        const platform::Point centre =
            ibcancel.convertPointTo({ibcancel.bounds().midX(), ibcancel.bounds().midY()}, nullptr);
        // The button's centre is converted into the canvas's superview coordinates when there is a
        // superview, which is the space this call passes to hitTest.
        const platform::View* hit =
            canvas->hitTest(canvas->superview() ? canvas->superview()->convertPoint(centre, nullptr) : centre);
        ASSERT_EQ(hit, static_cast<const platform::View*>(&ibcancel));
        ibcancel.mouseDown(platform::Event::mouse(platform::EventType::LeftMouseDown, centre));
        ibcancel.mouseUp(platform::Event::mouse(platform::EventType::LeftMouseUp, centre));
        finishDecode();

        EXPECT_TRUE(ibcancel.isHidden());
        EXPECT_TRUE(presenters.alerts().empty()) << "the user asked for it";
        // The same cache key shows that the picture on screen is still the same QImage and was not
        // replaced.
        EXPECT_EQ(ecview->currentimage().cacheKey(), shown.cacheKey());
        EXPECT_EQ(ecview->imagedata(), kept);
        EXPECT_FALSE(canvas->isLoading());
        EXPECT_EQ(enabledButtons().size(), 14);
    }
}

TEST_F(SuperViewLoad, AnOpenedPictureBecomesTheDocumentAndTheBrowserStartsAgain)
{
    presenters.scriptOpenPanel({picture});
    canvas->loadImage();
    finishPreviewThread();
    clock.advance(0.5);
    // Effect and border choices and a crop are set here so the test can show that the next load
    // resets them.
    imec.setNeffectselectedindex(1);
    imec.setNborderselectedindex(2);
    // A crop of the first picture must not outlive it.
    ecview->updateCropSizeImage(testsupport::solidImage(90, 60, Qt::green));
    ASSERT_TRUE(ecview->iscroped());

    const QString second = QDir(folder).filePath("second.png");
    ASSERT_TRUE(testsupport::cornerImage(600, 1000).save(second));
    rebuild.holdGate();
    presenters.scriptOpenPanel({second});
    canvas->loadImage();
    EXPECT_EQ(ecview->imagepath(), picture) << "nothing changes before the decode has ended";
    finishDecode();

    EXPECT_EQ(ecview->imagepath(), second);
    EXPECT_TRUE(ecview->isloadimage());
    EXPECT_EQ(ecview->originimagesize(), (platform::Size{600, 1000}));
    // 600 x 1000 is fitted to 544 high, so it is about 326 wide. The display copy is made at that
    // size.
    EXPECT_EQ(ecview->frame().size.height, 544) << "fitted to the new picture before it was shown";
    EXPECT_EQ(ecview->currentimage().height(), 544);
    EXPECT_LT(ecview->currentimage().width(), 544);
    EXPECT_FALSE(ecview->iscroped());
    EXPECT_EQ(imageview.image().size(), ecview->currentimage().size());
    // The earlier crop was solid green, so a non-green first pixel shows the crop is no longer
    // displayed.
    EXPECT_NE(imageview.image().pixel(0, 0), qRgb(0, 255, 0)) << "the shown picture is the new one";
    EXPECT_EQ(imec.neffectselectedindex(), -1);
    EXPECT_EQ(imec.nborderselectedindex(), -1);
    EXPECT_FALSE(imec.isChanges());
    EXPECT_EQ(ecview->nRation(), 0);
    EXPECT_TRUE(imec.isReloadingImageDate());
    EXPECT_EQ(browserview.getEvc()->count(), 0) << "the first picture's thumbnails are gone";
    EXPECT_TRUE(toolsOff());
    EXPECT_FALSE(ibprogress.isHidden());
    finishPreviewThread();
    clock.advance(0.5);
    EXPECT_EQ(rebuild.reloads(), 2);
    EXPECT_EQ(rebuild.pictureSize(), ecview->currentimage().size()) << "the thumbnails come from the new picture";
}

TEST_F(SuperViewLoad, ADroppedPictureIsAskedAboutThenOpened)
{
    presenters.scriptOpenPanel({picture});
    canvas->loadImage();
    const QString second = QDir(folder).filePath("second.png");
    ASSERT_TRUE(testsupport::cornerImage(120, 60).save(second));
    QByteArray cut;
    // Large enough that the cut leaves the header whole: only the decode finds it.
    ASSERT_TRUE(platform::encodeImage(testsupport::colourImage(400, 300), platform::ImageFileType::JPEG, 0.9, &cut));
    cut.chop(cut.size() / 2);
    const QString incomplete = QDir(folder).filePath("cut.jpg");
    testsupport::writeFile(incomplete, cut);

    // The order matters: `c.save >= SaveOk` below selects the three cases that start a save.
    enum Save { NoPrompt, Cancel, DontSave, SaveOk, SaveFailed, SaveCancelled };
    struct Case {
        const char* name;
        QString file;
        Save save;
        bool answer;
        bool loads;
    };
    const Case cases[] = {
        // The file is looked at on a worker first: the drop is taken before anything is asked.
        {"no changes", second, NoPrompt, true, true},
        {"Cancel", second, Cancel, true, false},
        {"Don't Save", second, DontSave, true, true},
        {"Save, written", second, SaveOk, true, true},
        {"Save, write failed", second, SaveFailed, true, false},
        {"Save, panel cancelled", second, SaveCancelled, true, false},
        // The cut is found from the file's structure before anything is asked or decoded.
        {"cut short", incomplete, NoPrompt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first ends any decode and preview thread left from before, the first one's
        // being the load started above, then ticks so the tools are back.
        finishDecode();
        if (imec.isReloadingImageDate())
            finishPreviewThread();
        clock.advance(0.5);
        ASSERT_TRUE(canvas->isthreadfinish());
        // Every case starts from the first picture. Changes are marked only where a save prompt is
        // expected.
        ecview->document().setImagepath(picture);
        imec.setIsChanges(c.save != NoPrompt);
        const std::size_t alerts = presenters.alerts().size();
        // Other answers Cancel, Alternate answers Don't Save, and Default answers Save or
        // dismisses the error about the cut file.
        if (c.save == Cancel)
            presenters.scriptAlert(platform::AlertOther);
        else if (c.save == DontSave)
            presenters.scriptAlert(platform::AlertAlternate);
        else if (c.save != NoPrompt || c.file == incomplete)
            presenters.scriptAlert(platform::AlertDefault);

        DraggingInfo drop;
        drop.hasFilenames = true;
        drop.filenames = {c.file};
        // The drop is accepted in every case, because the file is checked and the prompt raised
        // only after the drop returns.
        EXPECT_EQ(imageview.performDragOperation(drop), c.answer);
        waitForDropCheck();
        if (c.save != NoPrompt) {
            // Exactly one new alert, the save prompt, for each prompting case.
            ASSERT_EQ(presenters.alerts().size(), alerts + 1);
            const platform::AlertSpec& prompt = presenters.alerts().back();
            EXPECT_EQ(prompt.message, "Would you like to save the changes made to the image?");
            EXPECT_EQ(prompt.defaultButton, "Save");
            EXPECT_EQ(prompt.alternateButton, "Don't Save");
            EXPECT_EQ(prompt.otherButton, "Cancel");
            EXPECT_EQ(prompt.informativeText, "Your changes will be lost if you don't save them.");
        }
        if (c.save >= SaveOk) {
            // Nothing changes while the save runs.
            EXPECT_EQ(ecview->imagepath(), picture);
            ASSERT_TRUE(exporter.pending);
            // Ends the pending save with the outcome for this case. Only Saved lets the load go
            // on.
            exporter.endSave(c.save == SaveOk       ? SaveOutcome::Saved
                             : c.save == SaveFailed ? SaveOutcome::Failed
                                                    : SaveOutcome::Cancelled);
        }
        finishDecode();
        EXPECT_EQ(ecview->imagepath(), c.loads ? second : picture);
        if (c.loads) {
            EXPECT_EQ(ecview->originimagesize(), (platform::Size{120, 60}));
            EXPECT_FALSE(imec.isChanges());
            EXPECT_TRUE(imec.isReloadingImageDate());
        } else {
            EXPECT_TRUE(canvas->isthreadfinish()) << "the tools are given back";
        }
        if (c.file == incomplete) {
            EXPECT_TRUE(presenters.alerts().back().informativeText.contains("is incomplete"));
        }
        // Each answer scripted for the case must have been used.
        EXPECT_TRUE(presenters.allScriptsUsed());
    }
}

TEST_F(SuperViewLoad, ASecondLoadIsRefusedWhileOneRuns)
{
    rebuild.holdGate();
    presenters.scriptOpenPanel({picture});
    canvas->loadImage();
    ASSERT_TRUE(canvas->isLoading());

    // Neither the Open command nor a double click on the picture runs another panel; an unscripted
    // panel would fail the test.
    canvas->loadImage();
    ecview->superviewLoadImage();
    EXPECT_EQ(presenters.openPanels().size(), 1u);

    finishPreviewThread();
    clock.advance(0.5);
    ASSERT_FALSE(canvas->isLoading());

    // Once the load has ended an empty selection is scripted, and the next Open runs a panel
    // again.
    presenters.scriptOpenPanel({});
    canvas->loadImage();
    EXPECT_EQ(presenters.openPanels().size(), 2u);
}

TEST_F(SuperViewLoad, TheFileDecodesOnAWorkerWhileTheToolsAreHeld)
{
    const QString second = QDir(folder).filePath("second.png");
    ASSERT_TRUE(testsupport::cornerImage(300, 200).save(second));
    DraggingInfo drop;
    drop.hasFilenames = true;
    drop.filenames = QStringList{second};
    // The first round opens the fixture's picture through the panel, and the second drops
    // `second`.
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "opened");
        const QString path = dropped ? second : picture;
        const QString before = ecview->imagepath();
        if (dropped) {
            ASSERT_TRUE(ecview->performDrop(drop));
            waitForDropCheck();
        } else {
            presenters.scriptOpenPanel({path});
            canvas->loadImage();
        }
        // Back before any poll: the document is untouched, the indicator spins, the tools are held.
        EXPECT_TRUE(ecview->isDecoding());
        EXPECT_EQ(ecview->imagepath(), before);
        EXPECT_TRUE(canvas->isLoading());
        EXPECT_TRUE(toolsOff());
        EXPECT_FALSE(ibprogress.isHidden());
        // The preview rebuild has not started while the decode runs.
        EXPECT_FALSE(imec.isReloadingImageDate());
        // Another Open, a double click or a drop is refused as overlapping loads are.
        canvas->loadImage();
        ecview->superviewLoadImage();
        // The count stays 1 in both rounds: a drop runs no panel, and the refused attempts add
        // none.
        EXPECT_EQ(presenters.openPanels().size(), 1u);
        EXPECT_FALSE(ecview->takesDrops());
        EXPECT_FALSE(ecview->performDrop(drop));

        // A poll after the decode ends runs the load's steps.
        finishDecode();
        EXPECT_EQ(ecview->imagepath(), path);
        EXPECT_TRUE(imec.isReloadingImageDate());
        EXPECT_TRUE(canvas->isLoading());
        finishPreviewThread();
        clock.advance(0.5);
        // Each load causes one rebuild, so the count after the drop is 2.
        EXPECT_EQ(rebuild.reloads(), dropped ? 2 : 1) << "one rebuild for each load";
        EXPECT_FALSE(canvas->isLoading());
        EXPECT_EQ(enabledButtons().size(), 14);
        log.clear();
    }
}

TEST_F(SuperViewLoad, ACancelledOrFailedFirstLoadLeavesEverythingAsAtLaunch)
{
    const QString broken = QDir(folder).filePath("broken.png");
    testsupport::writeFile(broken, "not a picture");
    // An empty choice stands for a cancelled panel, and the broken file also raises an error
    // alert, answered with Default.
    for (const QString& chosen : {QString(), broken}) {
        presenters.scriptOpenPanel(chosen.isEmpty() ? QStringList() : QStringList{chosen});
        if (!chosen.isEmpty())
            presenters.scriptAlert(platform::AlertDefault);
        canvas->loadImage();
        finishDecode();
        EXPECT_FALSE(canvas->isLoading()) << chosen.toStdString();
        EXPECT_FALSE(canvas->isPreviewRunning());
        // No picture yet: only Open comes back, the indicator stops and files may be dropped again.
        EXPECT_EQ(enabledButtons(), QStringList{"load"});
        EXPECT_TRUE(ibprogress.isHidden());
        EXPECT_TRUE(canvas->isthreadfinish());
        EXPECT_TRUE(ecview->takesDrops());
        EXPECT_TRUE(presenters.allScriptsUsed());
    }
}

TEST_F(SuperViewLoad, AnUnreadableFileEndsTheLoadAndKeepsThePicture)
{
    presenters.scriptOpenPanel({picture});
    canvas->loadImage();
    finishPreviewThread();
    clock.advance(0.5);
    const platform::Rect shown = ecview->frame();

    const QString broken = QDir(folder).filePath("broken.png");
    testsupport::writeFile(broken, "not a picture");
    presenters.scriptOpenPanel({broken});
    // The error about the unreadable file is answered with its default button.
    presenters.scriptAlert(platform::AlertDefault);
    canvas->loadImage();
    finishDecode();

    EXPECT_FALSE(canvas->isLoading());
    EXPECT_EQ(ecview->imagepath(), picture);
    // The frame is the one saved before the failed load, so the old layout is kept.
    EXPECT_EQ(ecview->frame(), shown);
    EXPECT_TRUE(canvas->isthreadfinish());
    EXPECT_EQ(enabledButtons().size(), 14);
}

TEST_F(SuperViewLoad, TheEffectControllersRebuildRunsOnThePreviewThread)
{
    // The program's rebuild: the thumbnails of the shipped catalogue, made through the engine at the
    // size every launch writes.
    platform::UserDefaults::standard().setInteger(120, QStringLiteral("BrowseImageWidth"));
    platform::UserDefaults::standard().setInteger(94, QStringLiteral("BrowseImageHeight"));
    imec.setReloadWork(nullptr);
    presenters.scriptOpenPanel({picture});
    canvas->loadImage();
    EXPECT_TRUE(toolsOff());
    // Polls until the rebuild has ended, however long the engine takes here.
    QElapsedTimer waited;
    waited.start();
    // Waits up to 120 s of wall time, ticking 0.5 every 5 ms.
    while (!canvas->isthreadfinish() && waited.elapsed() < 120000) {
        QThread::msleep(5);
        clock.advance(0.5);
    }
    EXPECT_TRUE(canvas->isthreadfinish());
    EXPECT_EQ(enabledButtons().size(), 14);
    EXPECT_GT(browserview.getEvc()->count(), 1) << "the catalogue's thumbnails are shown";

    // The picture turns: the render chain refits the carrier through the canvas.
    const platform::Rect wide = ecview->frame();
    // A turn makes the 900 x 600 picture 600 x 900, so it fits 544 high and is narrower than
    // before.
    canvas->btnRotation();
    EXPECT_EQ(ecview->frame().size.height, 544);
    EXPECT_LT(ecview->frame().size.width, wide.size.width);
}

TEST_F(SuperViewLoad, TheOutputSizeFollowsTheLoadAndEveryTurn)
{
    // Without the crop feature the canvas hands the export controller the size itself.
    canvas->crop = nullptr;
    presenters.scriptOpenPanel({picture});
    canvas->loadImage();
    finishPreviewThread();
    EXPECT_FALSE(log.contains("upSizeForOutput 900x600")) << "not before the tick";
    clock.advance(0.5);
    ASSERT_TRUE(canvas->isthreadfinish());
    EXPECT_EQ(log.filter("upSizeForOutput"), QStringList({"upSizeForOutput 900x600"}));

    log.clear();
    canvas->btnRotation();
    canvas->btnRotation();
    // A selection change re-renders without turning: the size is not sent again.
    imec.renderSelectionChange();
    // Each of the two turns sends its new size, and the selection change adds nothing.
    EXPECT_EQ(log.filter("upSizeForOutput"), QStringList({"upSizeForOutput 600x900", "upSizeForOutput 900x600"}));
}

// One answer to the unsaved-changes prompt. saveEnds holds the outcome the started save ends with,
// and opensPanel says whether the panel should run.
struct UnsavedCase {
    const char* name;
    int answer;
    std::optional<SaveOutcome> saveEnds; // set when the answer starts a save
    bool opensPanel;
};

TEST_F(SuperViewLoad, UnsavedChangesAreDealtWithBeforeThePanel)
{
    const UnsavedCase cases[] = {
        {"Cancel: nothing happens", platform::AlertOther, std::nullopt, false},
        {"Don't Save: the panel runs", platform::AlertAlternate, std::nullopt, true},
        {"Save, written: the panel runs after the save", platform::AlertDefault, SaveOutcome::Saved, true},
        {"Save, failed: the picture stays", platform::AlertDefault, SaveOutcome::Failed, false},
        {"Save, panel cancelled: the picture stays", platform::AlertDefault, SaveOutcome::Cancelled, false},
    };
    // Enables every tool although nothing is loaded, so the cases that refuse can show the tools
    // kept as they were.
    canvas->showBtnAll();
    for (const UnsavedCase& c : cases) {
        SCOPED_TRACE(c.name);
        imec.setIsChanges(true);
        const size_t panelsBefore = presenters.openPanels().size();
        const QStringList toolsBefore = enabledButtons();
        presenters.scriptAlert(c.answer);
        // Only the cases that reach the panel get a scripted panel, which here is an empty
        // selection.
        if (c.opensPanel)
            presenters.scriptOpenPanel({});
        canvas->loadImage();
        EXPECT_EQ(presenters.alerts().back().message, "Would you like to save the changes made to the image?");

        if (c.saveEnds) {
            // While the save runs the load waits, and another Open is refused.
            ASSERT_TRUE(exporter.pending);
            EXPECT_TRUE(canvas->isLoading());
            EXPECT_EQ(presenters.openPanels().size(), panelsBefore);
            canvas->loadImage();
            // Each case so far has added exactly one alert, so the count is this case's index plus
            // one. The refused Open during the save raised no new prompt.
            EXPECT_EQ(presenters.alerts().size(), size_t(&c - cases) + 1);
            exporter.endSave(*c.saveEnds);
        }
        EXPECT_EQ(presenters.openPanels().size(), panelsBefore + (c.opensPanel ? 1 : 0));
        EXPECT_FALSE(canvas->isLoading());
        if (!c.opensPanel) {
            // A case that stops before the panel leaves the tools exactly as they were before it.
            EXPECT_EQ(enabledButtons(), toolsBefore);
        }
        EXPECT_TRUE(presenters.allScriptsUsed());
    }
}

} // namespace
} // namespace canvastest
