/*
 * Keeps the tempimage folder in the program folder. make creates it owner-only, or tightens the
 * permissions of one already there, and refuses a link or a plain file at that path. remove
 * deletes the folder, or a link standing in its place.
 */
#include "platform/TempImageFolder.h"

#include "platform/FileHelpers.h"
#include "platform/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
} // namespace

QString TempImageFolder::path()
{
    return joinPath(programFolderPath(), QStringLiteral("tempimage"));
}

bool TempImageFolder::make(QString* error)
{
    const QString folder = path();
    const QFileInfo info(folder);
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Checked before isDir, because isDir follows links: a link to a folder would otherwise pass,
    // and the target's permissions would be changed.
    if (info.isSymLink())
        return fail(QStringLiteral("“%1” is a link, not a folder.").arg(folder));
    // A folder left by an older run may be open to others: the copy is the user's picture.
    if (info.isDir()) {
        QFile::setPermissions(folder, kOwnerOnly);
        return true;
    }
    if (info.exists())
        return fail(QStringLiteral("“%1” is a file, not a folder.").arg(folder));
    // The program folder is made first, since mkdir creates only the last level. The new folder is
    // owner-only from the moment it exists.
    if (!QDir().mkpath(programFolderPath()) || !QDir().mkdir(folder, kOwnerOnly))
        return fail(QStringLiteral("The folder “%1” could not be made.").arg(folder));
    return true;
}

void TempImageFolder::remove()
{
    const QString folder = path();
    const QFileInfo info(folder);
    // Both a link and a real folder go to removeFolderNoFollow. A plain file, or nothing at all,
    // is left alone.
    if (info.isSymLink() || info.isDir())
        removeFolderNoFollow(folder);
}

} // namespace platform
