/*
 * Tests that every way an upload or a login step can fail ends in the right alert, or in none.
 * Helpers build fake server answers, either an HTTP status with a body or a scripted misbehaviour.
 * serverFaults lists the faults shared by both upload tests, and each test adds its own rows plus
 * a refused connection. The login tests set webAreaHidden and advance the fixture's manual clock
 * through the poll chain. They check that retried refusals and the client's own cancel stay
 * silent, while time-outs and frob failures are told only while the web area shows. The last table
 * feeds page load failures to both fake web areas.
 */
#include "ShareFixture.h"

using sharetest::ShareFixture;
using testsupport::HttpAnswer;
using testsupport::waitUntil;

namespace {

// A 3xx status gets a Location header so the redirect is well formed, yet the client must still
// count it a failure. The default body is a valid upload answer, so only the status makes the row
// fail.
HttpAnswer status(int code, QByteArray body = "<rsp stat=\"ok\"><photoid>1</photoid></rsp>")
{
    HttpAnswer answer;
    answer.status = code;
    answer.body = std::move(body);
    if (code / 100 == 3)
        answer.headers.append(std::pair<QByteArray, QByteArray>("Location", "http://127.0.0.1:1/elsewhere"));
    return answer;
}

// The body stays valid, so only the connection behaviour makes the row fail.
HttpAnswer behaving(HttpAnswer::Behaviour behaviour, QByteArray body = "<rsp stat=\"ok\"><photoid>1</photoid></rsp>")
{
    HttpAnswer answer;
    answer.behaviour = behaviour;
    answer.body = std::move(body);
    return answer;
}

struct Row {
    const char* what;
    HttpAnswer answer;
};

std::vector<Row> serverFaults()
{
    // The last row is a valid answer padded with 1 << 20 spaces, so only its size can make it
    // fail.
    return {
        {"500", status(500)},
        {"302 is not followed", status(302)},
        {"stalled past the time-out", behaving(HttpAnswer::Stall)},
        {"closed at once", behaving(HttpAnswer::CloseAtOnce)},
        {"truncated", behaving(HttpAnswer::Truncate)},
        {"over 1 MiB", status(200, "<rsp stat=\"ok\"><photoid>1</photoid></rsp>" + QByteArray(1 << 20, ' '))},
    };
}

} // namespace

TEST_F(ShareFixture, EveryFailedPhotoUploadIsReported)
{
    logInToPhotoSharing();
    flk->setFlkimgstr(picture());
    std::vector<Row> rows = serverFaults();
    rows.push_back({"stat=fail", status(200, "<rsp stat=\"fail\"><err code=\"2\" msg=\"No photo\"/></rsp>")});
    rows.push_back({"malformed", status(200, "<rsp stat=\"ok\"><photoid>1</photo></rsp>")});
    rows.push_back({"no photoid", status(200, "<rsp stat=\"ok\"></rsp>")});
    rows.push_back(
        {"photoid with a forbidden character", status(200, "<rsp stat=\"ok\"><photoid>1\r\n2</photoid></rsp>")});
    // Kept last: closing the server would make every later row fail by refusal, hiding what those
    // rows test.
    rows.push_back({"refused", {}});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (QLatin1String(row.what) == QLatin1String("refused"))
            photo.server.close();
        else
            photo.server.answer("/services/upload/", row.answer);
        // Counting from before, and scripting one answer per row, lets each row wait for exactly
        // its own alert.
        const size_t before = presenters.alerts().size();
        presenters.scriptAlert(platform::AlertDefault);
        flk->flkUpload();
        ASSERT_TRUE(waitUntil([&] { return presenters.alerts().size() > before; }));
        EXPECT_EQ(presenters.alerts().back().message, "Error");
        EXPECT_EQ(presenters.alerts().back().informativeText,
                  "Please make sure your internet is connected and try again.");
        EXPECT_TRUE(flk->progressIndicator()->isHidden());
    }
    EXPECT_TRUE(flkWeb->loads.size() == 1u) << "no photo page after a failure";
}

