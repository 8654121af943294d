#include "modal/MyLog.h"

#include "log/logger.h"
#include "platform/ProgramPaths.h"

#include <QByteArray>
#include <mutex>

namespace {

// Whole calls are serialised: the logger is one per process, and a second caller must wait for the
// first one's line rather than find the logger already started.
std::mutex& entryLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

bool saveMyLog(const QString& text)
{
    std::lock_guard<std::mutex> locker(entryLock());
    if (log_init() != 0)
        return false;
    log_set_level("INFO");
    log_set_buffered(true);
    log_set_rotate_cycle("D");
    // The file is "<program folder>/log/<executable name>.log".
    const QByteArray base = platform::programFolderPath().toUtf8();
    const QByteArray prefix = platform::executableName().toUtf8();
    if (log_set_file(base.constData(), prefix.constData()) != 0) {
        log_fini();
        return false;
    }
    const QByteArray line = text.toUtf8();
    LOG_WRITE(6, "INFO", false, "%s", line.constData());
    log_fini();
    return true;
}
