#pragma once

#include "platform/services/Presenters.h"

#include <QString>
#include <QUrl>

// The photo-sharing and social-network settings, read from "sharing.conf" (an INI file in the user's
// configuration folder, under "tavrin"). The program never writes the file and holds no value of its
// own: without valid settings nothing is sent. Read afresh at each login.
class SharingSettings {
public:
    static const QString ApiKeyKey;         // "photo/apiKey": 32 lower-case hexadecimal digits
    static const QString SecretKey;         // "photo/secret": 16 lower-case hexadecimal digits
    static const QString ServiceAddressKey; // "photo/serviceAddress"
    static const QString SiteAddressKey;    // "photo/siteAddress"
    static const QString AppIdKey;          // "social/appId": a decimal number
    static const QString ApiAddressKey;     // "social/apiAddress"
    static const QString WebAddressKey;     // "social/webAddress"

    // "<configuration folder>/tavrin/sharing.conf".
    static QString defaultPath();
    // The settings in the file at `path`; a missing file gives empty settings.
    static SharingSettings read(const QString& path = defaultPath());

    QString apiKey;
    QString secret;
    QUrl serviceAddress;
    QUrl siteAddress;
    QString appId;
    QUrl apiAddress;
    QUrl webAddress;

    // The key of the first photo-sharing (or social-network) setting that is missing or malformed; empty
    // when all are good.
    QString photoProblem() const;
    QString socialProblem() const;

    // An address the services may be reached at: https, or http to this machine only.
    static bool isServiceAddress(const QUrl& address);
    // `base` with `path` (starting with "/") added to its own path.
    static QUrl join(const QUrl& base, const QString& path);

    // The alert for settings that cannot be used: it names the setting `key`, never its value.
    static platform::AlertSpec notSetUp(const QString& key);
};
