/*
 * Tests two presenters of alerts, file panels and sheets. QtPresenters builds real QMessageBox,
 * QFileDialog and QDialog hosts that the tests drive directly, without running their event loops.
 * FakePresenters answers each run from scripts queued per kind, in order, and records every
 * request it was given. Helpers for required extensions, name filters, file-type renaming and
 * save-panel accessories are checked with tables and direct calls. The fake's runs raise the modal
 * depth, and a manual shared clock shows that timers are held until the run returns.
 */
#include "platform/services/Clock.h"
#include "platform/services/FakePresenters.h"
#include "platform/services/QtPresenters.h"
#include "platform/services/SaveChangesPrompt.h"
#include "platform/services/Timer.h"
#include "platform/ui/Application.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Returns the first button with exactly this text, or nullptr, which each caller asserts against
// before clicking.
QAbstractButton* buttonTitled(QMessageBox& box, const QString& title)
{
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == title)
            return button;
    }
    return nullptr;
}

} // namespace

TEST(QtPresenters, AlertButtonsCarryTheirRolesAndAnswers)
{
    // Save is the default button and answers 1, Don't Save answers 0, and Cancel answers -1. These
    // match what FakePresenters returns for AlertDefault, AlertAlternate and AlertOther, and the
    // fake records Cancel as the alert's otherButton.
    const struct {
        QString title;
        QMessageBox::ButtonRole role;
        int answer;
    } cases[] = {
        {QStringLiteral("Save"), QMessageBox::AcceptRole, 1},
        {QStringLiteral("Don't Save"), QMessageBox::DestructiveRole, 0},
        {QStringLiteral("Cancel"), QMessageBox::RejectRole, -1},
    };
    for (const auto& c : cases) {
        // A fresh box is built for each case because a click closes the box and fixes its clicked
        // button.
        const auto box = QtPresenters::makeAlertBox(saveChangesAlert(), nullptr);
        EXPECT_EQ(box->text(), saveChangesAlert().message);
        EXPECT_EQ(box->informativeText(), saveChangesAlert().informativeText);
        ASSERT_EQ(box->buttons().size(), 3);
        EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Save"));
        EXPECT_EQ(box->escapeButton()->text(), QStringLiteral("Cancel"));
        QAbstractButton* button = buttonTitled(*box, c.title);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(box->buttonRole(button), c.role);
        // A click closes the box as in a run, without one.
        button->click();
        EXPECT_EQ(QtPresenters::alertAnswer(*box), c.answer) << c.title.toStdString();
    }

    // The box picks its Escape button when it shows, as it does in a run.
    const auto escaped = QtPresenters::makeAlertBox(saveChangesAlert(), nullptr);
    escaped->show();
    QTest::keyClick(escaped.get(), Qt::Key_Escape);
    EXPECT_EQ(escaped->clickedButton(), escaped->escapeButton());
    EXPECT_EQ(QtPresenters::alertAnswer(*escaped), -1);

    // A box nobody answered also reads as -1, the same as Cancel.
    const auto unanswered = QtPresenters::makeAlertBox(saveChangesAlert(), nullptr);
    EXPECT_EQ(QtPresenters::alertAnswer(*unanswered), -1);
}

TEST(QtPresenters, MissingButtonsAreLeftOut)
{
    // With every button title empty, the box still gets a single OK button, which answers 1 as the
    // default button does.
    const auto box = QtPresenters::makeAlertBox(
        {QStringLiteral("Upload image"), QString(), QString(), QString(), QStringLiteral("upload failed!")}, nullptr);
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->buttons().first()->text(), QStringLiteral("OK"));
    box->buttons().first()->click();
    EXPECT_EQ(QtPresenters::alertAnswer(*box), 1);

    // With only the two leading button titles set, the third button is left out, and No answers 0.
    const auto yesNo = QtPresenters::makeAlertBox(
        {QStringLiteral("Upload image"), QStringLiteral("Yes"), QStringLiteral("No")}, nullptr);
    ASSERT_EQ(yesNo->buttons().size(), 2);
    buttonTitled(*yesNo, QStringLiteral("No"))->click();
    EXPECT_EQ(QtPresenters::alertAnswer(*yesNo), 0);
}

