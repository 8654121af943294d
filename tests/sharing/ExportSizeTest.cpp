/*
 * Drives the export controller's size fields and mode buttons with no sharing object attached,
 * over fake presenters, a manual clock and no workspace. Each test types into the disk or mail
 * width and height fields, or clicks the size choice and mode buttons. It then checks what the
 * fields show, the custom sizes the controller recorded, the size a save would use, the remembered
 * save mode and which sheet and web view are shown. Aspect-lock cases are traced against the 4000
 * x 3000 original that every test starts from.
 */
#include "ExportFixture.h"

#include "platform/services/Clock.h"
#include "platform/services/FakePresenters.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/Services.h"
#include "platform/services/UserDefaults.h"
#include "platform/services/Workspace.h"
#include "platform/ui/Window.h"
#include "sharing/ExportWindowController.h"
#include "sharing/ExportWindowControllerAspectLock.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The export controller over an original output size of 4000 x 3000, without mail and uploads (their
// routes are in ExportSharingTest).
class ExportSize : public ::testing::Test {
protected:
    // Any alert or sheet the test did not script fails the test through this callback instead of
    // blocking it.
    ExportSize()
        : presenters([](const QString& what) { ADD_FAILURE() << "unscripted " << what.toStdString(); }),
          services(platform::UserDefaults::standard(), platform::NotificationCenter::defaultCenter(), clock, presenters,
                   workspace),
          ewc(services)
    {
        // User defaults are shared by every test in the process, so a save mode remembered by an
        // earlier test is cleared before the controller reads it.
        platform::UserDefaults::standard().removeObjectForKey(ExportWindowController::SaveModelKey);
        ewc.awakeFromNib();
        // Later tests can reset this original; the lock tables compute partners from it, for
        // example a width of 1000 gives 1000 * 3000 / 4000 = 750.
        ewc.upSizeForOutput({4000, 3000});
    }

    // What a user's typing leaves in a field: the text, then the edit notification.
    static void type(QLineEdit* field, const QString& text)
    {
        field->setText(text);
        // setText does not emit textEdited, so the signal is sent by hand to reach the
        // controller's edit handler as real typing would.
        emit field->textEdited(text);
    }

    static QSize pair(QLineEdit* width, QLineEdit* height)
    {
        // Reads what the fields show, which can differ from the size the controller recorded.
        return {exportsize::intValue(width->text()), exportsize::intValue(height->text())};
    }

    static QSize size(platform::Size s) { return {int(s.width), int(s.height)}; }

    // Declaration order matters: services is built from clock, presenters and workspace, and ewc
    // from services, so these must stay above them.
    platform::ManualClock clock;
    platform::FakePresenters presenters;
    testsupport::NoWorkspace workspace;
    platform::Services services;
    ExportWindowController ewc;
};

TEST_F(ExportSize, AspectLockTable)
{
    struct Case {
        const char* field;
        QString typed;
        QSize diskFields, diskRecorded, mailFields, mailRecorded;
    };
    const QSize original(4000, 3000);
    // A width of 1001 gives 1001 * 3000 / 4000 = 750.75, and the expected 750 shows the partner is
    // not rounded up. 20000 is accepted and 20001 is not. Leading spaces and a trailing unit still
    // parse. Mail height 30 gives 30 * 4000 / 3000 = 40. A rejected edit restores the original in
    // its own pair and never touches the other pair.
    const Case cases[] = {
        {"width", "1000", {1000, 750}, {1000, 750}, original, original},
        {"width", "1001", {1001, 750}, {1001, 750}, original, original},
        {"height", "750", {1000, 750}, {1000, 750}, original, original},
        {"width", "20000", {20000, 15000}, {20000, 15000}, original, original},
        {"width", "  640px", {640, 480}, {640, 480}, original, original},
        {"width", "20001", original, original, original, original},
        {"width", "-5", original, original, original, original},
        {"height", "0", original, original, original, original},
        {"width", "", original, original, original, original},
        {"width", "abc", original, original, original, original},
        // A height of 20000 would need a width of 26666: beyond the limit, so the pair snaps back.
        {"height", "20000", original, original, original, original},
        {"mailwidth", "1000", original, original, {1000, 750}, {1000, 750}},
        {"mailheight", "30", original, original, {40, 30}, {40, 30}},
    };
    for (const Case& c : cases) {
        // Reset before each case so the record left by an earlier case does not become this case's
        // starting point.
        ewc.upSizeForOutput(original);
        const QString name = c.field;
        // Any name other than the first three selects the mail height field.
        QLineEdit* field = name == "width"       ? ewc.ibwidth
                           : name == "height"    ? ewc.ibheight
                           : name == "mailwidth" ? ewc.ibwidthexp
                                                 : ewc.ibheightexp;
        type(field, c.typed);
        const std::string why = name.toStdString() + " " + c.typed.toStdString();
        EXPECT_EQ(pair(ewc.ibwidth, ewc.ibheight), c.diskFields) << why;
        EXPECT_EQ(size(ewc.customnewsize()), c.diskRecorded) << why;
        EXPECT_EQ(pair(ewc.ibwidthexp, ewc.ibheightexp), c.mailFields) << why;
        EXPECT_EQ(size(ewc.customnewsizeexp()), c.mailRecorded) << why;
    }
}

