/*
 * Reads the sharing settings from an INI file, trimming each value and parsing addresses strictly,
 * then checks them. photoProblem and socialProblem return the key of the first bad setting in a
 * fixed order, so the alert from notSetUp names one setting at a time. An address must use https,
 * or plain http to localhost or a loopback address. It must also have a host and no user info,
 * query or fragment.
 */
#include "sharing/SharingSettings.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

const QString SharingSettings::ApiKeyKey = QStringLiteral("photo/apiKey");
const QString SharingSettings::SecretKey = QStringLiteral("photo/secret");
const QString SharingSettings::ServiceAddressKey = QStringLiteral("photo/serviceAddress");
const QString SharingSettings::SiteAddressKey = QStringLiteral("photo/siteAddress");
const QString SharingSettings::AppIdKey = QStringLiteral("social/appId");
const QString SharingSettings::ApiAddressKey = QStringLiteral("social/apiAddress");
const QString SharingSettings::WebAddressKey = QStringLiteral("social/webAddress");

namespace {

bool isLowerHex(const QString& value, int digits)
{
    // The pattern is anchored, so the whole string must be lower-case hex, and the size check
    // fixes the count: upper-case digits or 31 digits both fail.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]*$"));
    return value.size() == digits && hex.match(value).hasMatch();
}

bool isDecimal(const QString& value)
{
    // One to twenty decimal digits and nothing else: "123" passes, while "-1" and "" fail.
    static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,20}$"));
    return decimal.match(value).hasMatch();
}

QUrl address(const QSettings& file, const QString& key)
{
    // Strict parsing refuses malformed addresses; a missing key gives an empty address, which
    // isServiceAddress refuses for its empty host.
    return QUrl(file.value(key).toString().trimmed(), QUrl::StrictMode);
}

} // namespace

QString SharingSettings::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tavrin/sharing.conf");
}

SharingSettings SharingSettings::read(const QString& path)
{
    const QSettings file(path, QSettings::IniFormat);
    SharingSettings settings;
    settings.apiKey = file.value(ApiKeyKey).toString().trimmed();
    settings.secret = file.value(SecretKey).toString().trimmed();
    settings.serviceAddress = address(file, ServiceAddressKey);
    settings.siteAddress = address(file, SiteAddressKey);
    settings.appId = file.value(AppIdKey).toString().trimmed();
    settings.apiAddress = address(file, ApiAddressKey);
    settings.webAddress = address(file, WebAddressKey);
    return settings;
}

bool SharingSettings::isServiceAddress(const QUrl& address)
{
    // Anything without a host, or carrying user info, a query or a fragment, is refused before the
    // scheme is looked at.
    if (!address.isValid() || address.host().isEmpty() || !address.userInfo().isEmpty() || address.hasQuery() ||
        address.hasFragment())
        return false;
    if (address.scheme() == QLatin1String("https"))
        return true;
    if (address.scheme() != QLatin1String("http"))
        return false;
    const QString host = address.host();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

QString SharingSettings::photoProblem() const
{
    if (!isLowerHex(apiKey, 32))
        return ApiKeyKey;
    if (!isLowerHex(secret, 16))
        return SecretKey;
    if (!isServiceAddress(serviceAddress))
        return ServiceAddressKey;
    if (!isServiceAddress(siteAddress))
        return SiteAddressKey;
    return {};
}

QString SharingSettings::socialProblem() const
{
    if (!isDecimal(appId))
        return AppIdKey;
    if (!isServiceAddress(apiAddress))
        return ApiAddressKey;
    if (!isServiceAddress(webAddress))
        return WebAddressKey;
    return {};
}

QUrl SharingSettings::join(const QUrl& base, const QString& path)
{
    QUrl joined = base;
    QString own = base.path();
    while (own.endsWith(QLatin1Char('/')))
        own.chop(1);
    joined.setPath(own + path);
    return joined;
}

platform::AlertSpec SharingSettings::notSetUp(const QString& key)
{
    platform::AlertSpec alert;
    alert.message = QStringLiteral("Sharing is not set up");
    // Only the key and the file's path go into the text, never a value read from the file.
    alert.informativeText = QStringLiteral("The setting %1 in %2 is missing or not valid.").arg(key, defaultPath());
    alert.defaultButton = QStringLiteral("OK");
    return alert;
}
