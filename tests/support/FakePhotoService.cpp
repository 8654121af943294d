/*
 * Fakes a photo service on the test HTTP server. A REST endpoint checks each request's signature
 * and hands out a frob and then a token. An upload endpoint checks signature, token and photo, and
 * HTML pages show login, allow and edit screens. The granted flag ties them together: the allow
 * page sets it, or getToken sets it once refusals reaches zero, and getToken returns the token
 * only when it is set. The badSignatures and uploads counters let tests see what arrived.
 */
#include "FakePhotoService.h"

#include <QCryptographicHash>
#include <algorithm>

namespace testsupport {

namespace {

HttpAnswer xml(const QString& inner, bool ok = true)
{
    HttpAnswer answer;
    // Every REST reply is an rsp envelope whose stat is "ok" or "fail", with the inner XML placed
    // inside it unchanged.
    answer.body = (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<rsp stat=\"%1\">%2</rsp>\n")
                       .arg(ok ? QStringLiteral("ok") : QStringLiteral("fail"), inner))
                      .toUtf8();
    return answer;
}

HttpAnswer failure(int code, const QString& message)
{
    // Errors are fail envelopes holding one err element with the numeric code and the message.
    return xml(QStringLiteral("<err code=\"%1\" msg=\"%2\" />").arg(code).arg(message), false);
}

HttpAnswer html(const QString& body)
{
    HttpAnswer answer;
    answer.contentType = "text/html; charset=utf-8";
    answer.body = (QStringLiteral("<!DOCTYPE html><html><body>") + body + QStringLiteral("</body></html>")).toUtf8();
    return answer;
}

} // namespace

FakePhotoService::FakePhotoService(QString key, QString sharedSecret)
    : apiKey(std::move(key)), secret(std::move(sharedSecret))
{
    server.handle(QStringLiteral("/services/rest/"), [this](const HttpRequest& r) { return rest(r); });
    server.handle(QStringLiteral("/services/upload/"), [this](const HttpRequest& r) { return upload(r); });
    server.handle(QStringLiteral("/services/auth/"), [this](const HttpRequest& r) { return loginPage(r); });
    server.handle(QStringLiteral("/services/auth/allow"), [this](const HttpRequest&) {
        granted = true;
        return html(QStringLiteral("<p>Access allowed. Go back to the editor.</p>"));
    });
    server.handle(QStringLiteral("/photos/upload/edit/"), [](const HttpRequest& r) {
        // The edit page echoes the ids query value, HTML-escaped.
        return html(
            QStringLiteral("<h1>Photo %1</h1>").arg(r.query.queryItemValue(QStringLiteral("ids")).toHtmlEscaped()));
    });
}

QString FakePhotoService::signatureOf(const QString& secretText, QList<std::pair<QString, QString>> pairs)
{
    // Pairs are sorted by the UTF-8 bytes of their names. The secret comes first, then each name
    // followed by its value, and the result is MD5 as lowercase hex. For secret "s" with pairs
    // (b,2) and (a,1), the hashed text is "sa1b2".
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& a, const auto& b) { return a.first.toUtf8() < b.first.toUtf8(); });
    QByteArray text = secretText.toUtf8();
    for (const auto& [name, value] : pairs)
        text += name.toUtf8() + value.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

HttpAnswer FakePhotoService::rest(const HttpRequest& request)
{
    QList<std::pair<QString, QString>> pairs;
    // Every decoded query item except api_sig is signed, so a client must sign every parameter it
    // sends, method included.
    for (const auto& [name, value] : request.query.queryItems(QUrl::FullyDecoded))
        if (name != QLatin1String("api_sig"))
            pairs.append({name, value});
    // A wrong api_key fails in the same way as a wrong signature, with code 96 and one more count
    // in badSignatures.
    if (request.query.queryItemValue(QStringLiteral("api_key")) != apiKey ||
        request.query.queryItemValue(QStringLiteral("api_sig"), QUrl::FullyDecoded) != signatureOf(secret, pairs)) {
        ++badSignatures;
        return failure(96, QStringLiteral("Invalid signature"));
    }
    const QString method = request.query.queryItemValue(QStringLiteral("method"));
    if (method == QLatin1String("flickr.auth.getFrob"))
        return xml(QStringLiteral("<frob>%1</frob>").arg(frob));
    if (method == QLatin1String("flickr.auth.getToken")) {
        // Only the frob this service handed out can be traded for a token.
        if (request.query.queryItemValue(QStringLiteral("frob")) != frob)
            return failure(108, QStringLiteral("Invalid frob"));
        // Until access is granted, each call uses up one refusal and fails with 108. With refusals
        // at 2, the first two calls fail and the third grants access and returns the token.
        if (!granted && refusals > 0)
            --refusals;
        else if (!granted && refusals == 0)
            granted = true;
        if (!granted)
            return failure(108, QStringLiteral("Invalid frob"));
        return xml(
            QStringLiteral("<auth><token>%1</token><perms>write</perms><user nsid=\"1@N0\" /></auth>").arg(token));
    }
    return failure(112, QStringLiteral("Method not found"));
}

HttpAnswer FakePhotoService::upload(const HttpRequest& request)
{
    QList<std::pair<QString, QString>> pairs;
    QString signature;
    // Every form part except api_sig and the photo is signed. The part order does not matter,
    // because signatureOf sorts the pairs.
    for (const FormPart& part : request.parts) {
        if (part.name == QLatin1String("api_sig"))
            signature = QString::fromUtf8(part.body);
        else if (part.name != QLatin1String("photo"))
            pairs.append({part.name, QString::fromUtf8(part.body)});
    }
    const FormPart* photo = request.part(QStringLiteral("photo"));
    // The checks run in a fixed order: signature and api_key (96), then auth_token (98), then a
    // non-empty photo (2). Only a request that passes all of them raises uploads.
    if (signature != signatureOf(secret, pairs) || !request.part(QStringLiteral("api_key")) ||
        request.part(QStringLiteral("api_key"))->body != apiKey.toUtf8()) {
        ++badSignatures;
        return failure(96, QStringLiteral("Invalid signature"));
    }
    if (!request.part(QStringLiteral("auth_token")) ||
        request.part(QStringLiteral("auth_token"))->body != token.toUtf8())
        return failure(98, QStringLiteral("Invalid auth token"));
    if (!photo || photo->body.isEmpty())
        return failure(2, QStringLiteral("No photo specified"));
    ++uploads;
    return xml(QStringLiteral("<photoid>%1</photoid>").arg(photoid));
}

HttpAnswer FakePhotoService::loginPage(const HttpRequest& request) const
{
    // The frob from the query is escaped before it goes into the hidden field. The allow page the
    // form submits to sets granted without looking at the frob.
    const QString frobAsked = request.query.queryItemValue(QStringLiteral("frob")).toHtmlEscaped();
    return html(QStringLiteral("<h1>Allow the editor to upload photos?</h1>"
                               "<form action=\"/services/auth/allow\" method=\"get\">"
                               "<input type=\"hidden\" name=\"frob\" value=\"%1\">"
                               "<button type=\"submit\">Allow</button></form>")
                    .arg(frobAsked));
}

} // namespace testsupport
