// Mail and uploads from the export sheet: the copy of the picture, the message in the mail program and
// the uploads, with the real controller and picture, both services played on 127.0.0.1.
#include "ExportFixture.h"
#include "FakePhotoService.h"
#include "FakeSocialNetwork.h"
#include "support/FakeWebArea.h"
#include "support/WaitUntil.h"

#include "modal/IMEffectModule.h"
#include "platform/services/MailComposer.h"
#include "platform/services/ProgramPaths.h"
#include "platform/services/TempImageFolder.h"
#include "platform/ui/Window.h"
#include "render/SaveJob.h"
#include "sharing/ExportSharing.h"
#include "sharing/flickr.h"
#include "sharing/sharefacebook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QUrlQuery>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString ApiKey = QStringLiteral("9a0554259914a86fb9e7eb014e4e5d52");
const QString Secret = QStringLiteral("000005fab4534d05");

class ExportSharingTest : public ExportFixture {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        ASSERT_TRUE(photo.start());
        ASSERT_TRUE(social.start());
        const QString settingsPath = root + "/sharing.conf";
        {
            QSettings file(settingsPath, QSettings::IniFormat);
            file.setValue(SharingSettings::ApiKeyKey, ApiKey);
            file.setValue(SharingSettings::SecretKey, Secret);
            file.setValue(SharingSettings::ServiceAddressKey, photo.address().toString());
            file.setValue(SharingSettings::SiteAddressKey, photo.address().toString());
            file.setValue(SharingSettings::AppIdKey, "1234567");
            file.setValue(SharingSettings::ApiAddressKey, social.address().toString());
            file.setValue(SharingSettings::WebAddressKey, social.address().toString());
        }
        auto flkArea = std::make_unique<testsupport::FakeWebArea>();
        flkWeb = flkArea.get();
        flk = std::make_unique<flickr>(*services, std::move(flkArea), settingsPath);
        auto fbArea = std::make_unique<testsupport::FakeWebArea>();
        fbWeb = fbArea.get();
        fb = std::make_unique<sharefacebook>(*services, std::move(fbArea), settingsPath);
        // The mail program: records its arguments, one to a line.
        mailRecord = root + "/mail-arguments";
        const QString program = root + "/mail.sh";
        testsupport::writeFile(program,
                               QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1'\n").arg(mailRecord).toUtf8());
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        mail = std::make_unique<platform::MailComposer>(presenters, program);
        sharing = std::make_unique<ExportSharing>(*flk, *fb, *mail, *services);
        ewc->sharing = sharing.get();
        ewc->awakeFromNib();
        ewc->upSizeForOutput({300, 200});
        window.setPresenters(&presenters);
        // Every test starts without a copy; one of them leaves a file in the folder's place.
        QFile::remove(platform::TempImageFolder::path());
        platform::TempImageFolder::remove();
    }

    void TearDown() override
    {
        if (engine.owns_lock())
            engine.unlock();
        sharing.reset();
        ewc.reset();
        ExportFixture::TearDown();
    }

    // The file the mail program was handed.
    QString mailAttachment() const
    {
        QFile record(mailRecord);
        if (!record.open(QIODevice::ReadOnly))
            return {};
        const QStringList arguments = QString::fromUtf8(record.readAll()).split(QChar(0));
        return arguments.value(8);
    }

    // Runs the copy's poll until every requested copy has ended.
    void finishCopies()
    {
        pollWhile([&] { return sharing->isPreparingCopy(); }, ExportSharing::CopyPollSeconds);
    }

    // Requests the uploaded copy and waits for it; whether it was handed on for sending. `inspect` sees
    // the copy while it is there.
    bool writeUploadCopy(const std::function<void(const QString&)>& inspect = {})
    {
        bool sent = false;
        sharing->getTempImage([&] {
            sent = true;
            if (inspect)
                inspect(flk->flkimgstr());
        });
        finishCopies();
        return sent;
    }

    void chooseMailSize(const QString& width)
    {
        ewc->ibmatrixexp->button(1)->click();
        ewc->ibwidthexp->setText(width);
        emit ewc->ibwidthexp->textEdited(width);
    }

    // The mode button of the sheet, clicked as a user would with the sheet shown.
    void choose(QPushButton* mode)
    {
        ewc->showSheet(&window);
        mode->click();
    }

