/*
 * Checks how SharingSettings reads an INI file: each value is judged on its own, and a bad one is
 * reported by its key name. It also checks how base addresses and paths are joined and where the
 * default file lives. With the fixture, it confirms that both logins stop at a "not set up" alert
 * when the settings are unusable, and that no request or page load happens in that case.
 */
#include "ShareFixture.h"

#include "sharing/SharingSettings.h"

using sharetest::ShareFixture;

TEST(SharingSettings, ValidatesEveryValue)
{
    // Each row overrides one key of an otherwise valid file. A good row must leave the side's
    // problem empty, and a bad row must be reported as exactly that key.
    struct Row {
        QString key;
        QString value;
        bool good;
    } rows[] = {
        {SharingSettings::ApiKeyKey, "9a6911e5e161a2824c6f147fd2022a17", true},
        {SharingSettings::ApiKeyKey, "9A2304D3848A5ECD1FCD3096F0DB8123", false},
        {SharingSettings::ApiKeyKey, "9a312da1c2a8325b18827d484f1838c", false},
        {SharingSettings::ApiKeyKey, "", false},
        {SharingSettings::SecretKey, "00ac43868c7b1c87", true},
        {SharingSettings::SecretKey, "005672mwv4129n2x", false},
        {SharingSettings::ServiceAddressKey, "https://photos.example", true},
        {SharingSettings::ServiceAddressKey, "http://photos.example", false},
        {SharingSettings::ServiceAddressKey, "http://127.0.0.1:8080", true},
        {SharingSettings::ServiceAddressKey, "http://[::1]:8080", true},
        {SharingSettings::ServiceAddressKey, "http://localhost", true},
        {SharingSettings::ServiceAddressKey, "ftp://photos.example", false},
        {SharingSettings::ServiceAddressKey, "https://user:pw@photos.example", false},
        {SharingSettings::ServiceAddressKey, "photos.example", false},
        {SharingSettings::SiteAddressKey, "https://photos.example/x?y=1", false},
        {SharingSettings::AppIdKey, "1234567", true},
        {SharingSettings::AppIdKey, "12a4", false},
        {SharingSettings::AppIdKey, "-12", false},
        {SharingSettings::ApiAddressKey, "https://graph.example", true},
        {SharingSettings::WebAddressKey, "javascript:alert(1)", false},
    };
    QTemporaryDir dir;
    for (const Row& row : rows) {
        const QString path = dir.path() + "/sharing.conf";
        QFile::remove(path);
        {
            QSettings file(path, QSettings::IniFormat);
            file.setValue(SharingSettings::ApiKeyKey, "9a6911e5e161a2824c6f147fd2022a17");
            file.setValue(SharingSettings::SecretKey, "00ac43868c7b1c87");
            file.setValue(SharingSettings::ServiceAddressKey, "https://photos.example");
            file.setValue(SharingSettings::SiteAddressKey, "https://photos.example");
            // An app id of "1" is valid, so only the row's override can make the social side fail.
            file.setValue(SharingSettings::AppIdKey, "1");
            file.setValue(SharingSettings::ApiAddressKey, "https://graph.example");
            file.setValue(SharingSettings::WebAddressKey, "https://social.example");
            file.setValue(row.key, row.value);
        }
        const SharingSettings settings = SharingSettings::read(path);
        // Keys starting with "photo/" are judged by photoProblem and all others by socialProblem;
        // the rows rely on that split.
        const QString problem = row.key.startsWith("photo/") ? settings.photoProblem() : settings.socialProblem();
        EXPECT_EQ(problem, row.good ? QString() : row.key) << row.key.toStdString() << " = " << row.value.toStdString();
    }
    // A file that does not exist reads as empty settings, and the photo side then names the API
    // key as its problem.
    EXPECT_EQ(SharingSettings::read(dir.path() + "/missing.conf").photoProblem(), SharingSettings::ApiKeyKey);
}

TEST(SharingSettings, JoinsPathsOnceAndLivesInTheConfigurationFolder)
{
    // The base's trailing slash and the path's leading slash collapse into one: "/base/" plus
    // "/services/rest/" gives "/base/services/rest/".
    EXPECT_EQ(SharingSettings::join(QUrl("https://a.example/base/"), "/services/rest/").toString(),
              "https://a.example/base/services/rest/");
    EXPECT_EQ(SharingSettings::join(QUrl("https://a.example"), "/me/photos").toString(), "https://a.example/me/photos");
    EXPECT_TRUE(SharingSettings::defaultPath().endsWith("/tavrin/sharing.conf"));
    // The default path must lie under XDG_CONFIG_HOME, so the test environment is expected to set
    // that variable.
    EXPECT_TRUE(SharingSettings::defaultPath().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
}

// Without usable settings both logins stop at the alert, which names the setting and not its value.
TEST_F(ShareFixture, BadSettingsSendNothing)
{
    const QString badSecret = QStringLiteral("SECRETVALUE12345");
    // Breaks one key per service: the photo secret gets a value the validator rejects, and the app
    // id is removed through writeSettings' empty-value rule.
    writeSettings({{SharingSettings::SecretKey, badSecret}, {SharingSettings::AppIdKey, QStringLiteral("")}});
    // One scripted answer per expected alert, because the fixture's presenters fail the test on
    // any unscripted alert.
    presenters.scriptAlert(1);
    presenters.scriptAlert(1);
    flk->oldStyleAuthentication();
    fb->loginFB();
    ASSERT_EQ(presenters.alerts().size(), 2u);
    EXPECT_EQ(presenters.alerts()[0].message, "Sharing is not set up");
    EXPECT_TRUE(presenters.alerts()[0].informativeText.contains(SharingSettings::SecretKey));
    EXPECT_FALSE(presenters.alerts()[0].informativeText.contains(badSecret));
    EXPECT_TRUE(presenters.alerts()[1].informativeText.contains(SharingSettings::AppIdKey));
    // The condition never holds, so this only waits out the limit, giving a stray request time to
    // reach the fake server before the checks below.
    testsupport::waitUntil([] { return false; }, 100);
    EXPECT_TRUE(photo.server.requests().empty());
    EXPECT_TRUE(flkWeb->loads.empty());
    EXPECT_TRUE(fbWeb->loads.empty());
}