TEST_F(ExportSize, TypingKeyByKeyReachesTheNumberAndTheControllersWritesDoNotComeBack)
{
    // Button 1 is the custom choice, which enables the fields so typed keys are accepted.
    ewc.ibmatrix->button(1)->click();
    ewc.ibwidth->selectAll();
    // Real key events make Qt emit textEdited for each key, so the partial values 1, 10 and 100
    // also pass through the lock before the final 1000.
    QTest::keyClicks(ewc.ibwidth, "1000");
    EXPECT_EQ(pair(ewc.ibwidth, ewc.ibheight), QSize(1000, 750));
    EXPECT_EQ(size(ewc.customnewsize()), QSize(1000, 750));
    // The canvas's refill after a load is no edit: it resets every size without a lock round trip.
    ewc.upSizeForOutput({300, 200});
    EXPECT_EQ(pair(ewc.ibwidth, ewc.ibheight), QSize(300, 200));
    EXPECT_EQ(size(ewc.customnewsize()), QSize(300, 200));
    EXPECT_EQ(size(ewc.customsize()), QSize(300, 200));
}

TEST_F(ExportSize, AZeroOriginalSnapsBackInsteadOfDividingByZero)
{
    // With a zero original there is no ratio to apply, so a typed width cannot be kept and the
    // pair stays at 0 x 0.
    ewc.upSizeForOutput({0, 0});
    type(ewc.ibwidth, "500");
    EXPECT_EQ(pair(ewc.ibwidth, ewc.ibheight), QSize(0, 0));
    EXPECT_EQ(exportsize::lockedPartner(0, 3000, 500), std::nullopt);
    // The partner of 1 is 1 * 3000 / 4000 = 0.75, which gives 0 rather than no answer.
    EXPECT_EQ(exportsize::lockedPartner(4000, 3000, 1), 0);
}

TEST_F(ExportSize, SizeChoiceAndTheSizeASaveUses)
{
    // With no size choice made yet the original is selected, so the fields start disabled.
    EXPECT_FALSE(ewc.ibwidth->isEnabled());
    // Custom before anything was recorded shows the original size.
    ewc.ibmatrix->button(1)->click();
    EXPECT_TRUE(ewc.ibwidth->isEnabled());
    EXPECT_EQ(pair(ewc.ibwidth, ewc.ibheight), QSize(4000, 3000));
    type(ewc.ibwidth, "800");
    EXPECT_EQ(ewc.diskOutputSize(), QSize(800, 600));
    // Original shows and uses the original size; custom again shows what was recorded.
    ewc.ibmatrix->button(0)->click();
    EXPECT_FALSE(ewc.ibheight->isEnabled());
    EXPECT_EQ(pair(ewc.ibwidth, ewc.ibheight), QSize(4000, 3000));
    EXPECT_EQ(ewc.diskOutputSize(), QSize(4000, 3000));
    ewc.ibmatrix->button(1)->click();
    EXPECT_EQ(pair(ewc.ibwidth, ewc.ibheight), QSize(800, 600));
    // A rejected edit shows and uses the original size but keeps the record for the next choice.
    type(ewc.ibheight, "0");
    EXPECT_EQ(pair(ewc.ibwidth, ewc.ibheight), QSize(4000, 3000));
    EXPECT_EQ(ewc.diskOutputSize(), QSize(4000, 3000));
    EXPECT_EQ(size(ewc.customnewsize()), QSize(800, 600));
    ewc.ibmatrix->button(0)->click();
    ewc.ibmatrix->button(1)->click();
    EXPECT_EQ(ewc.diskOutputSize(), QSize(800, 600));
    // The mail pair has its own choice and record.
    ewc.ibmatrixexp->button(1)->click();
    EXPECT_EQ(pair(ewc.ibwidthexp, ewc.ibheightexp), QSize(4000, 3000));
    EXPECT_TRUE(ewc.ibwidthexp->isEnabled());
    // Custom over a zero original size is no custom size: the save writes the picture's own size.
    ewc.upSizeForOutput({0, 0});
    EXPECT_FALSE(ewc.diskSizeIsCustom());
}

