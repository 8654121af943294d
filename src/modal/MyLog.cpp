#include "modal/MyLog.h"

#include "log/logger.h"
#include "platform/services/ProgramPaths.h"

#include <QByteArray>
#include <mutex>

namespace {

// Whole calls are serialised: the logger is one per process, and the lines keep the order of the
// calls.
std::mutex& entryLock()
{
    static std::mutex lock;
    return lock;
}

// The folder and name the running logger writes to, as this entry last set them; empty when this
// entry has not opened a file in the running logger.
QByteArray& openedFile()
{
    static QByteArray file;
    return file;
}

} // namespace

// The logger is started once and kept: starting and stopping it for every line made each line cost a
// thread. It writes through, so every line is in the file when the call returns, as when each call
// stopped the logger. The rotation period is taken at each call, so a file is renamed only when a day
// ends between the start of a call and its line.
bool saveMyLog(const QString& text)
{
    std::lock_guard<std::mutex> locker(entryLock());
    // The file is "<program folder>/log/<executable name>.log"; the program folder can be moved (tests).
    const QByteArray base = platform::programFolderPath().toUtf8();
    const QByteArray prefix = platform::executableName().toUtf8();
    const QByteArray file = base + '\0' + prefix;
    if (!log_started()) {
        openedFile().clear();
        if (log_init() != 0)
            return false;
        log_set_level("INFO");
        log_set_buffered(false);
        log_set_write_through(true);
    }
    log_set_rotate_cycle("D");
    if (openedFile() != file) {
        if (log_set_file(base.constData(), prefix.constData()) != 0) {
            log_fini();
            openedFile().clear();
            return false;
        }
        openedFile() = file;
    }
    const QByteArray line = text.toUtf8();
    LOG_WRITE(6, "INFO", false, "%s", line.constData());
    return true;
}
