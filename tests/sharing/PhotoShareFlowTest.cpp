/*
 * Drives the photo-sharing login and upload end to end against the fixture's local server, fake
 * web areas and scripted alert presenters, with a manual clock firing the poll timer. The login
 * chain fetches a frob, loads the signed authorization page, then polls getToken once per
 * PollSeconds until the service grants the token. The tests count REST requests at each stage to
 * show that entering twice or closing the sheet neither starts nor prolongs the chain. They also
 * check that an upload goes out as a signed multipart POST, followed by an alert and the photo
 * page. Callbacks of the scheme are refused and logged without their token values.
 */
#include "ShareFixture.h"

#include "sharing/PhotoShareClient.h"

#include <QRandomGenerator>

using sharetest::ApiKey;
using sharetest::ShareFixture;
using testsupport::waitUntil;

namespace {

// Polls until the token arrives or `polls` are spent, each poll waiting for its answer.
void pollUntilLoggedIn(flickr& flk, platform::ManualClock& clock, int polls)
{
    // The loop stops early once logged in, so polls is only an upper bound. Each round advances
    // the clock one period to fire the next getToken, then waits for that request to end, so
    // requests never overlap.
    for (int i = 0; i < polls && !flk.isLoggedIn(); ++i) {
        clock.advance(flickr::PollSeconds);
        ASSERT_TRUE(waitUntil([&] { return !flk.isRequestRunning(); }));
    }
}

} // namespace

TEST_F(ShareFixture, LoginShowsTheSignedPageAndPollsUntilGranted)
{
    // The fake service answers the first two getToken polls with a refusal, so the third grants
    // the token. One getFrob plus three getToken gives the four REST requests counted below.
    photo.refusals = 2;
    flk->oldStyleAuthentication();
    ASSERT_TRUE(waitUntil([&] { return !flkWeb->loads.empty(); }));
    const QUrl login = flkWeb->loads[0];
    EXPECT_EQ(login.path(), "/services/auth/");
    const QUrlQuery query(login);
    EXPECT_EQ(query.queryItemValue("api_key"), ApiKey);
    EXPECT_EQ(query.queryItemValue("perms"), "write");
    EXPECT_EQ(query.queryItemValue("frob"), photo.frob);
    // This is the same digest as the frob/perms=write row of the signature test, because the page
    // carries exactly api_key, frob and perms.
    EXPECT_EQ(query.queryItemValue("api_sig"), "5ee5fb1397792067ba9c3e42996c3aab");
    // The page loaded: the sheet's web area gave way to the page.
    EXPECT_TRUE(webAreaHidden);
    EXPECT_FALSE(flkWeb->isHidden());

    // Five polls leave room to spare; the loop ends after the third.
    pollUntilLoggedIn(*flk, clock, 5);
    EXPECT_TRUE(flk->isLoggedIn());
    EXPECT_FALSE(flk->isLoginPending());
    EXPECT_EQ(photo.server.requestsTo("/services/rest/").size(), 4u); // getFrob and three getToken
    EXPECT_EQ(photo.badSignatures, 0);
    EXPECT_TRUE(presenters.alerts().empty());

    // Logged in, the next login only shows the area.
    flk->oldStyleAuthentication();
    // Still four requests, so no new getFrob went out.
    EXPECT_EQ(photo.server.requestsTo("/services/rest/").size(), 4u);
}

TEST_F(ShareFixture, EnteringTwiceRunsOneChainAndClosingStopsIt)
{
    flk->oldStyleAuthentication();
    // The second call lands while getFrob is in flight and the third after the page loaded.
    // Neither loads the page again nor sends another getFrob.
    flk->oldStyleAuthentication();
    ASSERT_TRUE(waitUntil([&] { return !flkWeb->loads.empty(); }));
    flk->oldStyleAuthentication();
    EXPECT_EQ(flkWeb->loads.size(), 1u);
    for (int i = 0; i < 2; ++i) {
        clock.advance(flickr::PollSeconds);
        ASSERT_TRUE(waitUntil([&] { return !flk->isRequestRunning(); }));
    }
    const auto rest = [&] { return photo.server.requestsTo("/services/rest/").size(); };
    EXPECT_EQ(rest(), 3u); // one getFrob, one getToken per poll

    flk->sheetClosed();
    for (int i = 0; i < 3; ++i)
        clock.advance(flickr::PollSeconds);
    // Three poll periods pass and the event loop then spins 100 ms on a condition that never
    // holds. This gives any stray timer or request the chance to show up in the count.
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(rest(), 3u);
    EXPECT_FALSE(flk->isLoggedIn());
    EXPECT_TRUE(presenters.alerts().empty());
}

