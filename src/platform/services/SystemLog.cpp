/*
 * Sends each log line either to a capture function set by setSystemLogCapture or to syslog at
 * warning level, under the executable's name with the process id. The capture function is shared
 * process-wide under one mutex; openlog runs once, on the first line that is not captured.
 */
#include "platform/services/SystemLog.h"

#include "platform/services/ProgramPaths.h"

#include <QMutex>
#include <syslog.h>

namespace platform {
namespace {

QMutex& captureLock()
{
    static QMutex lock;
    return lock;
}

std::function<void(const QString&)>& capture()
{
    static std::function<void(const QString&)> fn;
    return fn;
}

} // namespace

void systemLog(const QString& line)
{
    {
        QMutexLocker locker(&captureLock());
        if (capture()) {
            // The capture runs while the lock is held, so it must not log through systemLog
            // itself.
            capture()(line);
            return;
        }
    }
    // Static because openlog keeps the identity pointer for every later syslog call.
    static const QByteArray ident = executableName().toUtf8();
    static const bool opened = [] {
        openlog(ident.constData(), LOG_PID, LOG_USER);
        return true;
    }();
    (void)opened;
    // The line is passed as a "%s" argument, so percent signs in it are never read as format
    // directives.
    syslog(LOG_WARNING, "%s", line.toUtf8().constData());
}

void setSystemLogCapture(std::function<void(const QString&)> fn)
{
    QMutexLocker locker(&captureLock());
    capture() = std::move(fn);
}

} // namespace platform