    void logInToPhotoSharing()
    {
        photo.refusals = 0;
        choose(ewc->btnflikr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !flkWeb->loads.empty(); }));
        clock.advance(flickr::PollSeconds);
        ASSERT_TRUE(testsupport::waitUntil([&] { return flk->isLoggedIn(); }));
    }

    void logInToSocialNetwork()
    {
        const size_t before = fbWeb->loads.size();
        choose(ewc->btnfacebook);
        ASSERT_EQ(fbWeb->loads.size(), before + 1);
        QUrl back = social.address();
        back.setPath("/connect/login_success.html");
        const QString state = QUrlQuery(fbWeb->loads.back()).queryItemValue("state");
        back.setFragment(QStringLiteral("access_token=%1&state=%2").arg(social.token, state));
        fbWeb->finish(back);
        ASSERT_TRUE(fb->accesstoken().has_value());
    }

    // Keeps the copy's render from finishing until `engine` is unlocked. The engine is started first:
    // its start takes the lock too.
    void holdEngine()
    {
        IMEffectModule::sharedIMEffectModule();
        engine = std::unique_lock(IMEffectModule::engineLock());
    }

    std::unique_lock<std::recursive_mutex> engine;
    testsupport::FakePhotoService photo{ApiKey, Secret};
    testsupport::FakeSocialNetwork social;
    platform::Window window{platform::Rect(0, 0, 800, 600)};
    testsupport::FakeWebArea* flkWeb = nullptr;
    testsupport::FakeWebArea* fbWeb = nullptr;
    std::unique_ptr<flickr> flk;
    std::unique_ptr<sharefacebook> fb;
    QString mailRecord;
    std::unique_ptr<platform::MailComposer> mail;
    std::unique_ptr<ExportSharing> sharing;
};

TEST_F(ExportSharingTest, TheCopyHasTheMailSizeAndTheChosenFormat)
{
    struct Case {
        const char* why;
        int nRation;
        QSize original; // what the size fields were last told
        QString width;  // empty: the original choice
        int format;
        QSize expected;
        QByteArray written;
    };
    const Case cases[] = {
        {"original, PNG chosen", 0, {300, 200}, {}, imageformat::png, {300, 200}, "png"},
        {"original, JPEG", 0, {300, 200}, {}, imageformat::jpeg, {300, 200}, "jpeg"},
        {"turned after the fields were filled", 90, {300, 200}, {}, imageformat::jpeg, {200, 300}, "jpeg"},
        {"custom 1024 x 768, redrawn to exactly that", 0, {4000, 3000}, "1024", imageformat::tiff, {1024, 768}, "tiff"},
    };
    for (const Case& c : cases) {
        carrier->setNRation(c.nRation);
        ewc->upSizeForOutput(c.original);
        ewc->ibmatrixexp->button(0)->click();
        if (!c.width.isEmpty())
            chooseMailSize(c.width);
        chooseFormat(c.format);
        QByteArray written;
        QSize size;
        ASSERT_TRUE(writeUploadCopy([&](const QString& path) {
            QImageReader reader(path);
            written = reader.format();
            size = reader.size();
        })) << c.why;
        const QString path = flk->flkimgstr();
        EXPECT_EQ(fb->fbimgstr(), path) << c.why;
        EXPECT_EQ(QFileInfo(path).fileName(), ShareCopy::fileName(c.format)) << c.why;
        EXPECT_TRUE(path.startsWith(platform::TempImageFolder::path() + "/")) << c.why;
        EXPECT_EQ(written, c.written) << c.why;
        EXPECT_EQ(size, c.expected) << c.why;
        EXPECT_FALSE(QFileInfo::exists(path)) << "not sent, so not kept: " << c.why;
    }
    // The disk pair is the save's own: the mail size never reaches it.
    EXPECT_FALSE(ewc->diskSizeIsCustom());
    // The copy is the user's picture: only the user may enter its folder.
    EXPECT_EQ(QFileInfo(platform::TempImageFolder::path()).permissions() &
                  (QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup),
              QFile::Permissions());
    EXPECT_TRUE(presenters.alerts().empty());
}

