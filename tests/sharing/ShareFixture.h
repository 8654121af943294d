#pragma once

#include "FakePhotoService.h"
#include "FakeSocialNetwork.h"
#include "support/FakeWebArea.h"
#include "support/TestSupport.h"
#include "support/WaitUntil.h"

#include "platform/services/Clock.h"
#include "platform/services/FakePresenters.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/Services.h"
#include "platform/services/UserDefaults.h"
#include "sharing/flickr.h"
#include "sharing/sharefacebook.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace sharetest {

// The keys the signature vectors were computed with.
inline const QString ApiKey = QStringLiteral("9a0554259914a86fb9e7eb014e4e5d52");
inline const QString Secret = QStringLiteral("000005fab4534d05");

// A desktop that records the addresses it is asked to open.
class RecordingWorkspace : public platform::Workspace {
public:
    bool openURL(const QUrl& url) override
    {
        opened.push_back(url);
        return answer;
    }
    bool openFile(const QString&) override { return false; }
    std::vector<QUrl> opened;
    bool answer = true;
};

// Both upload objects over fake web areas, their settings pointing at both fake services on 127.0.0.1,
// the sheet's web area a flag, the clock manual and every alert scripted.
class ShareFixture : public ::testing::Test {
protected:
    ShareFixture()
        : presenters([](const QString& what) { ADD_FAILURE() << "unscripted " << what.toStdString(); }),
          services(platform::UserDefaults::standard(), platform::NotificationCenter::defaultCenter(), clock, presenters,
                   workspace)
    {}

    void SetUp() override
    {
        ASSERT_TRUE(photo.start());
        ASSERT_TRUE(social.start());
        settingsPath = dir.path() + QStringLiteral("/sharing.conf");
        writeSettings({});
        auto flkArea = std::make_unique<testsupport::FakeWebArea>();
        flkWeb = flkArea.get();
        flk = std::make_unique<flickr>(services, std::move(flkArea), settingsPath);
        auto fbArea = std::make_unique<testsupport::FakeWebArea>();
        fbWeb = fbArea.get();
        fb = std::make_unique<sharefacebook>(services, std::move(fbArea), settingsPath);
        SheetHooks hooks{[this] { return webAreaHidden; }, [this] { webAreaHidden = false; },
                         [this] { webAreaHidden = true; }, [this](const QString&) { ++uploadsEnded; }};
        flk->setEpwc(hooks);
        fb->setEpwc(hooks);
        flk->setTransferTimeout(200);
        fb->setTransferTimeout(200);
    }

    // The settings file: good values for both services, with `changes` on top (an empty value removes).
    void writeSettings(const std::map<QString, QString>& changes)
    {
        std::map<QString, QString> values{{SharingSettings::ApiKeyKey, ApiKey},
                                          {SharingSettings::SecretKey, Secret},
                                          {SharingSettings::ServiceAddressKey, photo.address().toString()},
                                          {SharingSettings::SiteAddressKey, photo.address().toString()},
                                          {SharingSettings::AppIdKey, QStringLiteral("1234567")},
                                          {SharingSettings::ApiAddressKey, social.address().toString()},
                                          {SharingSettings::WebAddressKey, social.address().toString()}};
        for (const auto& [key, value] : changes)
            values[key] = value;
        QFile::remove(settingsPath);
        QSettings file(settingsPath, QSettings::IniFormat);
        for (const auto& [key, value] : values)
            if (!value.isEmpty())
                file.setValue(key, value);
        file.sync();
    }

    // A small PNG picture under the name the copy has, whatever its format.
    QString picture(const char* format = "PNG", int side = 32)
    {
        const QString path = dir.path() + QStringLiteral("/Untitled.jpg");
        testsupport::writeFile(path, testsupport::encoded(testsupport::cornerImage(side, side), format));
        return path;
    }

    // Runs the photo-sharing login to its end: the token is granted at the first poll.
    void logInToPhotoSharing()
    {
        photo.refusals = 0;
        flk->oldStyleAuthentication();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !flkWeb->loads.empty(); }));
        clock.advance(flickr::PollSeconds);
        ASSERT_TRUE(testsupport::waitUntil([&] { return flk->isLoggedIn(); }));
    }

    // Runs the social-network login: the page ends on the redirect with the token and our state.
    void logInToSocialNetwork()
    {
        fb->loginFB();
        ASSERT_EQ(fbWeb->loads.size(), 1u);
        fbWeb->finish(socialRedirect(social.token, stateAsked()));
        ASSERT_TRUE(fb->accesstoken().has_value());
    }

    QString stateAsked() const { return QUrlQuery(fbWeb->loads.back()).queryItemValue(QStringLiteral("state")); }

    QUrl socialRedirect(const QString& token, const QString& state) const
    {
        QUrl back = social.address();
        back.setPath(QStringLiteral("/connect/login_success.html"));
        back.setFragment(QStringLiteral("access_token=%1&expires_in=3600&state=%2").arg(token, state));
        return back;
    }

    QTemporaryDir dir;
    platform::ManualClock clock;
    platform::FakePresenters presenters;
    RecordingWorkspace workspace;
    platform::Services services;
    testsupport::FakePhotoService photo{ApiKey, Secret};
    testsupport::FakeSocialNetwork social;
    QString settingsPath;
    bool webAreaHidden = true;
    int uploadsEnded = 0;
    std::unique_ptr<flickr> flk;
    testsupport::FakeWebArea* flkWeb = nullptr;
    std::unique_ptr<sharefacebook> fb;
    testsupport::FakeWebArea* fbWeb = nullptr;
};

} // namespace sharetest
