#include "platform/services/TempImageFolder.h"

#include "platform/services/FileHelpers.h"
#include "platform/services/InstanceFolder.h"
#include "platform/services/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

const QString kInstancePrefix = QStringLiteral("run-");

InstanceFolder& instance()
{
    static InstanceFolder folder(kInstancePrefix);
    return folder;
}

} // namespace

QString TempImageFolder::path()
{
    return joinPath(programFolderPath(), QStringLiteral("tempimage"));
}

bool TempImageFolder::make(QString* error)
{
    if (!QDir().mkpath(programFolderPath())) {
        if (error)
            *error = QStringLiteral("The folder “%1” could not be made.").arg(programFolderPath());
        return false;
    }
    return makePrivateFolder(path(), error);
}

QString TempImageFolder::newCopyFolder(QString* error)
{
    // Twice: a start-up clean-up may remove the folder while it is empty, between its making and ours.
    QString folder;
    for (int attempt = 0; attempt < 2 && folder.isEmpty(); ++attempt) {
        if (make(error))
            folder = instance().newJobFolder(path(), QStringLiteral("copy-"), error);
    }
    return folder;
}

void TempImageFolder::removeCopy(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (!file.isEmpty() && instance().ownsJobFolder(folder))
        removeFolderNoFollow(folder);
}

void TempImageFolder::removeUnowned()
{
    const QFileInfo info(path());
    if (info.isSymLink())
        QFile::remove(path());
    if (!info.isDir() || info.isSymLink())
        return;
    const QDir folder(path());
    InstanceFolder::removeUnowned(folder.path(), kInstancePrefix);
    // What older versions of the program left beside the runs' folders; none of it is a run's.
    const QFileInfoList left =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : left) {
        if (entry.fileName().startsWith(kInstancePrefix))
            continue;
        if (entry.isDir() && !entry.isSymLink())
            removeFolderNoFollow(entry.filePath());
        else
            QFile::remove(entry.filePath());
    }
    // Only when nothing is left; a run that starts to use it meanwhile makes it again.
    QDir().rmdir(folder.path());
}

void TempImageFolder::remove()
{
    const QFileInfo info(path());
    if (info.isSymLink() || info.isDir())
        removeFolderNoFollow(path());
}

} // namespace platform
