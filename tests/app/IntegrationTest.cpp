// The finished program's main road through the real object graph the builder makes: open a picture,
// the browser fills, effects render, the picture is saved and printed, files are dropped.
#include "ShellFakes.h"

#include "app/EditorInterface.h"
#include "app/MainInterface.h"
#include "app/MainWindow.h"
#include "canvas/BigView.h"
#include "canvas/CanvasInterface.h"
#include "canvas/CropInterface.h"
#include "canvas/EffectArgumentView.h"
#include "canvas/ShapeView.h"
#include "canvas/SizeView.h"
#include "canvas/SuperView.h"
#include "controller/IMEffectController.h"
#include "effects/BrowserEffectItemView.h"
#include "effects/BrowserView.h"
#include "effects/DropDownButton.h"
#include "effects/EffectCarriedView.h"
#include "effects/EffectImageView.h"
#include "effects/EffectsViewController.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/Presenters.h"
#include "platform/ui/Button.h"
#include "platform/ui/HostWidget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "sharing/ExportWindowController.h"
#include "support/TestSupport.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/SlideCarrierView.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class Integration : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = testsupport::makeTempFolder(dir);
        ui = loadMainInterface(fakes.services, defaultMetrics, fakes.print);
        e = ui->editor.get();
    }

    // A picture made here, written as a PNG file.
    QString writePicture(const QString& name, int w, int h)
    {
        const QString path = folder + "/" + name;
        EXPECT_TRUE(testsupport::colourImage(w, h).save(path));
        return path;
    }

    // Ticks the manual clock, as time passing would, until `done` or a minute has gone by.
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

    // Opens `path` with the Open tool through the scripted panel and waits for the preview thread.
    void open(const QString& path)
    {
        fakes.presenters.scriptOpenPanel({path});
        e->canvas->btnload->action()(e->canvas->btnload);
        ASSERT_TRUE(tickUntil([this] { return !e->canvas->isLoading(); }));
    }

    QImage shown() const { return e->imageview->image(); }
    EffectsViewController& browser() const { return *e->browserview->getEvc(); }
    void click(int cell)
    {
        platform::NotificationCenter::defaultCenter().postNotification(BrowserEffectItemView::UPDTESELECTITEMVIEW,
                                                                       browser().itemAtIndex(cell));
    }

    // Sends a drag of `mime` to the host at Qt position `at`: enter, move, then drop when asked.
    // Returns whether the drop (or, without one, the move) was accepted.
    bool drag(QMimeData& mime, QPoint at, bool drop)
    {
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ui->host, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ui->host, &move);
        if (!drop)
            return move.isAccepted();
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ui->host, &dropped);
        return dropped.isAccepted();
    }
    // The Qt position of the picture's centre, and one over the browser.
    QPoint pictureCentre() const
    {
        const platform::Rect r = e->imageview->convertRectTo(e->imageview->bounds(), nullptr);
        return QPoint(int(r.midX()), int(defaultMetrics.windowHeight - r.midY()));
    }
    QPoint overBrowser() const
    {
        const platform::Rect r = defaultMetrics.browserFrame();
        return QPoint(int(r.midX()), int(defaultMetrics.windowHeight - r.midY()));
    }

    void mouseDrag(platform::Point from, platform::Point to)
    {
        shellfakes::mouseDrag(ui->host, defaultMetrics.windowHeight, mouseTime, from, to);
    }

    // Saves through the Save tool to `name` and gives the written file's size.
    QSize save(const QString& name)
    {
        const QString saved = folder + "/" + name;
        fakes.presenters.scriptSavePanel(saved);
        e->canvas->btnsave->action()(e->canvas->btnsave);
        EXPECT_TRUE(tickUntil([this] { return !e->epwController->isSaving(); }));
        return QImageReader(saved).size();
    }

    // The size label's "<width>x<height>".
    QSize labelledSize() const
    {
        const QStringList parts = e->cropParts->sizeview->text().split('x');
        return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
    }

    shellfakes::Services fakes;
    QTemporaryDir dir;
    QString folder;
    qulonglong mouseTime = 1000;
    std::unique_ptr<MainInterface> ui;
    EditorInterface* e = nullptr;
};

