/*
 * Exercises the social-network sharing object. It covers the authorize page it loads, which
 * redirect addresses it accepts as carrying the token, how it reads a parameter from an address,
 * which cookies it treats as the network's, and what logout clears. Fixture tests run against the
 * fake network's address. The plain tests build the object themselves, or call its static helpers
 * directly.
 */
#include "ShareFixture.h"

#include <QRegularExpression>

using sharetest::ShareFixture;
using testsupport::waitUntil;

TEST_F(ShareFixture, SocialLoginAsksWithOurStateAndUploadsWithTheToken)
{
    fb->loginFB();
    ASSERT_EQ(fbWeb->loads.size(), 1u);
    const QUrl page = fbWeb->loads[0];
    // The authorize request must carry the app id from the settings and a redirect to the fixed
    // success page on the configured web address. It must also name the scope, the user_agent flow
    // and a popup display, and carry a state of 32 lowercase hex digits.
    EXPECT_EQ(page.path(), "/oauth/authorize");
    const QUrlQuery query(page);
    EXPECT_EQ(query.queryItemValue("client_id"), "1234567");
    EXPECT_EQ(query.queryItemValue("redirect_uri", QUrl::FullyDecoded),
              social.address().toString() + "/connect/login_success.html");
    EXPECT_EQ(query.queryItemValue("scope", QUrl::FullyDecoded), "read_stream,publish_stream");
    EXPECT_EQ(query.queryItemValue("type"), "user_agent");
    EXPECT_EQ(query.queryItemValue("display"), "popup");
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(stateAsked()).hasMatch());
    // The login counts as pending from loading the page until its redirect arrives.
    EXPECT_TRUE(fb->isLoginPending());

    fbWeb->finish(socialRedirect(social.token, stateAsked()));
    EXPECT_EQ(fb->accesstoken(), social.token);
    EXPECT_FALSE(fb->isLoginPending());

    // The file holds PNG data under a .jpg name. The upload must keep the name but take its
    // content type from the data, which is image/png here.
    fb->setFbimgstr(picture("PNG"));
    // With the default button as the answer to the success alert, the network's address is opened
    // in the workspace, as checked below.
    presenters.scriptAlert(platform::AlertDefault);
    fb->fbUpload();
    ASSERT_TRUE(waitUntil([&] { return !presenters.alerts().empty(); }));
    EXPECT_EQ(presenters.alerts()[0].informativeText, "Image uploaded successfully! Do you want to go to facebook?");
    EXPECT_EQ(social.uploads, 1);
    EXPECT_EQ(social.lastContentType, "image/png");
    const testsupport::HttpRequest upload = social.server.requestsTo("/me/photos").at(0);
    // The token has to travel in the form body, not in the query string of /me/photos.
    EXPECT_TRUE(upload.rawQuery.isEmpty()) << "the token stays out of the address";
    EXPECT_EQ(upload.part("file")->filename, "Untitled.jpg");
    ASSERT_EQ(workspace.opened.size(), 1u);
    EXPECT_EQ(workspace.opened[0], social.address());
    // When the upload ends, the progress indicator is hidden and reset to zero.
    EXPECT_TRUE(fb->progressIndicator()->isHidden());
    EXPECT_EQ(fb->progressIndicator()->value(), 0);
}

