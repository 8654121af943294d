/*
 * Takes a snapshot of the picture at construction, then renders and writes it through a save job
 * into a fresh scratch folder of its own. A failed write removes that folder.
 */
#include "sharing/ShareCopy.h"

#include "controller/IMEffectController.h"
#include "platform/services/FileHelpers.h"
#include "platform/services/ProgramPaths.h"
#include "platform/services/TempImageFolder.h"

#include <QFileInfo>

QString ShareCopy::fileName(int nFormat)
{
    return QStringLiteral("Untitled.") + SaveJob::requiredFileType(nFormat);
}

ShareCopy::ShareCopy(IMEffectController& imec, bool customsize, QSize size, int nFormat, float nQuality)
    : cache_(imec.textureCache())
{
    // Like a save to disk, the original size is the picture's own, which follows every crop and turn.
    request_.snapshot = customsize ? imec.saveSnapshot(true, size) : imec.saveSnapshot(false, {});
    request_.nFormat = nFormat;
    request_.nQuality = nQuality;
}

ShareCopy::Result ShareCopy::write()
{
    Result result;
    // Each copy gets a new folder; an empty folder path ends the write, with whatever error
    // newCopyFolder reported.
    const QString folder = platform::TempImageFolder::newCopyFolder(&result.error);
    if (folder.isEmpty())
        return result;
    const QString path = platform::joinPath(folder, fileName(request_.nFormat));
    request_.path = path;
    // The request is moved into the job, which is why write is meant to run once.
    SaveJob job(cache_, std::move(request_));
    job.run();
    if (!job.result().ok) {
        result.error = job.result().error;
        // A failed job leaves nothing behind, because its whole folder is removed.
        platform::removeFolderNoFollow(folder);
        return result;
    }
    result.path = QFileInfo(path).absoluteFilePath();
    return result;
}

void ShareCopy::remove(const QString& path)
{
    platform::TempImageFolder::removeCopy(path);
}