TEST_F(ShareFixture, UploadSendsTheSignedFormAndShowsThePhotoPage)
{
    logInToPhotoSharing();
    // Several megabytes through a sanitizer build on a busy machine: no time-out is tried here.
    flk->setTransferTimeout(20000);
    // Big enough for the transfer to report progress more than once.
    QByteArray bytes(3 << 20, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(QRandomGenerator::global()->generate());
    const QString path = dir.path() + "/Untitled.jpg";
    testsupport::writeFile(path, testsupport::encoded(testsupport::cornerImage(8, 8), "PNG") + bytes);
    flk->setFlkimgstr(path);
    std::vector<int> values;
    QObject::connect(flk->progressIndicator(), &QProgressBar::valueChanged, [&](int v) { values.push_back(v); });
    // The success alert is answered with its default button. The photo page load is checked at the
    // end.
    presenters.scriptAlert(platform::AlertDefault);
    flk->flkUpload();
    EXPECT_FALSE(flk->progressIndicator()->isHidden());
    ASSERT_TRUE(waitUntil([&] { return !presenters.alerts().empty(); }));

    EXPECT_EQ(presenters.alerts()[0].message, "Upload image");
    EXPECT_EQ(presenters.alerts()[0].informativeText,
              "Image uploaded successfully! Do you want to view the image in Flickr?");
    EXPECT_EQ(presenters.alerts()[0].defaultButton, "Yes");
    EXPECT_EQ(presenters.alerts()[0].alternateButton, "No");
    EXPECT_EQ(photo.uploads, 1);
    EXPECT_EQ(uploadsEnded, 1);
    const testsupport::HttpRequest upload = photo.server.requestsTo("/services/upload/").at(0);
    EXPECT_EQ(upload.method, "POST");
    EXPECT_TRUE(upload.rawQuery.isEmpty()) << "nothing in the address";
    // This is the same digest as the api_key plus auth_token row of the signature test, so only
    // those two arguments are signed.
    EXPECT_EQ(upload.part("api_sig")->body, "9693a4858cdb752ed0e3f5880687e923");
    const testsupport::FormPart* part = upload.part("photo");
    ASSERT_NE(part, nullptr);
    EXPECT_FALSE(part->hasFilename);
    EXPECT_EQ(part->headers.value("content-type"), "image/png");
    EXPECT_EQ(part->body.size(), QFileInfo(path).size());
    // values.end() - 1 leaves out the final reset to zero, which is checked on its own next.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end() - 1)) << "the bar never moves back";
    EXPECT_EQ(values.back(), 0);
    EXPECT_TRUE(flk->progressIndicator()->isHidden());
    ASSERT_FALSE(flkWeb->loads.empty());
    // The edit page is resolved against the fake server's address, so the page opens on the same
    // host.
    EXPECT_EQ(flkWeb->loads.back(), photo.address().resolved(QUrl("/photos/upload/edit/?ids=7001")));
}

TEST_F(ShareFixture, UploadBeforeLoginAsksForIt)
{
    flk->setFlkimgstr(picture());
    fb->setFbimgstr(picture());
    // One scripted answer for each of the two alerts, one per upload call.
    presenters.scriptAlert(1);
    presenters.scriptAlert(1);
    flk->flkUpload();
    fb->fbUpload();
    ASSERT_EQ(presenters.alerts().size(), 2u);
    for (const platform::AlertSpec& alert : presenters.alerts()) {
        EXPECT_EQ(alert.message, "No Auth Token");
        EXPECT_EQ(alert.informativeText, "Please authenticate first");
        EXPECT_EQ(alert.defaultButton, "Dismiss");
    }
    // 50 ms of event loop pass after the alerts, and the two server checks below show that neither
    // call sent a request.
    waitUntil([] { return false; }, 50);
    EXPECT_TRUE(photo.server.requests().empty());
    EXPECT_TRUE(social.server.requests().empty());
}

// Callbacks of the scheme never log anyone in: the login here asks for no request token to answer.
TEST_F(ShareFixture, PhotoSharingCallbacksAreRefused)
{
    testsupport::LogCapture log;
    // A well-formed callback is refused outright. One without a verifier, and one whose token
    // holds an encoded newline, are rejected as invalid. The three log lines checked below follow
    // that order.
    flk->handleIncomingURL(QUrl("share-image://callback?oauth_token=72157-abc&oauth_verifier=5d1b"));
    flk->handleIncomingURL(QUrl("share-image://callback?oauth_token=72157-abc"));
    flk->handleIncomingURL(QUrl("share-image://callback?oauth_token=a%0Ab&oauth_verifier=x"));
    ASSERT_EQ(log.lines().size(), 3);
    EXPECT_TRUE(log.lines()[0].contains("refused"));
    EXPECT_EQ(log.lines()[1], "Invalid callback URL");
    EXPECT_EQ(log.lines()[2], "Invalid callback URL");
    // No log line may carry the token or verifier values.
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains("72157") || line.contains("5d1b"));
    EXPECT_FALSE(flk->isLoggedIn());
    EXPECT_TRUE(photo.server.requests().empty());
}
