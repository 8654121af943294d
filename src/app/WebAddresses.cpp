/*
 * Resolves a menu page's address: a non-empty setting under the key wins, otherwise the built-in
 * table's entry is used.
 */
#include "app/WebAddresses.h"

#include "platform/services/UserDefaults.h"

#include <QHash>

namespace WebAddresses {

QUrl address(const platform::UserDefaults& defaults, const QString& key)
{
    // Built on the first call and reused by later calls.
    static const QHash<QString, QString> builtIn = {
        {SupportKey, QStringLiteral("https://tavrin.example.org/support")},
        {OnlineHelpKey, QStringLiteral("https://tavrin.example.org/help")},
        {VelmoraKey, QStringLiteral("https://tavrin.example.org/apps/velmora")},
        {OmbriskKey, QStringLiteral("https://tavrin.example.org/apps/ombrisk")},
        {DrennicKey, QStringLiteral("https://tavrin.example.org/apps/drennic")},
        {ReviewKey, QStringLiteral("https://tavrin.example.org/review")},
    };
    const QString set = defaults.stringForKey(key);
    // A key found in neither place gives an empty string from value(), so an empty QUrl.
    return QUrl(set.isEmpty() ? builtIn.value(key) : set);
}

} // namespace WebAddresses