TEST_F(Integration, OpenFillTheBrowserApplyEffectLightAndBorderThenSave)
{
    // Before a picture only Open works, and the canvas's transparent sheet takes the keys.
    EXPECT_TRUE(e->canvas->btnload->isEnabled());
    EXPECT_FALSE(e->canvas->btnsave->isEnabled());
    EXPECT_EQ(ui->window->firstResponder(), static_cast<platform::Responder*>(e->canvas->bigView));

    // Larger than the picture area, so the save renders at full size, not at the size shown.
    open(writePicture("lake.png", 900, 600));
    EXPECT_EQ(e->ecview->imagepath(), folder + "/lake.png");
    ASSERT_FALSE(shown().isNull());

    // The browser: "Original" first, then a live thumbnail of every effect, made from this picture.
    ASSERT_GT(browser().count(), 2);
    EXPECT_EQ(browser().images().front().browse_name, "Original");
    for (const BrowserItem& item : browser().images())
        EXPECT_TRUE(item.hasImageAndName()) << item.browse_name.toStdString();
    EXPECT_NE(browser().images()[1].browse_image, browser().images()[2].browse_image);

    // Every tool is on once a picture is open.
    const std::pair<const char*, platform::Button*> on[] = {{"save", e->canvas->btnsave},
                                                            {"print", e->canvas->btnprint},
                                                            {"rotation", e->canvas->btnrotation},
                                                            {"random", e->canvas->btnrandom},
                                                            {"share", e->canvas->btnshare},
                                                            {"crop", e->canvas->btncrop},
                                                            {"compare", e->canvas->btncontrast},
                                                            {"vignette", e->canvas->btnVignette},
                                                            {"adjustments", e->canvas->btnArgument},
                                                            {"tilt-shift", e->canvas->btnTilfShift},
                                                            {"text", e->canvas->btnText}};
    for (const auto& [name, button] : on)
        EXPECT_TRUE(button->isEnabled()) << name;
    EXPECT_TRUE(e->browserview->btnlights()->isEnabled());

    // An effect, a light and a border, each changing the picture shown.
    QImage before = shown();
    click(3);
    EXPECT_GE(e->imec->neffectselectedindex(), 0);
    EXPECT_NE(shown(), before);
    before = shown();
    e->imec->clickBtnLight();
    click(1);
    EXPECT_GE(e->imec->nlightselectedindex(), 0);
    EXPECT_NE(shown(), before);
    before = shown();
    e->imec->clickBtnBorder();
    click(1);
    EXPECT_GE(e->imec->nborderselectedindex(), 0);
    // The frame is shown apart, over the text objects and over the picture, as a save draws it.
    const FrameOverlayView& frame = e->imageview->frameOverlay();
    EXPECT_FALSE(frame.isHidden());
    EXPECT_FALSE(frame.image().isNull());
    const std::vector<platform::View*>& layers = e->canvas->subviews();
    const auto place = [&layers](const platform::View* v) { return std::find(layers.begin(), layers.end(), v); };
    EXPECT_GT(place(&frame), place(e->acv.get()));
    EXPECT_EQ(frame.frame(), e->imageview->convertRectTo(e->imageview->imageRect(), e->canvas.get()));
    EXPECT_TRUE(e->imec->isChanges());

    // Save: the file is written at the picture's own size and the changes count as saved.
    const QString saved = folder + "/saved.jpg";
    fakes.presenters.scriptSavePanel(saved);
    e->canvas->btnsave->action()(e->canvas->btnsave);
    ASSERT_TRUE(tickUntil([this] { return !e->epwController->isSaving(); }));
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(QImageReader(saved).size(), QSize(900, 600));
    EXPECT_FALSE(e->imec->isChanges());
    for (const platform::AlertSpec& alert : fakes.presenters.alerts())
        ADD_FAILURE() << alert.message.toStdString() << " " << alert.informativeText.toStdString();
}

