/*
 * Sounds the system beep unless a capture function is set, in which case only that function runs;
 * one mutex guards both setting and calling it.
 */
#include "platform/Beep.h"

#include <QApplication>
#include <QMutex>

namespace platform {
namespace {

QMutex& captureLock()
{
    static QMutex lock;
    return lock;
}

std::function<void()>& capture()
{
    static std::function<void()> fn;
    return fn;
}

} // namespace

void beep()
{
    {
        QMutexLocker locker(&captureLock());
        if (capture()) {
            // The capture runs while the lock is held.
            capture()();
            return;
        }
    }
    QApplication::beep();
}

void setBeepCapture(std::function<void()> fn)
{
    QMutexLocker locker(&captureLock());
    capture() = std::move(fn);
}

} // namespace platform
