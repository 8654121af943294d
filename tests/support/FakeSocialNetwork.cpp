/*
 * Scripts the fake network's pages on its LocalHttpServer: an authorisation page whose Allow link
 * carries the token and state back to the caller, a success page, a home page, and the photo
 * upload, which checks the bearer token before it counts an accepted file.
 */
#include "FakeSocialNetwork.h"

namespace testsupport {

namespace {

HttpAnswer page(const QString& body)
{
    HttpAnswer answer;
    answer.contentType = "text/html; charset=utf-8";
    answer.body = (QStringLiteral("<!DOCTYPE html><html><body>") + body + QStringLiteral("</body></html>")).toUtf8();
    return answer;
}

} // namespace

FakeSocialNetwork::FakeSocialNetwork()
{
    server.handle(QStringLiteral("/oauth/authorize"), [this](const HttpRequest& request) {
        const QString redirect = request.query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded);
        const QString state = request.query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
        const QString back = redirect + QStringLiteral("#access_token=") + token + QStringLiteral("&expires_in=3600") +
                             QStringLiteral("&state=") + QString::fromLatin1(QUrl::toPercentEncoding(state));
        return page(
            QStringLiteral("<h1>Log in to the network?</h1><p><a href=\"%1\">Allow</a></p>").arg(back.toHtmlEscaped()));
    });
    server.handle(QStringLiteral("/connect/login_success.html"),
                  [](const HttpRequest&) { return page(QStringLiteral("<p>Success</p>")); });
    server.handle(QStringLiteral("/"), [](const HttpRequest&) { return page(QStringLiteral("<h1>Home</h1>")); });
    server.handle(QStringLiteral("/me/photos"), [this](const HttpRequest& request) {
        HttpAnswer answer;
        answer.contentType = "application/json";
        const FormPart* file = request.part(QStringLiteral("file"));
        // The token is checked before the file, so a wrong or missing bearer token gets 401 even
        // with a good file part. Only an accepted upload increments uploads and sets
        // lastContentType.
        if (request.headers.value("authorization") != "Bearer " + token.toUtf8()) {
            answer.status = 401;
            answer.body = R"({"error":"bad token"})";
        } else if (!file || file->body.isEmpty()) {
            answer.status = 400;
            answer.body = R"({"error":"no file"})";
        } else {
            ++uploads;
            lastContentType = file->headers.value("content-type");
            answer.body = R"({"id":"42"})";
        }
        return answer;
    });
}

} // namespace testsupport
