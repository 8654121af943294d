/*
 * Serves the held bytes to a decoder through seek and readData, each of which first calls mayGoOn;
 * once the cancel flag is set or the thread's processor time since construction passes the bound,
 * that call and every later one fails, because the stopped flags are never cleared.
 */
#include "platform/io/ImageIOGuard.h"

#include <cstring>

#include <pthread.h>

namespace platform {

ImageIOGuard::ImageIOGuard(const QByteArray& data, qint64 milliseconds, const std::atomic<bool>* cancel)
    : data_(data), milliseconds_(milliseconds), cancel_(cancel)
{
    // Where the thread's clock is not to be had, wall time bounds the decode as before.
    clockid_t thread;
    if (pthread_getcpuclockid(pthread_self(), &thread) == 0)
        clock_ = thread;
    start_ = spentMilliseconds();
    // Opened here so a decoder can read at once; unbuffered, so every read reaches readData and
    // the check.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool ImageIOGuard::seek(qint64 pos)
{
    if (pos < 0 || pos > data_.size() || !mayGoOn())
        return false;
    return QIODevice::seek(pos);
}

qint64 ImageIOGuard::readData(char* data, qint64 maxSize)
{
    if (!mayGoOn())
        return -1;
    const qint64 at = pos();
    const qint64 count = qMin(maxSize, data_.size() - at);
    // At or past the end this reports end of data (0), not an error (-1).
    if (count <= 0)
        return 0;
    std::memcpy(data, data_.constData() + at, size_t(count));
    return count;
}

bool ImageIOGuard::mayGoOn()
{
    if (cancel_ && cancel_->load(std::memory_order_relaxed))
        cancelled_ = true;
    else if (milliseconds_ > 0 && spentMilliseconds() - start_ > milliseconds_)
        timedOut_ = true;
    return !stopped();
}

qint64 ImageIOGuard::spentMilliseconds() const
{
    timespec now{};
    if (clock_gettime(clock_, &now) != 0)
        return 0;
    // For example, 2 s and 500000000 ns give 2500 ms.
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace platform
