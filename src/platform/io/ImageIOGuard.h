#pragma once

#include <QByteArray>
#include <QIODevice>
#include <atomic>
#include <ctime>

namespace platform {

// Encoded bytes handed to a decoder that must be stoppable. Qt's decoders cannot be interrupted, but
// every one of them reads its input as it goes: once the time is up or the user has cancelled, every
// read fails, and the decoder gives up at its next read. Read-only, random access.
// The time is the processor time of the thread that made the device (the one that decodes): on a
// loaded machine a decode waits its turn, and waiting must not make a good file look hostile.
class ImageIOGuard : public QIODevice {
public:
    // `milliseconds` <= 0: no time bound; `cancel` may be null and must outlive the device.
    ImageIOGuard(const QByteArray& data, qint64 milliseconds, const std::atomic<bool>* cancel);

    bool isSequential() const override { return false; }
    qint64 size() const override { return data_.size(); }
    bool seek(qint64 pos) override;

    // Why reads stopped; both false while the decoder may go on.
    bool timedOut() const { return timedOut_; }
    bool cancelled() const { return cancelled_; }
    bool stopped() const { return timedOut_ || cancelled_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Checks the time and the cancel flag; false once either has stopped the reads.
    bool mayGoOn();
    // The decoding thread's processor time so far, in milliseconds; 0 where it cannot be read.
    qint64 spentMilliseconds() const;

    const QByteArray data_;
    const qint64 milliseconds_;
    const std::atomic<bool>* cancel_;
    clockid_t clock_ = CLOCK_MONOTONIC;
    qint64 start_ = 0;
    bool timedOut_ = false;
    bool cancelled_ = false;
};

} // namespace platform
