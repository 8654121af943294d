/*
 * Drives both sharing flows, from login through upload to the handed-over callback addresses,
 * under one log capture. It then gathers the captured lines and the text of every file under the
 * program's log folder and requires that none contains a key, the frob, either token or a request
 * signature.
 */
#include "ShareFixture.h"

#include "platform/services/ProgramPaths.h"
#include "sharing/ShareAddressRouter.h"

#include <QDirIterator>

using sharetest::ShareFixture;
using testsupport::waitUntil;

// Both flows from login to upload, the hand-over of callbacks included, leave no secret in the system
// log or the program's log folder.
TEST_F(ShareFixture, NoSecretReachesALog)
{
    testsupport::LogCapture log;
    logInToPhotoSharing();
    flk->setFlkimgstr(picture());
    presenters.scriptAlert(platform::AlertAlternate);
    flk->flkUpload();
    // The alert appears once the photo upload has answered, so waiting for it keeps the photo
    // flow's output ahead of the social login.
    ASSERT_TRUE(waitUntil([&] { return !presenters.alerts().empty(); }));
    logInToSocialNetwork();
    fb->setFbimgstr(picture());
    presenters.scriptAlert(platform::AlertAlternate);
    fb->fbUpload();
    ASSERT_TRUE(waitUntil([&] { return presenters.alerts().size() == 2; }));
    routeShareAddress(QUrl("share-image://callback?oauth_token=" + photo.token + "&oauth_verifier=" + photo.frob), *flk,
                      *fb);
    routeShareAddress(QUrl("share-image://callback/social#access_token=" + social.token + "&state=x"), *flk, *fb);
    // Exactly two lines are expected for the whole run, so the scan below checks real output and
    // not an empty capture.
    EXPECT_EQ(log.lines().size(), 2);

    // The signature on the first login page load is counted as a secret too, because it is
    // computed from the shared secret.
    const QString signature = QUrlQuery(flkWeb->loads.at(0)).queryItemValue("api_sig");
    const QStringList secrets{sharetest::ApiKey, sharetest::Secret, photo.frob, photo.token, social.token, signature};
    QString everything = log.lines().join('\n');
    QDirIterator files(platform::logFolderPath(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            everything += QString::fromUtf8(file.readAll());
    }
    for (const QString& secret : secrets)
        EXPECT_FALSE(everything.contains(secret)) << secret.toStdString();
}