TEST_F(ExportSharingTest, MailAttachesTheCopyAndHidesTheUploadButtons)
{
    ewc->upSizeForOutput({4000, 3000});
    chooseMailSize("640");
    chooseFormat(imageformat::jpeg);
    choose(ewc->btnemail);
    EXPECT_TRUE(presenters.openSheets().empty()) << "mail closes the sheet";
    finishCopies();
    ASSERT_TRUE(testsupport::waitUntil([&] { return mail->running() == 0 && QFileInfo::exists(mailRecord); }));
    QFile record(mailRecord);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QStringList arguments = QString::fromUtf8(record.readAll()).split(QChar(0));
    ASSERT_GE(arguments.size(), 9);
    EXPECT_EQ(arguments[7], "--attach");
    EXPECT_EQ(QFileInfo(arguments[8]).fileName(), "Untitled.jpg");
    EXPECT_TRUE(arguments[8].startsWith(platform::TempImageFolder::path() + "/"));
    // The mail program may read the copy any time until the message is sent: it stays.
    EXPECT_EQ(QImageReader(arguments[8]).size(), QSize(640, 480));
    EXPECT_FALSE(ewc->ibupload->isVisibleTo(ewc->window()));
    EXPECT_FALSE(ewc->ibfblogout->isVisibleTo(ewc->window()));
    EXPECT_TRUE(presenters.alerts().empty());
}

// With mail and uploads every mode button works; Log Out follows the remembered mode (both login modes
// log out of the social network, the others leave it alone); closing the sheet stops a photo-sharing
// login that is still asking for its token.
TEST_F(ExportSharingTest, LogOutFollowsTheModeAndClosingTheSheetStopsALogin)
{
    for (QPushButton* button :
         {ewc->btndisk, ewc->btnprint, ewc->btnemail, ewc->btnflikr, ewc->btnfacebook, ewc->ibupload, ewc->ibfblogout})
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();

    for (const int mode : {0, 1, 2, 3, 4}) {
        if (!fb->accesstoken())
            logInToSocialNetwork();
        platform::UserDefaults::standard().setInteger(mode, ExportWindowController::SaveModelKey);
        ewc->logoutfb();
        EXPECT_EQ(fb->accesstoken().has_value(), mode < 3) << mode;
    }

    choose(ewc->btnflikr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !flkWeb->loads.empty(); }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !flk->isRequestRunning(); }));
    const auto asked = [&] { return photo.server.requestsTo("/services/rest/").size(); };
    const size_t before = asked();
    ewc->twCancel();
    for (int i = 0; i < 3; ++i)
        clock.advance(flickr::PollSeconds);
    testsupport::waitUntil([] { return false; }, 100);
    EXPECT_EQ(asked(), before);
    EXPECT_FALSE(flk->isLoggedIn());
}

TEST_F(ExportSharingTest, ACopyThatCannotBeWrittenStopsMailAndUploads)
{
    platform::TempImageFolder::remove();
    QDir().mkpath(platform::programFolderPath());
    testsupport::writeFile(platform::TempImageFolder::path(), "in the folder's place");
    presenters.scriptAlert(platform::AlertDefault);
    choose(ewc->btnemail);
    finishCopies();
    ASSERT_EQ(presenters.alerts().size(), 1u);
    EXPECT_EQ(presenters.alerts()[0].message, "The picture could not be prepared for sending.");
    EXPECT_TRUE(presenters.alerts()[0].informativeText.contains("tempimage"));
    testsupport::waitUntil([] { return false; }, 100);
    EXPECT_FALSE(QFileInfo::exists(mailRecord)) << "no mail program ran";

    // Logged in, so only the copy stands in the way of the upload.
    logInToPhotoSharing();
    presenters.scriptAlert(platform::AlertDefault);
    ewc->upload();
    finishCopies();
    EXPECT_EQ(presenters.alerts().size(), 2u);
    EXPECT_EQ(presenters.alerts().back().message, "The picture could not be prepared for sending.");
    testsupport::waitUntil([] { return false; }, 100);
    EXPECT_EQ(photo.uploads, 0);
}