TEST(QtPresenters, SavedPathsEndWithTheRequiredExtension)
{
    // An extension already in the list is kept in any letter case, and anything else gets the
    // first listed type appended. For example, a.png becomes a.png.jpg, and a.jpeg.x becomes
    // a.jpeg.x.jpg because only the last suffix counts. The jpeg and tif spellings are kept for
    // their own format, but jpe is not. An empty type list or an empty path leaves the path
    // unchanged.
    const QStringList jpg{QStringLiteral("jpg")};
    const struct {
        QString path;
        QStringList types;
        QString expected;
    } cases[] = {
        {QStringLiteral("/tmp/a.jpg"), jpg, QStringLiteral("/tmp/a.jpg")},
        {QStringLiteral("/tmp/a.JPG"), jpg, QStringLiteral("/tmp/a.JPG")},
        {QStringLiteral("/tmp/a"), jpg, QStringLiteral("/tmp/a.jpg")},
        {QStringLiteral("/tmp/a.png"), jpg, QStringLiteral("/tmp/a.png.jpg")},
        {QStringLiteral("/tmp/a.tif"), {QStringLiteral("tiff"), QStringLiteral("tif")}, QStringLiteral("/tmp/a.tif")},
        // The other spelling of the chosen format is kept, in any case; another format's is not.
        {QStringLiteral("/tmp/a.jpeg"), jpg, QStringLiteral("/tmp/a.jpeg")},
        {QStringLiteral("/tmp/a.JPEG"), jpg, QStringLiteral("/tmp/a.JPEG")},
        {QStringLiteral("/tmp/a.tif"), {QStringLiteral("tiff")}, QStringLiteral("/tmp/a.tif")},
        {QStringLiteral("/tmp/a.Tif"), {QStringLiteral("tiff")}, QStringLiteral("/tmp/a.Tif")},
        {QStringLiteral("/tmp/a.tiff"), jpg, QStringLiteral("/tmp/a.tiff.jpg")},
        {QStringLiteral("/tmp/a.jpeg"), {QStringLiteral("png")}, QStringLiteral("/tmp/a.jpeg.png")},
        {QStringLiteral("/tmp/a.jpe"), jpg, QStringLiteral("/tmp/a.jpe.jpg")},
        {QStringLiteral("/tmp/a.jpeg.x"), jpg, QStringLiteral("/tmp/a.jpeg.x.jpg")},
        {QStringLiteral("/tmp/a"), {}, QStringLiteral("/tmp/a")},
        {QString(), jpg, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtPresenters::withRequiredExtension(c.path, c.types), c.expected) << c.path.toStdString();
}

// The panels' filters are applied case-sensitively by some dialogs: every spelling must match anyway.
TEST(QtPresenters, NameFiltersMatchEveryCase)
{
    // The readable name merges the spellings of one format, so jpg and jpeg become JPEG and tif
    // and tiff become TIFF, joined by commas and "or". Each pattern brackets every letter in both
    // cases, as in [pP][nN][gG].
    const QString filter = QtPresenters::nameFilter({"jpg", "jpeg", "png", "tif", "tiff"});
    // People read the name; the patterns stand in brackets behind it, where the panel hides them.
    ASSERT_TRUE(filter.startsWith("JPEG, PNG or TIFF pictures (")) << filter.toStdString();
    ASSERT_TRUE(filter.endsWith(')'));
    EXPECT_EQ(QtPresenters::nameFilter({"png"}), "PNG pictures (*.[pP][nN][gG])");
    EXPECT_TRUE(QtPresenters::nameFilter({"jpg", "jpeg"}).startsWith("JPEG pictures ("));
    // This takes the text after the first "(" and drops the closing ")".
    // wildcardToRegularExpression anchors the whole name, which is why a.jpgx and a.tif.txt fail
    // to match.
    const QString patterns = filter.section('(', 1).chopped(1);
    const auto matches = [&](const QString& name) {
        for (const QString& pattern : patterns.split(' ')) {
            const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern));
            if (re.match(name).hasMatch())
                return true;
        }
        return false;
    };
    for (const char* name : {"a.jpg", "A.JPG", "b.Jpeg", "c.png", "D.PnG", "e.tif", "F.TIF", "g.tiff", "h.TiFf"})
        EXPECT_TRUE(matches(name)) << name;
    for (const char* name : {"a.gif", "a.jpgx", "tif", "a.tif.txt", "a.bmp"})
        EXPECT_FALSE(matches(name)) << name;
}

