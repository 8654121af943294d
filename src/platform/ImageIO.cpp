#include "platform/ImageIO.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

// Qt's default limit (128 MiB) refuses an ordinary 8000 x 6000 photo; ours holds a 20000 x 20000
// picture at four bytes a pixel. The size checks below stay the real guard.
void ensureAllocationLimit()
{
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(kImageReaderAllocationLimitMiB); });
}

// JPEG decoders fill a picture cut short with grey and call it a success. A JPEG counts as complete
// only when its marker structure, followed through the compressed scans, reaches the end-of-image
// marker; what follows that marker (a thumbnail, a motion-photo video) does not matter.
bool startsLikeJpeg(const QByteArray& head)
{
    return head.size() >= 3 && uchar(head[0]) == 0xff && uchar(head[1]) == 0xd8 && uchar(head[2]) == 0xff;
}

bool jpegReachesEnd(const QByteArray& data)
{
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype n = data.size();
    qsizetype i = 2;
    bool inScan = false;
    while (i < n) {
        if (inScan) {
            // Compressed data: 0xff 0x00 is a stuffed byte, 0xff 0xd0..0xd7 a restart marker.
            const void* next = std::memchr(p + i, 0xff, size_t(n - i));
            if (!next)
                return false;
            i = static_cast<const uchar*>(next) - p;
            if (i + 1 >= n)
                return false;
            const uchar m = p[i + 1];
            if (m == 0x00 || (m >= 0xd0 && m <= 0xd7)) {
                i += 2;
                continue;
            }
            if (m == 0xff) {
                i += 1;
                continue;
            }
            inScan = false; // a marker: read it below
        }
        // Between segments: skip stray bytes and fill bytes up to a marker.
        while (i < n && p[i] != 0xff)
            ++i;
        while (i < n && p[i] == 0xff)
            ++i;
        if (i >= n)
            return false;
        const uchar marker = p[i++];
        if (marker == 0xd9)
            return true;
        if (marker == 0x01 || marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7))
            continue; // no length
        if (i + 2 > n)
            return false;
        const int length = (p[i] << 8) | p[i + 1];
        if (length < 2)
            return false;
        i += length;
        if (marker == 0xda)
            inScan = true;
    }
    return false;
}

// JPEGs are read whole to check their ending; none we would decode comes near this.
constexpr qint64 kMaxJpegFileBytes = qint64(1) << 30;

QString quoted(const QString& name)
{
    return QStringLiteral("\u201c%1\u201d").arg(name);
}

ImageReadResult failure(ImageReadStatus status, const QString& error)
{
    ImageReadResult r;
    r.status = status;
    r.error = error;
    return r;
}

ImageReadResult decode(QImageReader& reader, const QString& name);

ImageReadResult decodeBytes(const QByteArray& data, const QString& name)
{
    if (startsLikeJpeg(data) && !jpegReachesEnd(data)) {
        return failure(ImageReadStatus::CannotDecode,
                       QStringLiteral("%1 is incomplete: it ends before the picture does.").arg(name));
    }
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return failure(ImageReadStatus::CannotDecode, QStringLiteral("%1 could not be read.").arg(name));
    QImageReader reader(&buffer);
    return decode(reader, name);
}

ImageReadResult decode(QImageReader& reader, const QString& name)
{
    reader.setAutoTransform(false);
    if (!reader.canRead()) {
        return failure(ImageReadStatus::CannotDecode,
                       QStringLiteral("%1 is not a picture that can be read.").arg(name));
    }
    // The header's size, before any pixel is decoded.
    const QSize announced = reader.size();
    if (!announced.isValid() || announced.isEmpty()) {
        return failure(ImageReadStatus::CannotDecode,
                       QStringLiteral("%1 does not give a picture size that can be read.").arg(name));
    }
    const auto tooLarge = [&](QSize s) {
        return failure(ImageReadStatus::CannotDecode,
                       QStringLiteral("%1 is too large (%2 \u00d7 %3 pixels; the limit is %4 pixels a side "
                                      "and %5 million pixels in all).")
                           .arg(name)
                           .arg(s.width())
                           .arg(s.height())
                           .arg(kMaxImageSide)
                           .arg(kMaxImagePixels / 1000000));
    };
    if (!imageSizeAllowed(announced))
        return tooLarge(announced);

    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        return failure(ImageReadStatus::CannotDecode,
                       QStringLiteral("%1 could not be read: %2.").arg(name, reader.errorString()));
    }
    if (!imageSizeAllowed(image.size()))
        return tooLarge(image.size());

    ImageReadResult r;
    r.image = toPlatformImage(image);
    if (r.image.isNull()) {
        return failure(ImageReadStatus::CannotDecode,
                       QStringLiteral("%1 could not be read: there is not enough memory.").arg(name));
    }
    r.status = ImageReadStatus::Ok;
    return r;
}

