// A long editing session through the real object graph: many pictures, clicks, turns, crops,
// adjustments, text objects (restyled, the restyling undone and redone through the Edit menu) and saves
// one after the other, the way a user works for an afternoon. Afterwards every file is whole, memory
// has not grown with the work, and no scratch file is left.
#include "ShellFakes.h"

#include "app/EditorInterface.h"
#include "app/MainInterface.h"
#include "canvas/AllArgumetView.h"
#include "canvas/CanvasInterface.h"
#include "canvas/CropInterface.h"
#include "canvas/SizeView.h"
#include "canvas/SuperView.h"
#include "canvas/TextModuleView.h"
#include "controller/IMEffectController.h"
#include "effects/BrowserEffectItemView.h"
#include "effects/BrowserView.h"
#include "effects/EffectCarriedView.h"
#include "effects/EffectImageView.h"
#include "effects/EffectsViewController.h"
#include "modal/TextureCache.h"
#include "platform/services/MemorySettings.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/Presenters.h"
#include "platform/services/SaveChangesPrompt.h"
#include "platform/services/TempImageFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/DoubleSlider.h"
#include "platform/ui/HostWidget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "sharing/ExportWindowController.h"
#include "support/TestSupport.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/SlideCarrierView.h"
#include "text/TextObjectController.h"
#include "text/TextObjectWindow.h"
#include "text/TextViewForFont.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of live heap bytes (not every compiler ships its header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// What the process holds after freed memory has gone back to the system. Under AddressSanitizer freed
// blocks wait in a quarantine of up to 256 MB that is resident but no longer the program's; there the
// sanitizer's count of live heap bytes stands in. The shared texture cache is emptied first: it holds up
// to its budget whatever the work was, and what is measured here is what the work itself kept.
qint64 memoryHeld()
{
    TextureCache::shared().clear();
    malloc_trim(0);
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
#endif
}

class LongEditingRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The allocator as the program sets it up, since its memory is what is measured.
        platform::applyMemorySettings();
        folder = testsupport::makeTempFolder(dir);
        ui = loadMainInterface(fakes.services, defaultMetrics, fakes.print);
        e = ui->editor.get();
    }

    template <typename Done> bool tickUntil(Done done)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 60000) {
            fakes.clock.advance(0.1);
            QThread::msleep(2);
        }
        return done();
    }

    // A picture with unsaved changes is left without saving them.
    void leaveUnsaved()
    {
        if (e->imec->isChanges())
            fakes.presenters.scriptAlert(platform::AlertAlternate);
    }

    void open(const QString& path)
    {
        leaveUnsaved();
        fakes.presenters.scriptOpenPanel({path});
        e->canvas->btnload->action()(e->canvas->btnload);
        ASSERT_TRUE(tickUntil([this] { return !e->canvas->isLoading(); }));
        ASSERT_EQ(e->ecview->imagepath(), path);
    }

    bool drop(const QString& path)
    {
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(path)});
        const platform::Rect r = e->imageview->convertRectTo(e->imageview->bounds(), nullptr);
        const QPoint at(int(r.midX()), int(defaultMetrics.windowHeight - r.midY()));
        QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ui->host, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ui->host, &dropped);
        return dropped.isAccepted();
    }

    void click(int cell)
    {
        EffectsViewController& browser = *e->browserview->getEvc();
        // An empty browser (a load that never ended) is a failure, not a division by zero.
        ASSERT_GT(browser.count(), 0);
        platform::NotificationCenter::defaultCenter().postNotification(BrowserEffectItemView::UPDTESELECTITEMVIEW,
                                                                       browser.itemAtIndex(cell % browser.count()));
    }

    static void press(platform::Control* control) { control->action()(control); }

    platform::MenuItem* editItem(const QString& title) const
    {
        for (platform::MenuItem* item : e->canvasParts->editMenu->itemArray()) {
            if (item->title() == title)
                return item;
        }
        return nullptr;
    }

    // A text object added through the text panel and typed into; the inspector's sliders restyle it,
    // Edit -> Undo takes the restyling back and Redo makes it again, and OK closes the panel.
    void editTextWithUndo(int step)
    {
        press(e->canvas->btnText);
        press(e->textargmentview->btnaddtext());
        QTest::keyClicks(e->textargmentview->tvtext()->editor(), QStringLiteral(" %1").arg(step));
        SlideCarrierView& object = *e->imec->getSelectTextNodeView()->rootView();
        const QString text = object.textstring();
        EXPECT_TRUE(text.endsWith(QStringLiteral(" %1").arg(step))) << text.toStdString();
        const float width = object.style_t().strokeWidth_t;
        const float blur = object.style_t().blur_t;

        press(e->textargmentview->btninspector());
        auto* inspector = e->imec->toc();
        ASSERT_NE(inspector, nullptr);
        TextObjectWindow& w = inspector->window();
        const auto slide = [](platform::DoubleSlider& slider, double value) {
            slider.native()->setValue(platform::DoubleSlider::positionFor(value, slider.minValue(), slider.maxValue()));
        };
        const float newWidth = float(1 + step % 7);
        slide(w.strokeWidthSlider, newWidth);
        slide(w.shadowBlurSlider, 1 + step % 5);
        const float newBlur = object.style_t().blur_t;
        ASSERT_NEAR(object.style_t().strokeWidth_t, newWidth, 1e-3);
        ASSERT_NE(newBlur, blur);
        // The event loop turns: the two slides are one step.
        QCoreApplication::processEvents();

        platform::MenuItem* undo = editItem(QStringLiteral("Undo"));
        platform::MenuItem* redo = editItem(QStringLiteral("Redo"));
        ASSERT_TRUE(undo && redo);
        ASSERT_TRUE(undo->isEnabled());
        press(undo);
        EXPECT_FLOAT_EQ(object.style_t().strokeWidth_t, width);
        EXPECT_FLOAT_EQ(object.style_t().blur_t, blur);
        EXPECT_FLOAT_EQ(w.strokeWidthSlider.floatValue(), width) << "the inspector follows the undo";
        EXPECT_FALSE(undo->isEnabled());
        ASSERT_TRUE(redo->isEnabled());
        press(redo);
        EXPECT_NEAR(object.style_t().strokeWidth_t, newWidth, 1e-3);
        EXPECT_FLOAT_EQ(object.style_t().blur_t, newBlur);
        EXPECT_EQ(object.textstring(), text) << "undo and redo leave the typed text alone";
        EXPECT_EQ(e->textargmentview->tvtext()->editor()->toPlainText(), text);

        inspector->btnTextWindowClose();
        press(e->textargmentview->btnok());
        EXPECT_TRUE(e->textargmentview->isHidden());
    }

    void mouseDrag(platform::Point from, platform::Point to)
    {
        shellfakes::mouseDrag(ui->host, defaultMetrics.windowHeight, mouseTime, from, to);
    }

    // A crop drawn over the upper left part of the picture and confirmed; gives the labelled size of
    // the cut, which is the unturned picture's.
    QSize crop()
    {
        press(e->canvas->btncrop);
        EXPECT_TRUE(e->canvas->iscroping());
        const platform::Rect f = e->ecview->frame();
        mouseDrag({f.origin.x + 10, f.maxY() - 10}, {f.midX() + 20, f.midY() - 10});
        const QStringList parts = e->cropParts->sizeview->text().split('x');
        QTest::keyClick(ui->host, Qt::Key_Return);
        EXPECT_FALSE(e->canvas->iscroping());
        return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
    }

    void adjust(int step)
    {
        press(e->canvas->btnArgument);
        AllArgumetView& panel = *e->effectargumentview;
        const auto drag = [](platform::DoubleSlider* slider, double value) {
            slider->setDoubleValue(value);
            slider->action()(slider);
        };
        drag(panel.sliderbright, 0.02 * (step % 5));
        drag(panel.slidercontrast, 1.0 + 0.05 * (step % 3));
        drag(panel.slidersaturation, 0.8 + 0.1 * (step % 4));
        drag(panel.slidernoise, step % 7);
        press(step % 3 == 2 ? panel.btncancel : panel.btnok);
    }

    // Starts a save into `name` through the Save tool; the poll ends it later.
    QString startSave(const QString& name)
    {
        const QString path = folder + "/saved/" + name;
        fakes.presenters.scriptSavePanel(path);
        press(e->canvas->btnsave);
        return path;
    }

    shellfakes::Services fakes;
    QTemporaryDir dir;
    QString folder;
    qulonglong mouseTime = 1000;
    std::unique_ptr<MainInterface> ui;
    EditorInterface* e = nullptr;
};