TEST(QtPresenters, SheetsOpenWithoutBlockingAndEndOnlyWhenTold)
{
    // The window must be shown to host a window-modal sheet.
    QWidget window;
    window.resize(400, 300);
    window.show();
    auto* sheet = new QLabel(QStringLiteral("Export"));
    // endSheet removes the sheet's parent, so the test keeps its own ownership to delete the label
    // afterwards.
    std::unique_ptr<QWidget> owned(sheet);
    QtPresenters presenters;
    std::vector<int> ended;
    // beginSheet puts the sheet into a window-modal QDialog host and returns without a blocking
    // run, so the modal depth stays 0.
    presenters.beginSheet(sheet, &window, [&](int code) { ended.push_back(code); });

    auto* host = qobject_cast<QDialog*>(sheet->parentWidget());
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->windowModality(), Qt::WindowModal);
    EXPECT_EQ(Application::modalDepth(), 0);
    // Neither Escape nor a close request ends the sheet: the host stays visible and the callback
    // is not called.
    QTest::keyClick(host, Qt::Key_Escape);
    host->close();
    EXPECT_TRUE(host->isVisible());
    EXPECT_TRUE(ended.empty());

    // Ending calls the callback once with the code, removes the sheet's parent and hides it. A
    // second end of the same sheet is ignored.
    presenters.endSheet(sheet, 7);
    EXPECT_EQ(ended, std::vector<int>{7});
    EXPECT_EQ(sheet->parentWidget(), nullptr);
    EXPECT_FALSE(sheet->isVisible());
    presenters.endSheet(sheet, 8);
    EXPECT_EQ(ended.size(), 1u);
}

TEST(FakePresenters, AnswersInScriptOrderAndRecordsTheQuestions)
{
    // Each kind of run takes the next script of its kind. allScriptsUsed stays false until every
    // queued answer has been taken. runAbout needs no script and is only recorded.
    FakePresenters fake;
    fake.scriptAlert(AlertDefault);
    fake.scriptAlert(AlertOther);
    fake.scriptOpenPanel({QStringLiteral("/pictures/a.jpg")});
    fake.scriptSavePanel(QStringLiteral("/pictures/b.jpg"));
    fake.scriptFolderPanel(QStringLiteral("/pictures"));
    EXPECT_FALSE(fake.allScriptsUsed());

    EXPECT_EQ(fake.runAlert(saveChangesAlert()), 1);
    EXPECT_EQ(fake.runAlert({.message = QStringLiteral("Second")}), -1);
    EXPECT_EQ(fake.runOpenPanel({.allowedExtensions = {QStringLiteral("jpg")}, .startFolder = QStringLiteral("/home")}),
              QStringList{QStringLiteral("/pictures/a.jpg")});
    EXPECT_EQ(
        fake.runSavePanel({.nameFieldValue = QStringLiteral("Untitled"), .allowedFileTypes = {QStringLiteral("jpg")}}),
        QStringLiteral("/pictures/b.jpg"));
    EXPECT_EQ(fake.runFolderPanel({}), QStringLiteral("/pictures"));
    fake.runAbout({.applicationName = QStringLiteral("Tavrin")});

    EXPECT_TRUE(fake.allScriptsUsed());
    ASSERT_EQ(fake.alerts().size(), 2u);
    EXPECT_EQ(fake.alerts()[0].otherButton, QStringLiteral("Cancel"));
    EXPECT_EQ(fake.openPanels()[0].startFolder, QStringLiteral("/home"));
    EXPECT_EQ(fake.savePanels()[0].nameFieldValue, QStringLiteral("Untitled"));
    EXPECT_EQ(fake.abouts().size(), 1u);
}

TEST(FakePresenters, AnUnscriptedRunReportsItselfAndCancels)
{
    QStringList unscripted;
    // The callback receives a description of each run that had no script waiting, and each such
    // run returns its cancel value: -1, an empty list or an empty path. The four runs give four
    // reports, and the alert's report contains its message.
    FakePresenters fake([&](const QString& what) { unscripted << what; });
    EXPECT_EQ(fake.runAlert({.message = QStringLiteral("Error")}), -1);
    EXPECT_TRUE(fake.runOpenPanel({}).isEmpty());
    EXPECT_TRUE(fake.runSavePanel({}).isEmpty());
    EXPECT_TRUE(fake.runFolderPanel({}).isEmpty());
    EXPECT_EQ(unscripted.size(), 4);
    EXPECT_TRUE(unscripted.first().contains(QStringLiteral("Error")));
}