TEST_F(Integration, CropFreelyOrToARatioAndSaveTheLabelledSize)
{
    open(writePicture("crop.png", 1600, 1200));
    click(3);
    e->canvas->btnrotation->action()(e->canvas->btnrotation);
    const QImage turned = shown();

    // Free: a new rectangle drawn with the mouse, confirmed with Return.
    e->canvas->btncrop->action()(e->canvas->btncrop);
    ASSERT_TRUE(e->canvas->iscroping());
    EXPECT_FALSE(e->canvas->btnsave->isEnabled());
    const platform::Rect f = e->ecview->frame();
    EXPECT_GT(f.size.width, f.size.height) << "the picture is shown unturned";
    mouseDrag({f.origin.x + 20, f.maxY() - 20}, {f.midX() + 40, f.midY()});
    const QSize free = labelledSize();
    ASSERT_TRUE(free.isValid());
    EXPECT_NEAR(free.width(), (f.size.width / 2 + 20) * 1600 / f.size.width, 1);
    QTest::keyClick(ui->host, Qt::Key_Return);
    EXPECT_FALSE(e->canvas->iscroping());
    EXPECT_TRUE(e->canvas->btnsave->isEnabled());
    EXPECT_NE(shown(), turned);
    EXPECT_TRUE(e->imec->isChanges());
    EXPECT_EQ(save("free.png"), free.transposed());

    // 4:3 from the ratio button's menu, confirmed with the bar's OK.
    e->canvas->btncrop->action()(e->canvas->btncrop);
    ASSERT_TRUE(e->canvas->iscroping());
    DropDownButton& ratio = *e->cropParts->eaview->ibratio();
    ratio.setPopUp([](platform::Menu& shown, platform::View&) {
        platform::MenuItem* item = shown.itemWithTag(4);
        item->action()(item);
        return item;
    });
    ratio.mouseDown(platform::Event::mouse(platform::EventType::LeftMouseDown, {}));
    EXPECT_EQ(ratio.stritemname(), "4:3");
    const QSize held = labelledSize();
    EXPECT_NEAR(double(held.width()) / held.height(), 4.0 / 3.0, 0.01);
    e->cropParts->eaview->ibok()->action()(e->cropParts->eaview->ibok());
    EXPECT_EQ(save("held.jpg"), held.transposed());
    for (const platform::AlertSpec& alert : fakes.presenters.alerts())
        ADD_FAILURE() << alert.message.toStdString() << " " << alert.informativeText.toStdString();
}

TEST_F(Integration, ArrowKeysStepThroughTheBrowserBeforeAnyClick)
{
    open(writePicture("keys.png", 200, 150));
    click(2); // through the controller: no press reaches the window
    const QImage before = shown();
    QTest::keyClick(ui->host, Qt::Key_Right);
    EXPECT_TRUE(browser().itemAtIndex(3)->isselect());
    EXPECT_FALSE(browser().itemAtIndex(2)->isselect());
    EXPECT_NE(shown(), before);
}

TEST_F(Integration, PrintRunsThePanelAndPrintsThePicture)
{
    open(writePicture("print.png", 200, 150));
    const QString pdf = folder + "/printed.pdf";
    fakes.print.setUp = [pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    };
    e->canvas->btnprint->action()(e->canvas->btnprint);
    // The print picture is rendered on a worker; the panel follows once it is done.
    ASSERT_TRUE(tickUntil([this] { return fakes.print.runs > 0; }));
    EXPECT_EQ(fakes.print.runs, 1);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(Integration, FilesDroppedOnThePictureOpenAndNowhereElse)
{
    const QString path = writePicture("dropped.png", 300, 200);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(path)});
    QMimeData text;
    text.setText("not a picture");

    EXPECT_FALSE(drag(text, pictureCentre(), false)) << "a drag with neither files nor a colour";
    EXPECT_FALSE(drag(files, overBrowser(), false));
    EXPECT_FALSE(drag(files, overBrowser(), true));
    EXPECT_FALSE(e->canvas->isLoading());
    EXPECT_TRUE(e->ecview->imagepath().isEmpty());

    EXPECT_TRUE(drag(files, pictureCentre(), false));
    EXPECT_TRUE(drag(files, pictureCentre(), true));
    ASSERT_TRUE(tickUntil([this] { return !e->canvas->isLoading(); }));
    EXPECT_EQ(e->ecview->imagepath(), path);
    EXPECT_GT(browser().count(), 2);

    // Until the clock has ticked past the preview thread's end the tools are held: a drag is refused
    // as it enters.
    const QString second = writePicture("second.png", 300, 200);
    files.setUrls({QUrl::fromLocalFile(second)});
    fakes.presenters.scriptOpenPanel({second});
    e->canvas->btnload->action()(e->canvas->btnload);
    ASSERT_TRUE(e->canvas->isLoading());
    EXPECT_FALSE(drag(files, pictureCentre(), false));
    ASSERT_TRUE(tickUntil([this] { return !e->canvas->isLoading(); }));
    EXPECT_EQ(e->ecview->imagepath(), second);
}

