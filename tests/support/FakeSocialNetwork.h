#pragma once

#include "LocalHttpServer.h"

namespace testsupport {

// The social network as the tests and the share stub play it: the authorisation page with an "Allow"
// link back to the redirect address (token and state in the fragment), the login-success page and the
// photo upload, which wants the bearer token and a "file" part.
class FakeSocialNetwork {
public:
    FakeSocialNetwork();

    bool start() { return server.start(); }
    QUrl address() const { return server.url(); }

    LocalHttpServer server;
    QString token = QStringLiteral("EAAB.social-token_42");
    int uploads = 0;
    QByteArray lastContentType;
};

} // namespace testsupport