TEST(FakePresenters, RunsHoldTheTimersLikeRealDialogs)
{
    ManualClock clock;
    Clock::setShared(&clock);
    int fired = 0;
    const auto timer = Timer::scheduled(0.3, false, [&] { ++fired; });
    FakePresenters fake;
    int depthInside = -1;
    // The script's callback runs inside runAlert at modal depth 1. Advancing 2 s there fires
    // nothing, and once the run returns the overdue 0.3 s timer fires and the alert answers 0.
    fake.scriptAlert(AlertAlternate, [&] {
        depthInside = Application::modalDepth();
        clock.advance(2);
        EXPECT_EQ(fired, 0);
    });
    EXPECT_EQ(fake.runAlert(saveChangesAlert()), 0);
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(fired, 1);
    Clock::setShared(nullptr);
}

TEST(FakePresenters, TheAccessoryChangesTheRequiredTypeOnlyWhileThePanelRuns)
{
    FakePresenters fake;
    // Outside a run the setter is ignored. A change made by the script's callback during the run
    // is kept and can still be read afterwards.
    fake.setSavePanelAllowedFileTypes({QStringLiteral("tiff")});
    EXPECT_TRUE(fake.savePanelAllowedFileTypes().isEmpty());
    fake.scriptSavePanel(QStringLiteral("/out/a.png"),
                         [&] { fake.setSavePanelAllowedFileTypes({QStringLiteral("png")}); });
    fake.runSavePanel({.nameFieldValue = QStringLiteral("Untitled"), .allowedFileTypes = {QStringLiteral("jpg")}});
    EXPECT_EQ(fake.savePanelAllowedFileTypes(), QStringList{QStringLiteral("png")});
}

TEST(FakePresenters, SheetsEndThroughTheirCallbackOnce)
{
    FakePresenters fake;
    QWidget window;
    QWidget first;
    QWidget second;
    std::vector<int> ended;
    fake.beginSheet(&first, &window, [&](int code) { ended.push_back(code); });
    // Both sheets hang on one window. Ending the second twice calls its callback once with
    // 10+1=11, and ending the first adds 0.
    fake.beginSheet(&second, &window, [&](int code) { ended.push_back(10 + code); });
    EXPECT_EQ(fake.openSheets().size(), 2u);
    EXPECT_EQ(fake.sheetWindow(&second), &window);

    fake.endSheet(&second, 1);
    fake.endSheet(&second, 1);
    fake.endSheet(&first, 0);
    EXPECT_EQ(ended, (std::vector<int>{11, 0}));
    EXPECT_TRUE(fake.openSheets().empty());
}

TEST(QtPresenters, TheSavePanelLendsItsAccessoryBackAndRenamesByType)
{
    QTemporaryDir folder;
    auto accessory = std::make_unique<QLabel>(QStringLiteral("Format"));
    {
        // The Qt widget dialog is forced because attachAccessory works through the panel's layout,
        // and a native dialog provides none.
        QFileDialog panel(nullptr, QString(), folder.path());
        panel.setOption(QFileDialog::DontUseNativeDialog);
        panel.setAcceptMode(QFileDialog::AcceptSave);

        // With nothing typed, selectedFiles reports the folder itself, and it is not renamed.
        QtPresenters::requireFileTypes(panel, {QStringLiteral("jpg")});
        EXPECT_EQ(panel.selectedFiles().value(0), folder.path()) << "nothing typed, nothing renamed";
        panel.selectFile(QStringLiteral("Untitled"));
        QtPresenters::requireFileTypes(panel, {QStringLiteral("jpg")});
        EXPECT_EQ(panel.selectedFiles().value(0), folder.filePath(QStringLiteral("Untitled.jpg")));
        // Switching to png replaces the .jpg that requireFileTypes added, giving Untitled.png
        // rather than Untitled.jpg.png as withRequiredExtension would.
        QtPresenters::requireFileTypes(panel, {QStringLiteral("png")});
        EXPECT_EQ(panel.selectedFiles().value(0), folder.filePath(QStringLiteral("Untitled.png")));

        // Attaching makes the panel the accessory's parent and adds it to the panel's layout.
        // Detaching before the panel is destroyed at the end of the scope keeps Qt from deleting
        // the accessory with its parent.
        QtPresenters::attachAccessory(panel, accessory.get());
        EXPECT_EQ(accessory->parentWidget(), &panel);
        EXPECT_GE(panel.layout()->indexOf(accessory.get()), 0);
        QtPresenters::detachAccessory(panel, accessory.get());
    }
    // The panel is gone and the accessory, which it no longer held, lives on.
    EXPECT_EQ(accessory->parentWidget(), nullptr);
    EXPECT_FALSE(accessory->isVisible());
}