TEST_F(ExportSharingTest, UploadsSendTheCopyFromTheSheetAndThenRemoveIt)
{
    // A login lays the sheet out for it: the web area and both buttons shown, the information text hidden.
    logInToPhotoSharing();
    EXPECT_TRUE(ewc->ibupload->isVisibleTo(ewc->window()));
    EXPECT_TRUE(ewc->ibfblogout->isVisibleTo(ewc->window()));
    EXPECT_FALSE(ewc->ibtextinfo->isVisibleTo(ewc->window()));
    EXPECT_TRUE(ewc->window()->isAncestorOf(flk->webviewflikr()));
    EXPECT_TRUE(ewc->window()->isAncestorOf(fb->progressIndicator()));

    chooseFormat(imageformat::png);
    presenters.scriptAlert(platform::AlertAlternate);
    ewc->upload();
    finishCopies();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !presenters.alerts().empty(); }));
    EXPECT_EQ(presenters.alerts().back().message, "Upload image");
    ASSERT_EQ(photo.uploads, 1);
    const std::vector<testsupport::HttpRequest> requests = photo.server.requestsTo("/services/upload/");
    const testsupport::FormPart* sent = requests.at(0).part("photo");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(QImage::fromData(sent->body).size(), QSize(300, 200));
    EXPECT_FALSE(QFileInfo::exists(flk->flkimgstr())) << "the uploaded copy is removed";

    logInToSocialNetwork();
    chooseFormat(imageformat::jpeg);
    presenters.scriptAlert(platform::AlertAlternate);
    ewc->upload();
    finishCopies();
    ASSERT_TRUE(testsupport::waitUntil([&] { return presenters.alerts().size() == 2; }));
    EXPECT_EQ(presenters.alerts().back().informativeText,
              "Image uploaded successfully! Do you want to go to facebook?");
    EXPECT_EQ(social.uploads, 1);
    EXPECT_EQ(social.lastContentType, "image/jpeg");
    EXPECT_FALSE(QFileInfo::exists(fb->fbimgstr()));
}

// The copy is rendered on a worker thread: while the engine is held here the render cannot finish, yet
// the request returns, the window's timers fire and the user's turn reaches neither the copy nor the mail.
TEST_F(ExportSharingTest, TheCopyIsRenderedOffTheMainThreadWhileTheWindowGoesOn)
{
    controller->setNeffectselectedindex(2); // a look the engine draws
    chooseFormat(imageformat::png);
    holdEngine();
    choose(ewc->btnemail);
    EXPECT_TRUE(sharing->isPreparingCopy());
    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    EXPECT_TRUE(testsupport::waitUntil([&] { return ticked; }));
    controller->btnRotation();
    for (int i = 0; i < 5; ++i)
        clock.advance(ExportSharing::CopyPollSeconds);
    EXPECT_TRUE(sharing->isPreparingCopy()) << "the render waits for the engine";
    EXPECT_FALSE(QFileInfo::exists(mailRecord));
    engine.unlock();

    finishCopies();
    ASSERT_TRUE(testsupport::waitUntil([&] { return mail->running() == 0 && QFileInfo::exists(mailRecord); }));
    const QImage copy = platform::readImageFile(mailAttachment()).image.convertToFormat(QImage::Format_RGB32);
    const QImage expected =
        controller->getDarkImage(2, testsupport::cornerImage(300, 200)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copy, expected) << "the picture as it was when the mail was asked for";
    EXPECT_TRUE(presenters.alerts().empty());
}

// Copies are written one after another, each at the size it was asked for; one whose copy fails does
// not stop the next.
TEST_F(ExportSharingTest, ARequestWhileACopyIsWrittenWaitsForIt)
{
    std::vector<QSize> sent;
    auto send = [&] { sent.push_back(QImageReader(flk->flkimgstr()).size()); };
    controller->setNeffectselectedindex(2);
    holdEngine();
    sharing->getTempImage(send);
    chooseMailSize("150");
    sharing->getTempImage(send);
    engine.unlock();
    finishCopies();
    EXPECT_EQ(sent, (std::vector<QSize>{{300, 200}, {150, 100}}));

    // The first copy finds a file in its folder's place, which is gone by the time the user has read why.
    sent.clear();
    platform::TempImageFolder::remove();
    testsupport::writeFile(platform::TempImageFolder::path(), "in the folder's place");
    presenters.scriptAlert(platform::AlertDefault, [] { QFile::remove(platform::TempImageFolder::path()); });
    sharing->getTempImage(send);
    chooseMailSize("60");
    sharing->getTempImage(send);
    finishCopies();
    ASSERT_EQ(presenters.alerts().size(), 1u);
    EXPECT_EQ(presenters.alerts()[0].message, "The picture could not be prepared for sending.");
    EXPECT_EQ(sent, std::vector<QSize>{QSize(60, 40)});

    // A copy still being written when the sharing side goes is waited for and dropped.
    sharing->getTempImage(send);
    ewc->sharing = nullptr;
    sharing.reset();
    EXPECT_EQ(sent.size(), 1u);
}

} // namespace

