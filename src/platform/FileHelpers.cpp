#include "platform/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

bool removeFolderNoFollow(const QString& path)
{
    const QFileInfo info(path);
    // removeRecursively() on a link to a folder empties the target; it treats deeper links safely.
    if (info.isSymLink())
        return QFile::remove(path);
    if (!info.isDir())
        return false;
    return QDir(path).removeRecursively();
}

} // namespace platform