TEST_F(ShareFixture, EveryFailedSocialUploadIsReported)
{
    logInToSocialNetwork();
    fb->setFbimgstr(picture());
    std::vector<Row> rows = serverFaults();
    // A 400 with a JSON body is added only here. The photo upload instead adds its XML answer
    // errors.
    rows.push_back({"400", status(400, "{}")});
    rows.push_back({"refused", {}});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (QLatin1String(row.what) == QLatin1String("refused"))
            social.server.close();
        else
            social.server.answer("/me/photos", row.answer);
        const size_t before = presenters.alerts().size();
        presenters.scriptAlert(platform::AlertDefault);
        fb->fbUpload();
        ASSERT_TRUE(waitUntil([&] { return presenters.alerts().size() > before; }));
        EXPECT_EQ(presenters.alerts().back().message, "Upload image");
        EXPECT_EQ(presenters.alerts().back().informativeText, "upload failed!");
        EXPECT_EQ(presenters.alerts().back().defaultButton, "Dismiss");
    }
    EXPECT_TRUE(workspace.opened.empty());
}

// While the login runs only what the user can act on is told: the retried "not yet" never, our own
// cancel never, other failures while the sheet's web area shows.
TEST_F(ShareFixture, LoginFailuresFollowTheWebArea)
{
    // "Not yet" while the area shows, twice: silent.
    photo.refusals = 2;
    flk->oldStyleAuthentication();
    ASSERT_TRUE(waitUntil([&] { return !flkWeb->loads.empty(); }));
    // With the area counting as shown, the silence checked below comes from the refusal rule, not
    // from a hidden area.
    webAreaHidden = false;
    for (int i = 0; i < 2; ++i) {
        clock.advance(flickr::PollSeconds);
        ASSERT_TRUE(waitUntil([&] { return !flk->isRequestRunning(); }));
    }
    EXPECT_TRUE(presenters.alerts().empty());

    // A time-out is no cancel of ours: told, and the poll goes on.
    photo.server.answer("/services/rest/", behaving(HttpAnswer::Stall));
    presenters.scriptAlert(platform::AlertDefault);
    clock.advance(flickr::PollSeconds);
    ASSERT_TRUE(waitUntil([&] { return !presenters.alerts().empty(); }));
    EXPECT_EQ(presenters.alerts()[0].message, "Error");
    EXPECT_TRUE(flk->isLoginPending());

    // Our own cancel, the sheet closing on a request in flight: silent, and the chain ends.
    clock.advance(flickr::PollSeconds);
    ASSERT_TRUE(flk->isRequestRunning());
    flk->sheetClosed();
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(presenters.alerts().size(), 1u);
    EXPECT_FALSE(flk->isLoginPending());
}

TEST_F(ShareFixture, AFailedFrobIsToldOnlyWhileTheAreaShows)
{
    // The frob request answers 500 both times. First, with the area hidden, nothing is told. Then,
    // with it shown, there is one alert, the progress is hidden again and no page load is tried.
    photo.server.answer("/services/rest/", status(500));
    webAreaHidden = true;
    flk->oldStyleAuthentication();
    ASSERT_TRUE(waitUntil([&] { return !flk->isRequestRunning(); }));
    EXPECT_TRUE(presenters.alerts().empty());

    webAreaHidden = false;
    presenters.scriptAlert(platform::AlertDefault);
    flk->oldStyleAuthentication();
    ASSERT_TRUE(waitUntil([&] { return !presenters.alerts().empty(); }));
    EXPECT_EQ(presenters.alerts()[0].informativeText, "Please make sure your internet is connected and try again.");
    EXPECT_TRUE(flk->progress()->isHidden());
    EXPECT_TRUE(flkWeb->loads.empty());
}

TEST_F(ShareFixture, PageFailuresFollowTheirRules)
{
    struct PageRow {
        int code;
        bool before;
        bool areaHidden;
        const char* alert;
    } rows[] = {
        {platform::WebArea::Cancelled, true, false, nullptr},
        {-1004, true, true, nullptr},
        {-1004, true, false, "Error"},
        {-1005, false, false, "The page could not be loaded."},
    };
    // Each row runs on both web areas. The row's before flag is passed to fail as its second
    // argument.
    for (const PageRow& row : rows) {
        for (testsupport::FakeWebArea* area : {flkWeb, fbWeb}) {
            webAreaHidden = row.areaHidden;
            const size_t before = presenters.alerts().size();
            if (row.alert)
                presenters.scriptAlert(platform::AlertDefault);
            area->fail(row.code, row.before);
            // The count rises by one only for rows naming an alert, so a silent row fails if any
            // alert appears.
            ASSERT_EQ(presenters.alerts().size(), before + (row.alert ? 1 : 0)) << row.code;
            if (row.alert) {
                EXPECT_EQ(presenters.alerts().back().message, row.alert);
            }
        }
    }
}
