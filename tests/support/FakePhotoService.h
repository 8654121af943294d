#pragma once

#include "LocalHttpServer.h"

namespace testsupport {

// The photo-sharing service as the tests and the share stub play it, on a LocalHttpServer: getFrob,
// getToken (answered "108" until access is granted), the signed upload, the login page with an "Allow"
// button and the page of an uploaded picture. Every call's signature is checked with our own code.
class FakePhotoService {
public:
    FakePhotoService(QString apiKey, QString secret);

    bool start() { return server.start(); }
    QUrl address() const { return server.url(); }

    // The signature of `pairs` (name, value) under `secret`, computed here independently of the program.
    static QString signatureOf(const QString& secret, QList<std::pair<QString, QString>> pairs);

    LocalHttpServer server;
    QString apiKey;
    QString secret;
    QString frob = QStringLiteral("1a2b3c4d5e6f-1234");
    QString token = QStringLiteral("45-76598454353455");
    QString photoid = QStringLiteral("7001");
    // getToken answers "108" this many times before access counts as granted; -1 waits for "Allow".
    int refusals = -1;
    bool granted = false;
    int badSignatures = 0;
    int uploads = 0;

private:
    HttpAnswer rest(const HttpRequest& request);
    HttpAnswer upload(const HttpRequest& request);
    HttpAnswer loginPage(const HttpRequest& request) const;
};

} // namespace testsupport
