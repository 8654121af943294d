#include "platform/io/CheckedFileDevice.h"

#include <QFileDevice>
#include <cerrno>

namespace platform {

CheckedFileDevice::CheckedFileDevice(QFileDevice& file) : file_(file)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool CheckedFileDevice::flushFile()
{
    if (failed_)
        return false;
    errno = 0;
    // A flush the file made by itself (to tell its size) may have failed unseen.
    if (!file_.flush() || file_.error() != QFileDevice::NoError)
        fail(errno);
    return !failed_;
}

bool CheckedFileDevice::outOfRoom() const
{
    return failure_ == ENOSPC || failure_ == EDQUOT || failure_ == EFBIG;
}

bool CheckedFileDevice::seek(qint64 pos)
{
    if (failed_)
        return false;
    errno = 0;
    if (!file_.seek(pos)) {
        fail(errno);
        return false;
    }
    return QIODevice::seek(pos);
}

qint64 CheckedFileDevice::size() const
{
    return file_.size();
}

qint64 CheckedFileDevice::readData(char*, qint64)
{
    return -1;
}

qint64 CheckedFileDevice::writeData(const char* data, qint64 size)
{
    if (failed_)
        return -1;
    // The code is read right after the call that failed, before anything else can change it.
    errno = 0;
    if (file_.write(data, size) == size)
        return size;
    fail(errno);
    return -1;
}

void CheckedFileDevice::fail(int code)
{
    failed_ = true;
    failure_ = code;
}

} // namespace platform