TEST_F(LongEditingRun, TwentyPicturesTwoHundredClicksTenSaves)
{
    ASSERT_TRUE(QDir().mkpath(folder + "/saved"));
    // Wide, tall, square and tiny; no larger than the canvas shows them, which keeps the run short.
    const QSize sizes[] = {{320, 240}, {240, 320}, {300, 200}, {400, 267}, {200, 300}, {256, 256}, {96, 64},
                           {480, 200}, {200, 480}, {360, 270}, {64, 96},   {450, 300}, {333, 222}, {400, 300},
                           {250, 250}, {300, 450}, {480, 270}, {150, 100}, {350, 233}, {420, 315}};
    QStringList pictures;
    for (int i = 0; i < 20; ++i) {
        pictures << folder + QStringLiteral("/picture%1.png").arg(i);
        ASSERT_TRUE(testsupport::colourImage(sizes[i].width(), sizes[i].height()).save(pictures.last()));
    }

    std::vector<std::pair<QString, QSize>> saved;
    qint64 afterFirstPicture = 0;
    int clicks = 0;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(pictures[i].toStdString());
        if (i % 4 == 3) {
            leaveUnsaved();
            ASSERT_TRUE(drop(pictures[i]));
            ASSERT_TRUE(tickUntil([this] { return !e->canvas->isLoading(); }));
            ASSERT_EQ(e->ecview->imagepath(), pictures[i]);
        } else {
            open(pictures[i]);
        }
        EXPECT_FALSE(editItem(QStringLiteral("Undo"))->isEnabled()) << "a new picture starts a new undo list";
        if (i == 0) {
            // The first text edit makes the inspector window, which is kept for the whole session;
            // it belongs to the measure of one picture, not to what the work kept.
            editTextWithUndo(i);
            afterFirstPicture = memoryHeld();
        }

        // The unturned picture's size, and the turns since it was opened.
        QSize size = sizes[i];
        int turns = 0;
        for (int k = 0; k < 10; ++k, ++clicks) {
            switch (k % 3) {
            case 0:
                e->imec->clickBtnEffect();
                break;
            case 1:
                e->imec->clickBtnLight();
                break;
            default:
                e->imec->clickBtnBorder();
                break;
            }
            click(1 + (clicks * 7) % 40);
            if (k == 4 || (k == 8 && i % 3 == 0)) {
                press(e->canvas->btnrotation);
                ++turns;
            }
            if (k == 6)
                press(i % 2 ? e->canvas->btnflip : e->canvas->btnflop);
        }
        if (i % 3 == 1) {
            size = crop();
            ASSERT_TRUE(size.isValid());
        }
        if (i % 4 == 2)
            adjust(i);
        for (int t = 0; t < 3; ++t)
            e->acv->addNewOneNodewithDic();
        e->acv->deleteNodeAtIndex(i % 3);
        if (i % 2 == 0 && i > 0)
            editTextWithUndo(i);

        if (i % 2 == 1)
            continue;
        // No border in the saved files: a nine-piece border decides the file's size by itself.
        e->imec->clickBtnBorder();
        click(0);
        const QSize expected = turns % 2 ? size.transposed() : size;
        const QString path = startSave(QStringLiteral("saved%1.%2").arg(i).arg(i % 4 ? "png" : "jpg"));
        saved.emplace_back(path, expected);
        ASSERT_TRUE(e->epwController->isSaving());
        if (i == 4) {
            // Asked again while the first runs (as closing the window does): it waits, and then finds
            // nothing left to save.
            std::optional<SaveOutcome> second;
            e->epwController->saveToDisk([&](SaveOutcome outcome) { second = outcome; });
            EXPECT_FALSE(second.has_value());
            ASSERT_TRUE(tickUntil([this] { return !e->epwController->isSaving(); }));
            EXPECT_EQ(second, SaveOutcome::Saved);
        }
        if (i == 8) {
            EXPECT_FALSE(drop(pictures[0])) << "a drop waits for the tools, which a save holds";
            EXPECT_EQ(e->ecview->imagepath(), pictures[i]);
        }
        ASSERT_TRUE(tickUntil([this] { return !e->epwController->isSaving(); }));
        EXPECT_FALSE(e->imec->isChanges());
    }
    EXPECT_EQ(clicks, 200);
    ASSERT_EQ(saved.size(), 10u);
    for (const platform::AlertSpec& alert : fakes.presenters.alerts()) {
        if (alert.message != platform::saveChangesAlert().message)
            ADD_FAILURE() << alert.message.toStdString() << " " << alert.informativeText.toStdString();
    }

    for (const auto& [path, size] : saved) {
        QImageReader reader(path);
        EXPECT_EQ(reader.read().size(), size) << path.toStdString() << ": " << reader.errorString().toStdString();
    }
    EXPECT_EQ(QDir(folder + "/saved").entryList(QDir::Files | QDir::Hidden).size(), 10)
        << "nothing but the saved files";
    EXPECT_TRUE(
        QDir(platform::TempImageFolder::path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

    // Back to a picture of the first one's size: what the work kept must be no more than half again
    // what one picture took.
    open(pictures[0]);
    const qint64 afterRun = memoryHeld();
    ASSERT_GT(afterFirstPicture, 0);
    RecordProperty("held_after_first_picture_kb", int(afterFirstPicture / 1024));
    RecordProperty("held_after_run_kb", int(afterRun / 1024));
    EXPECT_LE(afterRun, afterFirstPicture * 3 / 2)
        << "after the first picture " << afterFirstPicture / 1024 << " KB, after the run " << afterRun / 1024 << " KB";
}

} // namespace