// Share opens the export sheet, where the size of the saved file and of the mailed copy are chosen.
TEST_F(Integration, ShareOpensTheSheetWhoseSizesTheSaveAndTheMailUse)
{
    open(writePicture("wide.png", 2560, 1600));
    ExportWindowController& epw = *e->epwController;
    ASSERT_TRUE(e->canvas->btnshare->isEnabled());
    e->canvas->btnshare->action()(e->canvas->btnshare);
    ASSERT_EQ(fakes.presenters.openSheets().size(), 1u);
    EXPECT_EQ(fakes.presenters.openSheets()[0], epw.window());
    for (QPushButton* mode : {epw.btndisk, epw.btnprint, epw.btnemail, epw.btnflikr, epw.btnfacebook})
        EXPECT_TRUE(mode->isEnabled()) << mode->text().toStdString();
    auto type = [](QLineEdit* field, const QString& text) {
        field->setText(text);
        emit field->textEdited(text);
    };
    epw.ibmatrix->button(1)->click();
    type(epw.ibwidth, "1600");
    EXPECT_EQ(epw.ibheight->text(), "1000");
    const QString saved = folder + "/custom.jpg";
    fakes.presenters.scriptSavePanel(saved);
    epw.btndisk->click();
    EXPECT_TRUE(fakes.presenters.openSheets().empty());
    ASSERT_TRUE(tickUntil([&] { return !epw.isSaving(); }));
    EXPECT_EQ(QImageReader(saved).size(), QSize(1600, 1000));
    EXPECT_TRUE(e->canvas->btnshare->isEnabled()) << "the tools are back";

    // Mail, through a stand-in for xdg-email found on the path: the copy at the mail size is attached.
    const QString record = folder + "/mail-arguments";
    testsupport::writeFile(
        folder + "/xdg-email",
        QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1.part' && mv '%1.part' '%1'\n").arg(record).toUtf8());
    QFile::setPermissions(folder + "/xdg-email", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", folder.toUtf8() + ":" + path);
    e->canvas->btnshare->action()(e->canvas->btnshare);
    epw.ibmatrixexp->button(1)->click();
    type(epw.ibheightexp, "400");
    epw.btnemail->click();
    const bool mailed = tickUntil([&] { return QFileInfo::exists(record); });
    qputenv("PATH", path);
    ASSERT_TRUE(mailed);
    QFile arguments(record);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(arguments.readAll()).split(QChar(0));
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[4], "Best Wishes for You!");
    EXPECT_EQ(QImageReader(lines[8]).size(), QSize(640, 400));
    for (const platform::AlertSpec& alert : fakes.presenters.alerts())
        ADD_FAILURE() << alert.message.toStdString() << " " << alert.informativeText.toStdString();
}

TEST_F(Integration, ATurnedPictureIsSavedTurned)
{
    open(writePicture("turn.png", 900, 600));
    e->canvas->btnrotation->action()(e->canvas->btnrotation);
    const QString saved = folder + "/turned.jpg";
    fakes.presenters.scriptSavePanel(saved);
    e->canvas->btnsave->action()(e->canvas->btnsave);
    ASSERT_TRUE(tickUntil([this] { return !e->epwController->isSaving(); }));
    EXPECT_EQ(QImageReader(saved).size(), QSize(600, 900));
}

// A custom width typed after a quarter turn takes its height from the turned shape.
TEST_F(Integration, ACustomWidthAfterATurnKeepsTheTurnedShape)
{
    open(writePicture("wide.png", 640, 400));
    e->canvas->btnrotation->action()(e->canvas->btnrotation);
    ExportWindowController& ewc = *e->epwController;
    ewc.ibmatrix->button(1)->click();
    ewc.ibwidth->setText("200");
    emit ewc.ibwidth->textEdited("200");
    EXPECT_EQ(ewc.ibheight->text(), "320");
    const QString saved = folder + "/custom.png";
    fakes.presenters.scriptSavePanel(saved);
    e->canvas->btnsave->action()(e->canvas->btnsave);
    ASSERT_TRUE(tickUntil([this] { return !e->epwController->isSaving(); }));
    EXPECT_EQ(QImageReader(saved).size(), QSize(200, 320));
}

// A phone portrait, stored sideways with an EXIF orientation: shown, sized for output and saved upright.
TEST_F(Integration, APhonePortraitIsShownAndSavedUpright)
{
    const QString path = folder + "/portrait.jpg";
    const QByteArray stored = testsupport::encoded(testsupport::quarterImage(900, 600), "JPEG", 95);
    testsupport::writeFile(path, testsupport::withExifOrientation(stored, 6));
    open(path);
    EXPECT_EQ(e->ecview->originimagesize(), (platform::Size{600, 900}));
    EXPECT_EQ(e->epwController->customsize(), (platform::Size{600, 900}));
    const QString saved = folder + "/upright.jpg";
    fakes.presenters.scriptSavePanel(saved);
    e->canvas->btnsave->action()(e->canvas->btnsave);
    ASSERT_TRUE(tickUntil([this] { return !e->epwController->isSaving(); }));
    EXPECT_EQ(QImageReader(saved).size(), QSize(600, 900));
}

TEST_F(Integration, TextObjectsAreSelectedMovedAndScaledThroughTheWindow)
{
    open(writePicture("lake.png", 600, 400));
    e->acv->addNewOneNodewithDic();
    SlideCarrierView& object = *e->acv->nodes().front()->rootView();
    object.setIsselected(false);
    e->acv->setSelectMode(0);
    e->canvas->updateShapeViewState();
    ASSERT_TRUE(e->canvas->shapeView->isHidden());
    e->imec->setIsChanges(false);

    // A drag on the body selects the object and moves it with the pointer.
    const platform::Size size = object.bounds().size;
    const platform::Point origin = object.frame().origin;
    const platform::Point body = object.convertPointTo({size.width / 2, size.height / 2}, nullptr);
    mouseDrag(body, {body.x + 30, body.y + 20});
    EXPECT_EQ(e->canvas->inde(), 0);
    EXPECT_TRUE(object.isselected());
    EXPECT_FALSE(e->canvas->shapeView->isHidden());
    EXPECT_NEAR(object.frame().origin.x, origin.x + 30, 1e-6);
    EXPECT_NEAR(object.frame().origin.y, origin.y + 20, 1e-6);
    EXPECT_TRUE(e->imec->isChanges());

    // Handle 7 pulled out along the corner's ray grows it without turning it. The handle lies on the
    // object's corner, or just inside the picture when the move took that corner out of it.
    mouseTime += 1000;
    const ShapeView& outline = *e->canvas->shapeView;
    const platform::Point corner = outline.convertPointTo(outline.placedHandles().back().point, nullptr);
    const platform::Point centre =
        object.convertPointTo({15 + (size.width - 25) / 2, 20 + (size.height - 25) / 2}, nullptr);
    mouseDrag(corner, {corner.x + (corner.x - centre.x) / 4, corner.y + (corner.y - centre.y) / 4});
    EXPECT_GT(object.bounds().size.width, size.width + 20);
    EXPECT_LT(std::fabs(std::remainder(object.frameCenterRotation(), 360.0)), 0.5);

    // The Delete key keeps it; Select All selects every object and drops the outline.
    QTest::keyClick(ui->host, Qt::Key_Backspace);
    EXPECT_EQ(e->acv->nodeCount(), 1);
    e->acv->addNewOneNodewithDic();
    platform::MenuItem* selectAll = e->canvasParts->editMenu->itemArray().back();
    ASSERT_EQ(selectAll->title(), "Select All Text");
    selectAll->action()(selectAll);
    EXPECT_EQ(e->canvas->inde(), -1);
    EXPECT_EQ(e->canvas->mode(), 2);
    EXPECT_TRUE(e->canvas->shapeView->isHidden());
}

} // namespace

TEST_F(Integration, OpeningAPictureRemovesEveryTextObject)
{
    open(writePicture("first.png", 600, 400));
    ASSERT_TRUE(e->acv);
    EXPECT_EQ(e->canvas->acv, e->acv.get());
    EXPECT_EQ(e->acv->superview(), e->canvas.get());
    for (int i = 0; i < 3; ++i)
        e->acv->addNewOneNodewithDic();
    e->acv->setSelectMode(1);
    open(writePicture("second.png", 600, 400));
    EXPECT_EQ(e->acv->nodeCount(), 0);
    EXPECT_TRUE(e->acv->subviews().empty());
    EXPECT_EQ(e->acv->selectMode(), 0);
}