TEST_F(ShareFixture, TheTokenComesOnlyFromOurLoginsRedirect)
{
    const QString token = social.token;
    struct Row {
        const char* what;
        std::function<QUrl(const QString& state)> address;
        bool accepted;
    };
    // Each row builds an answer from the state the current login asked for. Only the success page
    // on the configured host and port, with the matching state, is accepted, whether it arrives in
    // the fragment or in the query.
    const std::vector<Row> rows{
        {"ours", [&](const QString& s) { return socialRedirect(token, s); }, true},
        {"in the query",
         [&](const QString& s) {
             QUrl u = socialRedirect(token, s);
             u.setFragment({});
             u.setQuery("access_token=" + token + "&state=" + s);
             return u;
         },
         true},
        {"wrong state", [&](const QString&) { return socialRedirect(token, QString(32, 'a')); }, false},
        {"no state",
         [&](const QString&) {
             QUrl u = socialRedirect(token, {});
             u.setFragment("access_token=" + token);
             return u;
         },
         false},
        {"other host",
         [&](const QString& s) {
             QUrl u = socialRedirect(token, s);
             u.setHost("localhost");
             return u;
         },
         false},
        {"other port",
         [&](const QString& s) {
             QUrl u = socialRedirect(token, s);
             u.setPort(1);
             return u;
         },
         false},
        {"other path",
         [&](const QString& s) {
             QUrl u = socialRedirect(token, s);
             u.setPath("/connect/elsewhere.html");
             return u;
         },
         false},
        {"forbidden character", [&](const QString& s) { return socialRedirect("abc%0D%0Adef", s); }, false},
        {"too long", [&](const QString& s) { return socialRedirect(QString(4097, 'x'), s); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Logging out first clears any token and pending login, so each row starts from a fresh
        // login with its own state.
        fb->fbLogout();
        fb->loginFB();
        const QString state = stateAsked();
        fbWeb->finish(row.address(state));
        EXPECT_EQ(fb->accesstoken().has_value(), row.accepted);
        if (!row.accepted)
            continue;
        // A second use of the same answer finds no login under way; a later page clears the token.
        fbWeb->finish(row.address(state));
        EXPECT_FALSE(fb->accesstoken().has_value());
    }
    // Without a login under way even a well-formed answer is refused.
    fb->fbLogout();
    fbWeb->finish(socialRedirect(token, QString(32, 'a')));
    EXPECT_FALSE(fb->accesstoken().has_value());
}

// In the browser the token comes back through the scheme's address; whatever else arrives is dropped.
TEST(SocialNetworkBrowser, TakesTheTokenFromTheHandedOverAddress)
{
    QTemporaryDir dir;
    platform::ManualClock clock;
    platform::FakePresenters presenters;
    sharetest::RecordingWorkspace workspace;
    platform::Services services(platform::UserDefaults::standard(), platform::NotificationCenter::defaultCenter(),
                                clock, presenters, workspace);
    const QString path = dir.path() + "/sharing.conf";
    {
        QSettings file(path, QSettings::IniFormat);
        file.setValue(SharingSettings::AppIdKey, "1");
        file.setValue(SharingSettings::ApiAddressKey, "https://graph.example");
        file.setValue(SharingSettings::WebAddressKey, "https://social.example");
    }
    // With an area built from false, the login asks for sharefacebook::BrowserRedirect as its
    // redirect instead of the success page, as the next check shows.
    auto area = std::make_unique<testsupport::FakeWebArea>(false);
    testsupport::FakeWebArea* web = area.get();
    sharefacebook fb(services, std::move(area), path);
    fb.loginFB();
    const QUrlQuery query(web->loads.at(0));
    EXPECT_EQ(query.queryItemValue("redirect_uri", QUrl::FullyDecoded), sharefacebook::BrowserRedirect);
    const QString state = query.queryItemValue("state");
    // The capture starts after the login, so only the handling of incoming addresses is counted.
    // The refused address must log one line that does not contain its token.
    testsupport::LogCapture log;
    // A state of 32 'b' characters differs from the one asked for, so this token is dropped.
    fb.handleIncomingURL(QUrl("share-image://callback/social#access_token=tok-1&state=" + QString(32, 'b')));
    EXPECT_FALSE(fb.accesstoken().has_value());
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_FALSE(log.lines().join(' ').contains("tok-1"));
    fb.handleIncomingURL(QUrl("share-image://callback/social#access_token=tok-1&state=" + state));
    EXPECT_EQ(fb.accesstoken(), "tok-1");
}

TEST(SocialNetwork, ExtractParameterFollowsTheAddressText)
{
    struct Row {
        const char* url;
        std::optional<QString> value;
    } rows[] = {
        {"https://s.example/ok#access_token=abc&expires_in=1", "abc"}, {"https://s.example/ok#ACCESS_TOKEN=abc", "abc"},
        {"https://s.example/ok#expires_in=1&access_token=xyz", "xyz"}, {"https://s.example/ok#access_token=", ""},
        {"https://s.example/ok#expires_in=1", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(sharefacebook::extractParameter("access_token=", row.url), row.value) << row.url;
}

TEST(SocialNetwork, CookiesOfEitherHostBelongToTheNetwork)
{
    const QUrl api("https://graph.social.example");
    const QUrl web("https://www.social.example");
    struct Row {
        const char* domain;
        bool network;
    } rows[] = {
        {"graph.social.example", true}, {".social.example", true},
        {"social.example", true},       {"www.social.example", true},
        {".WWW.Social.Example", true},  {"other.example", false},
        {"evilsocial.example", false},  {"example", true},
        {"m.social.example", false},    {"", false},
    };
    // In this table a cookie counts as the network's when its domain is one of the two hosts,
    // written with a leading dot or in any case, or a domain both hosts end in, such as
    // "social.example" or "example". A sibling like "m.social.example" or a name that only ends in
    // the same letters does not count.
    for (const Row& row : rows) {
        QNetworkCookie cookie("c", "v");
        cookie.setDomain(row.domain);
        EXPECT_EQ(sharefacebook::isNetworkCookie(cookie, api, web), row.network) << row.domain;
    }
    QNetworkCookie byAddress("c", "v");
    byAddress.setDomain("127.0.0.1");
    EXPECT_TRUE(sharefacebook::isNetworkCookie(byAddress, QUrl("http://127.0.0.1:9"), web));
    byAddress.setDomain("0.0.1");
    EXPECT_FALSE(sharefacebook::isNetworkCookie(byAddress, QUrl("http://127.0.0.1:9"), web));
}

TEST_F(ShareFixture, LogoutDropsTheTokenAndTheNetworksCookies)
{
    logInToSocialNetwork();
    QNetworkCookie mine("session", "1");
    mine.setDomain("127.0.0.1");
    QNetworkCookie other("session", "2");
    other.setDomain(".elsewhere.example");
    // One cookie is for the fake network's address and one is foreign; logout must delete only the
    // first.
    fbWeb->cookies = {mine, other};
    fb->fbLogout();
    EXPECT_FALSE(fb->accesstoken().has_value());
    ASSERT_EQ(fbWeb->cookies.size(), 1u);
    EXPECT_EQ(fbWeb->cookies[0].domain(), ".elsewhere.example");
    // The next login asks again.
    fb->loginFB();
    // The second load shows that logout also dropped the finished login, so loginFB shows the
    // authorize page again.
    EXPECT_EQ(fbWeb->loads.size(), 2u);
    EXPECT_EQ(fbWeb->loads.back().path(), "/oauth/authorize");
}