QByteArray formatName(ImageFileType type)
{
    switch (type) {
    case ImageFileType::JPEG:
        return QByteArrayLiteral("jpeg");
    case ImageFileType::PNG:
        return QByteArrayLiteral("png");
    case ImageFileType::TIFF:
        return QByteArrayLiteral("tiff");
    }
    return {};
}

ImageWriteResult writeTo(QIODevice* device, const QImage& image, ImageFileType type, double quality)
{
    ImageWriteResult r;
    if (image.isNull()) {
        r.error = QStringLiteral("There is no picture to write.");
        return r;
    }
    QImageWriter writer(device, formatName(type));
    if (type == ImageFileType::JPEG) {
        const double q = std::isnan(quality) ? 1.0 : std::clamp(quality, 0.0, 1.0);
        writer.setQuality(static_cast<int>(std::lround(q * 100.0)));
    }
    QImage picture = image;
    picture.setDevicePixelRatio(1.0);
    if (!writer.write(picture)) {
        r.error = QStringLiteral("The picture could not be encoded: %1.").arg(writer.errorString());
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace

bool imageSizeAllowed(QSize size)
{
    const qint64 w = size.width();
    const qint64 h = size.height();
    return w >= 1 && h >= 1 && w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxImagePixels;
}

QImage toPlatformImage(const QImage& image)
{
    if (image.isNull())
        return {};
    QImage result = image.format() == QImage::Format_ARGB32_Premultiplied
                        ? image
                        : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return {};
    if (result.devicePixelRatio() != 1.0)
        result.setDevicePixelRatio(1.0);
    return result;
}

ImageReadResult readImageFile(const QString& path)
{
    ensureAllocationLimit();
    const QFileInfo info(path);
    const QString name = quoted(info.fileName().isEmpty() ? path : info.fileName());
    if (path.isEmpty() || !info.exists()) {
        return failure(ImageReadStatus::CannotOpen, QStringLiteral("The file %1 does not exist.").arg(name));
    }
    // Only regular files: a folder cannot be read and a pipe or a device could block for ever.
    if (!info.isFile()) {
        return failure(ImageReadStatus::CannotOpen, QStringLiteral("%1 is not a file.").arg(name));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return failure(ImageReadStatus::CannotOpen,
                       QStringLiteral("The file %1 could not be opened: %2.").arg(name, file.errorString()));
    }
    const QString what = QStringLiteral("The file %1").arg(name);
    if (startsLikeJpeg(file.peek(3))) {
        if (file.size() > kMaxJpegFileBytes) {
            return failure(ImageReadStatus::CannotDecode, QStringLiteral("%1 is too large to be read.").arg(what));
        }
        const QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            return failure(ImageReadStatus::CannotDecode,
                           QStringLiteral("%1 could not be read: %2.").arg(what, file.errorString()));
        }
        return decodeBytes(data, what);
    }
    QImageReader reader(&file);
    return decode(reader, what);
}

ImageReadResult readImageData(const QByteArray& data)
{
    ensureAllocationLimit();
    return decodeBytes(data, QStringLiteral("The picture data"));
}

QSize readImageFileSize(const QString& path)
{
    ensureAllocationLimit();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&file);
    if (!reader.canRead())
        return {};
    const QSize size = reader.size();
    return size.isValid() ? size : QSize();
}

ImageWriteResult encodeImage(const QImage& image, ImageFileType type, double quality, QByteArray* out)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ImageWriteResult r = writeTo(&buffer, image, type, quality);
    buffer.close();
    if (out)
        *out = r.ok ? bytes : QByteArray();
    return r;
}

ImageWriteResult writeImageFile(const QImage& image, const QString& path, ImageFileType type, double quality)
{
    ImageWriteResult r;
    const QString name = quoted(QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName());
    if (image.isNull()) {
        r.error = QStringLiteral("There is no picture to write to %1.").arg(name);
        return r;
    }
    if (path.isEmpty()) {
        r.error = QStringLiteral("No file name was given for the picture.");
        return r;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        r.error = QStringLiteral("The file %1 could not be created: %2.").arg(name, file.errorString());
        return r;
    }
    r = writeTo(&file, image, type, quality);
    if (!r.ok) {
        file.cancelWriting();
        r.error = QStringLiteral("The file %1 could not be written. %2").arg(name, r.error);
        return r;
    }
    if (!file.commit()) {
        r.ok = false;
        r.error = QStringLiteral("The file %1 could not be saved: %2.").arg(name, file.errorString());
    }
    return r;
}

} // namespace platform
