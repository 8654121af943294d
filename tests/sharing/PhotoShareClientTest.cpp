/*
 * Tests the static helpers of PhotoShareClient without any network. sign must reproduce fixed
 * expected digests for the argument sets that the login and upload flows send. parseAnswer must
 * turn a service XML reply into nested maps, or into a numeric error code. The signature tests
 * also pin the rules behind the digest: the secret is prepended, names are sorted by UTF-8 bytes,
 * and api_sig is left out. The local md5 helper rebuilds the expected digest from a concatenation
 * written out by hand, so those rules are checked without relying on stored constants.
 */
#include "ShareFixture.h"

#include "sharing/PhotoShareClient.h"
#include "sharing/ShareError.h"

#include <QCryptographicHash>

using sharetest::ApiKey;
using sharetest::Secret;

namespace {

// Hex MD5 of the given bytes, so an expected signature can be built straight from the
// concatenation rule.
QString md5(const QByteArray& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

} // namespace

TEST(PhotoShareSignature, MatchesTheServiceVectors)
{
    const QString frob = QStringLiteral("1a2b3c4d5e6f-1234");
    const QString token = QStringLiteral("45-76598454353455");
    // Each row pairs the arguments of one request with the digest expected for it. The frob and
    // token above feed the second to fourth rows.
    struct Row {
        PhotoShareClient::Arguments arguments;
        const char* signature;
    } rows[] = {
        {{{"api_key", ApiKey}, {"method", "flickr.auth.getFrob"}}, "8a6125ad9e1b570cd7df005ae934ff0d"},
        {{{"api_key", ApiKey}, {"frob", frob}, {"perms", "write"}}, "5e3dc1bbdd4fe36bf596f4711047b7ba"},
        {{{"api_key", ApiKey}, {"frob", frob}, {"method", "flickr.auth.getToken"}}, "952c2f7c265cac5fe0aefe889c037f2e"},
        {{{"api_key", ApiKey}, {"auth_token", token}}, "9642b39bdbec73f309d65d7d3bb43228"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PhotoShareClient::sign(Secret, row.arguments), QLatin1String(row.signature));
}

TEST(PhotoShareSignature, SortsNamesByBytesAndSignsUtf8)
{
    // Upper case sorts before "api_key" in byte order; api_sig is never signed.
    EXPECT_EQ(PhotoShareClient::sign(Secret, {{"api_key", ApiKey}, {"Zeta", "1"}, {"api_sig", "x"}}),
              md5(Secret.toUtf8() + "Zeta1api_key" + ApiKey.toUtf8()));
    EXPECT_EQ(PhotoShareClient::sign(Secret, {{"api_key", ApiKey}, {"title", QStringLiteral("Grüße ☀")}}),
              md5(Secret.toUtf8() + "api_key" + ApiKey.toUtf8() + "title" + QStringLiteral("Grüße ☀").toUtf8()));
    // A character beyond the basic plane sorts after U+FFFD in bytes, before it in UTF-16.
    const QString high = QString::fromUtf8("\xf0\x9f\x98\x80");
    const QString bmp = QString::fromUtf8("\xef\xbf\xbd");
    // In UTF-8 the replacement character's lead byte EF sorts below the F0 lead byte of the high
    // character, so the bmp pair is concatenated first. A UTF-16 sort would put the surrogate
    // first and give another digest.
    EXPECT_EQ(PhotoShareClient::sign(Secret, {{high, "1"}, {bmp, "2"}}),
              md5(Secret.toUtf8() + bmp.toUtf8() + "2" + high.toUtf8() + "1"));
}

TEST(PhotoShareAnswer, ReadsNestedMapsAndFailures)
{
    QVariantMap answer;
    // A return of 0 means success. Each element becomes a map: its attributes are keys of that
    // map, and its text sits under _text. That is why token and user are both maps inside auth.
    ASSERT_EQ(PhotoShareClient::parseAnswer(
                  "<?xml version=\"1.0\"?><rsp stat=\"ok\"><auth><token>45-7</token><user nsid=\"1@N\"/></auth></rsp>",
                  answer),
              0);
    const QVariantMap auth = answer.value("auth").toMap();
    EXPECT_EQ(auth.value("token").toMap().value("_text").toString(), "45-7");
    EXPECT_EQ(auth.value("user").toMap().value("nsid").toString(), "1@N");

    // A stat=fail answer returns its err code attribute. Every other shape in the table returns
    // ShareCannotParse: fail without a code, an unclosed or mismatched tag, a root other than rsp,
    // an unknown stat, an empty body, or two root elements.
    struct Row {
        const char* body;
        int code;
    } rows[] = {
        {"<rsp stat=\"fail\"><err code=\"108\" msg=\"Invalid frob\"/></rsp>", 108},
        {"<rsp stat=\"fail\"><err msg=\"no code\"/></rsp>", ShareCannotParse},
        {"<rsp stat=\"ok\"><frob>abc</frob>", ShareCannotParse},
        {"<rsp stat=\"ok\"><frob>abc</rsp>", ShareCannotParse},
        {"<html><body>Service</body></html>", ShareCannotParse},
        {"<rsp stat=\"maybe\"/>", ShareCannotParse},
        {"", ShareCannotParse},
        {"<rsp stat=\"ok\"/><rsp stat=\"ok\"/>", ShareCannotParse},
    };
    for (const Row& row : rows) {
        QVariantMap ignored;
        // The body is streamed into the failure message so a failing row names itself.
        EXPECT_EQ(PhotoShareClient::parseAnswer(row.body, ignored), row.code) << row.body;
    }
}
