/*
 * Builds test pictures in memory with known pixels and encodes them. It patches the encoded bytes
 * to add an EXIF orientation or to claim other sizes, writes files, and collects system-log lines
 * through a capture callback guarded by a mutex.
 */
#include "TestSupport.h"

#include "platform/services/SystemLog.h"
#include "support/HostilePictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

// On a picture 1 pixel wide or high the corners coincide, and the later colour wins.
void markCorners(QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(w - 1, 0, qRgb(0, 255, 0));
    image.setPixel(0, h - 1, qRgb(0, 0, 255));
    image.setPixel(w - 1, h - 1, qRgb(255, 255, 255));
}

} // namespace

QString makeTempFolder(QTemporaryDir& dir)
{
    return dir.path();
}

QImage cornerImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Grey runs from 64 at the top left to 192 at the bottom right. For 5 x 5, pixel (4,
            // 4) gives 64 + 128 * 8 / 8 = 192. A 1 x 1 picture skips the division and stays 64
            // until its corners are marked.
            const int v = 64 + (w + h > 2 ? (128 * (x + y)) / (w + h - 2) : 0);
            image.setPixel(x, y, qRgb(v, v, v));
        }
    }
    markCorners(image);
    return image;
}

QImage solidImage(int w, int h, const QColor& colour)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

QImage colourImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(
                x, y,
                qRgb(qBound(0, 40 + 5 * x, 255), qBound(0, 30 + 6 * y, 255), qBound(0, 220 - 3 * x - 2 * y, 255)));
    markCorners(image);
    return image;
}

QImage quarterImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    const QRgb quarters[2][2] = {{qRgb(255, 0, 0), qRgb(0, 255, 0)}, {qRgb(0, 0, 255), qRgb(255, 255, 255)}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, quarters[y >= h / 2][x >= w / 2]);
    return image;
}

QByteArray withExifOrientation(const QByteArray& jpeg, int orientation)
{
    // A little-endian TIFF block with one directory entry: tag 0x0112, type SHORT, count 1.
    QByteArray tiff;
    const auto put16 = [&](int v) { tiff.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    const auto put32 = [&](int v) {
        put16(v & 0xffff);
        put16((v >> 16) & 0xffff);
    };
    tiff.append("II");
    put16(42);
    put32(8);
    // There is one entry. put16(0) pads its 2-byte value to the 4-byte value field, and put32(0)
    // ends the directory list, making the block 26 bytes.
    put16(1);
    put16(0x0112);
    put16(3);
    put32(1);
    put16(orientation);
    put16(0);
    put32(0);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xff\xe1", 2);
    // The segment length counts its own two bytes, so the 32-byte payload gives 34. The segment
    // goes right after the 2-byte start marker.
    app1.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xff));
    return jpeg.left(2) + app1 + payload + jpeg.mid(2);
}

QByteArray encoded(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // EXPECT rather than ASSERT, so a failed encoding marks the test as failed but still returns
    // the bytes, possibly empty.
    EXPECT_TRUE(image.save(&buffer, format, quality));
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT in a void helper returns only from this function, and the caller carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

LogCapture::LogCapture()
{
    // The callback may run on other threads, hence the lock.
    platform::setSystemLogCapture([this](const QString& line) {
        QMutexLocker locker(&lock_);
        lines_.append(line);
    });
}

LogCapture::~LogCapture()
{
    // Setting an empty function stops the capture.
    platform::setSystemLogCapture({});
}

QStringList LogCapture::lines() const
{
    QMutexLocker locker(&lock_);
    return lines_;
}

void LogCapture::clear()
{
    QMutexLocker locker(&lock_);
    lines_.clear();
}

QString scratchRoot()
{
    return QDir::tempPath();
}

QByteArray pngClaiming(quint32 width, quint32 height)
{
    return hostile::pngResized(encoded(cornerImage(4, 3), "PNG"), width, height);
}

QByteArray jpegClaiming(int width, int height)
{
    QByteArray jpeg = encoded(cornerImage(8, 8), "JPEG");
    // Finds the first baseline start-of-frame marker. After the marker, length and precision come
    // height at +5 and width at +7, both big-endian, so width 300 becomes 0x01, 0x2C.
    const int sof = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    EXPECT_GT(sof, 0);
    jpeg[sof + 5] = static_cast<char>(height >> 8);
    jpeg[sof + 6] = static_cast<char>(height & 0xff);
    jpeg[sof + 7] = static_cast<char>(width >> 8);
    jpeg[sof + 8] = static_cast<char>(width & 0xff);
    return jpeg;
}

} // namespace testsupport