TEST_F(ExportSize, ModesRememberTheirChoiceAndRoute)
{
    platform::Window window(platform::Rect(0, 0, 800, 600));
    // The window needs the presenters so that sheets shown on it appear in openSheets.
    window.setPresenters(&presenters);
    struct Case {
        // Each action is called as a slot with a null sender.
        void (ExportWindowController::*action)(QObject*);
        int mode;
        bool sheetOpen;
        bool webShown;
        // Checked shows state 0: the chosen mode's button.
        bool flikr, facebook, email;
    };
    // Only the photo-sharing and social-network modes leave the sheet open with the web view
    // shown; each mode checks only its own button among the three.
    const Case cases[] = {
        {&ExportWindowController::btnDisk, 0, false, false, false, false, false},
        {&ExportWindowController::btnPrint, 1, false, false, false, false, false},
        {&ExportWindowController::btnEmail, 2, false, false, false, false, true},
        {&ExportWindowController::btnFlickr, 3, true, true, true, false, false},
        {&ExportWindowController::btnFacebook, 4, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        // Cleared first so the checked state reflects only this case's action.
        for (QPushButton* b : {ewc.btnflikr, ewc.btnfacebook, ewc.btnemail})
            b->setChecked(false);
        ewc.showSheet(&window);
        (ewc.*c.action)(nullptr);
        EXPECT_EQ(platform::UserDefaults::standard().integerForKey("SAVEMODEL"), c.mode);
        EXPECT_EQ(!presenters.openSheets().empty(), c.sheetOpen) << c.mode;
        EXPECT_EQ(!ewc.webView->isHidden(), c.webShown) << c.mode;
        EXPECT_EQ(ewc.btnflikr->isChecked(), c.flikr) << c.mode;
        EXPECT_EQ(ewc.btnfacebook->isChecked(), c.facebook) << c.mode;
        EXPECT_EQ(ewc.btnemail->isChecked(), c.email) << c.mode;
        // Closes the sheet so the next case starts with none open.
        ewc.twCancel();
    }
}

TEST_F(ExportSize, WithoutMailAndUploadsTheSheetKeepsItsLayout)
{
    // This fixture attaches no sharing object, so the information text replaces the web view.
    EXPECT_TRUE(ewc.webView->isHidden());
    EXPECT_FALSE(ewc.ibtextinfo->isHidden());
    EXPECT_FALSE(ewc.ibtextinfo->text().isEmpty());
    // Their buttons are there, disabled.
    for (QPushButton* button : {ewc.btnemail, ewc.btnflikr, ewc.btnfacebook, ewc.ibupload, ewc.ibfblogout}) {
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
        EXPECT_TRUE(button->isVisibleTo(ewc.window())) << button->text().toStdString();
    }
    EXPECT_TRUE(ewc.btndisk->isEnabled());
    EXPECT_TRUE(ewc.btnprint->isEnabled());
}

TEST_F(ExportSize, EscapeEndsTheSheetWithOne)
{
    platform::Window window(platform::Rect(0, 0, 800, 600));
    window.setPresenters(&presenters);
    // Starts at a value the sheet never reports, so a callback that never runs fails the check.
    int ended = -99;
    ewc.sheetDidEnd = [&](int code) { ended = code; };
    ewc.showSheet(&window);
    ASSERT_EQ(presenters.openSheets().size(), 1u);
    QTest::keyClick(ewc.ibwidth, Qt::Key_Escape);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(presenters.openSheets().empty());
}

} // namespace
