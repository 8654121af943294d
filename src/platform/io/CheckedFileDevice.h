#pragma once

#include <QIODevice>

class QFileDevice;

namespace platform {

// Passes an encoder's bytes on to a file and keeps the first failure with the system's error code.
// Qt hands back a write cut short by a full disk as a short count without an error, and a save file
// whose last buffered bytes fail to reach the disk is still committed, cut short, over the old file:
// whoever writes through this device flushes it before committing and commits only when it held.
class CheckedFileDevice : public QIODevice {
public:
    explicit CheckedFileDevice(QFileDevice& file);

    // Writes out what the file still buffers; false when that or any earlier write failed.
    bool flushFile();
    bool failed() const { return failed_; }
    // The system's error code of the first failure; 0 when it left none.
    int failure() const { return failure_; }
    // Whether the failure was a lack of room: the disk full, a quota used up, or a file larger than
    // the file system or the process may write.
    bool outOfRoom() const;

    // Encoders that go back to fill in an offset (TIFF) move in the file itself.
    bool seek(qint64 pos) override;
    qint64 size() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void fail(int code);

    QFileDevice& file_;
    bool failed_ = false;
    int failure_ = 0;
};

} // namespace platform
