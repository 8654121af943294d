/*
 * Opens web addresses and local files through QDesktopServices, turning a path into a file address
 * first. Both calls return whether the desktop accepted the request.
 */
#include "platform/services/Workspace.h"

#include <QDesktopServices>

namespace platform {

bool DesktopWorkspace::openURL(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool DesktopWorkspace::openFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace platform
