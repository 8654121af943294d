#pragma once

#include <QString>
#include <QUrl>

namespace platform {
class UserDefaults;
}

// The web pages of the menu commands: settings under these keys, with our own addresses when unset.
namespace WebAddresses {
inline const QString SupportKey = QStringLiteral("SupportPageAddress");
inline const QString OnlineHelpKey = QStringLiteral("OnlineHelpPageAddress");
inline const QString VelmoraKey = QStringLiteral("MoreAppVelmoraAddress");
inline const QString OmbriskKey = QStringLiteral("MoreAppOmbriskAddress");
inline const QString DrennicKey = QStringLiteral("MoreAppDrennicAddress");
inline const QString ReviewKey = QStringLiteral("ReviewPageAddress");

QUrl address(const platform::UserDefaults& defaults, const QString& key);
} // namespace WebAddresses
