#include "TestSupport.h"

#include "platform/SystemLog.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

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

QByteArray encoded(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality));
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

LogCapture::LogCapture()
{
    platform::setSystemLogCapture([this](const QString& line) {
        QMutexLocker locker(&lock_);
        lines_.append(line);
    });
}

LogCapture::~LogCapture()
{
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

} // namespace testsupport
