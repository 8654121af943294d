#include "sharing/ShareCopy.h"

#include "controller/IMEffectController.h"
#include "platform/ProgramPaths.h"
#include "platform/TempImageFolder.h"

#include <QFile>
#include <QFileInfo>

const QString ShareCopy::FileName = QStringLiteral("Untitled.jpg");

namespace {
QString copyPath()
{
    return platform::joinPath(platform::TempImageFolder::path(), ShareCopy::FileName);
}
} // namespace

ShareCopy::ShareCopy(IMEffectController& imec, bool customsize, QSize size, int nFormat, float nQuality) : imec_(imec)
{
    // Like a save to disk, the original size is the picture's own, which follows every crop and turn.
    request_.snapshot = customsize ? imec.saveSnapshot(true, size) : imec.saveSnapshot(false, {});
    request_.path = copyPath();
    request_.nFormat = nFormat;
    request_.nQuality = nQuality;
}

ShareCopy::Result ShareCopy::write()
{
    Result result;
    if (!platform::TempImageFolder::make(&result.error))
        return result;
    IMEffectController* imec = &imec_;
    SaveJob job([imec](const RenderSnapshot& snapshot) { return imec->renderSaveImage(snapshot); },
                std::move(request_));
    job.run();
    if (!job.result().ok) {
        result.error = job.result().error;
        return result;
    }
    result.path = QFileInfo(copyPath()).absoluteFilePath();
    return result;
}

void ShareCopy::remove()
{
    const QString path = copyPath();
    if (QFileInfo(path).isFile())
        QFile::remove(path);
}