namespace {

class ExportSharingRaceTest : public ExportSharingTest {};

// Every mail and upload has a copy of its own: an upload that ends after a mail was prepared removes
// its own copy only, and the mail's attachment stays for the mail program.
TEST_F(ExportSharingRaceTest, AnUploadEndingAfterAMailLeavesTheMailsAttachment)
{
    chooseFormat(imageformat::jpeg);
    choose(ewc->btnemail);
    finishCopies();
    ASSERT_TRUE(testsupport::waitUntil([&] { return mail->running() == 0 && QFileInfo::exists(mailRecord); }));
    const QString attachment = mailAttachment();
    ASSERT_TRUE(QFileInfo::exists(attachment));

    logInToSocialNetwork();
    presenters.scriptAlert(platform::AlertAlternate);
    ewc->upload();
    finishCopies();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !presenters.alerts().empty(); }));
    EXPECT_EQ(social.uploads, 1);
    EXPECT_NE(fb->fbimgstr(), attachment);
    EXPECT_FALSE(QFileInfo::exists(fb->fbimgstr())) << "the upload removed its own copy";
    EXPECT_EQ(QImageReader(attachment).size(), QSize(300, 200)) << "and left the mail's";
}

// Another start of the program (a second window, or one started to hand an address over) cleans the
// scratch folder up: it removes what ended runs left and nothing this running one has handed out.
TEST_F(ExportSharingRaceTest, ASecondStartLeavesTheCopiesOfARunningOne)
{
    choose(ewc->btnemail);
    finishCopies();
    ASSERT_TRUE(testsupport::waitUntil([&] { return mail->running() == 0 && QFileInfo::exists(mailRecord); }));
    const QString attachment = mailAttachment();

    // What a run that has ended left: its folder with a copy, and its lock file that nobody holds.
    const QString ended = platform::TempImageFolder::path() + "/run-Ended1";
    ASSERT_TRUE(QDir().mkpath(ended + "/copy-abcdef"));
    testsupport::writeFile(ended + "/copy-abcdef/Untitled.jpg", "an old copy");
    testsupport::writeFile(ended + ".lock", "");

    // The other start is another process.
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        platform::TempImageFolder::removeUnowned();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_EQ(QImageReader(attachment).size(), QSize(300, 200)) << "the mail's attachment is there";
    EXPECT_FALSE(QFileInfo::exists(ended));
    EXPECT_FALSE(QFileInfo::exists(ended + ".lock"));

    // This run goes on writing copies.
    QSize size;
    EXPECT_TRUE(writeUploadCopy([&](const QString& path) { size = QImageReader(path).size(); }));
    EXPECT_EQ(size, QSize(300, 200));
    EXPECT_TRUE(presenters.alerts().empty());
}

// Quitting waits for a mail whose copy is being rendered and for an upload under way, as it waits for
// a save: the mail program gets its attachment, the server the whole file, the user the answer.
TEST_F(ExportSharingRaceTest, QuittingWaitsForTheMailsCopyAndForAnUpload)
{
    controller->setNeffectselectedindex(2);
    holdEngine();
    choose(ewc->btnemail);
    EXPECT_TRUE(ewc->isBusy());
    bool quit = false;
    bool mailed = false;
    ewc->afterBusy([&] {
        quit = true;
        mailed = mail->running() > 0 || QFileInfo::exists(mailRecord);
    });
    for (int i = 0; i < 5; ++i)
        clock.advance(ExportSharing::CopyPollSeconds);
    EXPECT_FALSE(quit) << "the copy is still being rendered";
    engine.unlock();
    finishCopies();
    EXPECT_TRUE(quit);
    EXPECT_TRUE(mailed) << "the mail program was started before the program quits";

    // The network answers late: the upload is under way for a while.
    logInToSocialNetwork();
    social.server.handle("/me/photos", [](const testsupport::HttpRequest&) {
        testsupport::HttpAnswer answer;
        answer.contentType = "application/json";
        answer.body = R"({"id":"42"})";
        answer.delayMs = 300;
        return answer;
    });
    presenters.scriptAlert(platform::AlertAlternate);
    ewc->upload();
    finishCopies();
    ASSERT_TRUE(ewc->isBusy()) << "the upload is under way";
    bool quitAfterUpload = false;
    bool told = false;
    ewc->afterBusy([&] {
        quitAfterUpload = true;
        told = !presenters.alerts().empty();
    });
    EXPECT_FALSE(quitAfterUpload);
    ASSERT_TRUE(testsupport::waitUntil([&] { return quitAfterUpload; }));
    EXPECT_TRUE(told) << "the user saw how the upload ended";
    const std::vector<testsupport::HttpRequest> requests = social.server.requestsTo("/me/photos");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(QImage::fromData(requests[0].part("file")->body).size(), QSize(300, 200)) << "the whole file";
    EXPECT_FALSE(ewc->isBusy());
}

} // namespace
