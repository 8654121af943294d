#include "platform/ImageIO.h"

#include "platform/CheckedFileDevice.h"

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
#include <optional>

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

// Files are read whole to check a JPEG's ending or to keep their bytes; none we would decode comes near this.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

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

ImageReadResult notAPicture(const QString& name)
{
    return failure(ImageReadStatus::CannotDecode, QStringLiteral("%1 is not a JPEG, PNG or TIFF picture.").arg(name));
}

// A reader that knows the format yet cannot get a size or the pixels out: the file stops short or is
// damaged inside.
ImageReadResult incomplete(const QString& name)
{
    return failure(ImageReadStatus::CannotDecode,
                   QStringLiteral("%1 is incomplete or damaged: the picture in it cannot be decoded.").arg(name));
}

ImageReadResult tooLarge(const QString& name, QSize size)
{
    return failure(ImageReadStatus::CannotDecode,
                   // One arg() for all, so a "%2" in the file's name is never replaced.
                   QStringLiteral("%1 is too large (%2 \u00d7 %3 pixels; the limit is %4 pixels a side "
                                  "and %5 million pixels in all).")
                       .arg(name, QString::number(size.width()), QString::number(size.height()),
                            QString::number(kMaxImageSide), QString::number(kMaxImagePixels / 1000000)));
}

// The size the picture has once the file's orientation is applied.
QSize uprightSize(QImageReader& reader)
{
    const QSize stored = reader.size();
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
}

// A picture is shown the way the camera held it, so its size is the upright size everywhere.
void prepare(QImageReader& reader)
{
    reader.setAutoTransform(true);
}

// The checks made on the header alone, before any pixel is decoded; the failure, if there is one.
std::optional<ImageReadResult> headerFailure(QImageReader& reader, const QString& name)
{
    if (!reader.canRead())
        return notAPicture(name);
    const QSize announced = uprightSize(reader);
    if (!announced.isValid() || announced.isEmpty())
        return incomplete(name);
    if (!imageSizeAllowed(announced))
        return tooLarge(name, announced);
    return std::nullopt;
}

ImageReadResult decode(QImageReader& reader, const QString& name)
{
    prepare(reader);
    if (std::optional<ImageReadResult> failed = headerFailure(reader, name))
        return *failed;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return incomplete(name);
    if (!imageSizeAllowed(image.size()))
        return tooLarge(name, image.size());

    ImageReadResult r;
    r.image = toPlatformImage(std::move(image));
    if (r.image.isNull()) {
        return failure(ImageReadStatus::CannotDecode,
                       QStringLiteral("%1 cannot be read: there is not enough memory.").arg(name));
    }
    r.status = ImageReadStatus::Ok;
    return r;
}

ImageReadResult decodeBytes(const QByteArray& data, const QString& name)
{
    if (data.isEmpty())
        return failure(ImageReadStatus::CannotDecode, QStringLiteral("%1 is empty.").arg(name));
    if (startsLikeJpeg(data) && !jpegReachesEnd(data)) {
        return failure(ImageReadStatus::CannotDecode,
                       QStringLiteral("%1 is incomplete: it ends before the picture does.").arg(name));
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return decode(reader, name);
}

// Opens a picture file for reading; the failure, if there is one, says why: missing, not a regular
// file, no permission, empty.
std::optional<ImageReadResult> openFailure(const QString& path, QFile& file, const QString& name)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return failure(ImageReadStatus::CannotOpen, QStringLiteral("%1 does not exist.").arg(name));
    // Only regular files: a folder cannot be read and a pipe or a device could block for ever.
    if (!info.isFile())
        return failure(ImageReadStatus::CannotOpen, QStringLiteral("%1 is not a file.").arg(name));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!info.isReadable()) {
            return failure(ImageReadStatus::CannotOpen,
                           QStringLiteral("%1 cannot be read: you do not have permission to read it.").arg(name));
        }
        return failure(ImageReadStatus::CannotOpen,
                       QStringLiteral("%1 cannot be opened: %2.").arg(name, file.errorString()));
    }
    if (file.size() == 0)
        return failure(ImageReadStatus::CannotDecode, QStringLiteral("%1 is empty.").arg(name));
    return std::nullopt;
}

QSize announcedSize(QIODevice& device)
{
    ensureAllocationLimit();
    QImageReader reader(&device);
    prepare(reader);
    if (!reader.canRead())
        return {};
    const QSize size = uprightSize(reader);
    return size.isValid() ? size : QSize();
}

QString fileName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return QStringLiteral("The file %1").arg(quoted(name.isEmpty() ? path : name));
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

// True when no pixel lets anything show through.
bool opaque(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

// JPEG has no alpha, and its encoder would keep the premultiplied colour: black where the picture is
// transparent. Over white, a premultiplied channel c of alpha a becomes c + 255 - a. Null when there
// is no memory for the copy.
QImage flattenedOntoWhite(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image;
    const QImage picture = toPlatformImage(image);
    if (picture.isNull() || opaque(picture))
        return picture;
    QImage flat(picture.size(), QImage::Format_RGB32);
    if (flat.isNull())
        return {};
    for (int y = 0; y < picture.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(flat.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int white = 255 - qAlpha(from[x]);
            to[x] = qRgb(qRed(from[x]) + white, qGreen(from[x]) + white, qBlue(from[x]) + white);
        }
    }
    return flat;
}

ImageWriteResult writeTo(QIODevice* device, const QImage& image, ImageFileType type, double quality)
{
    ImageWriteResult r;
    if (image.isNull()) {
        r.error = QStringLiteral("There is no picture to write.");
        return r;
    }
    QImageWriter writer(device, formatName(type));
    QImage picture = image;
    if (type == ImageFileType::JPEG) {
        const double q = std::isnan(quality) ? 1.0 : std::clamp(quality, 0.0, 1.0);
        writer.setQuality(static_cast<int>(std::lround(q * 100.0)));
        picture = flattenedOntoWhite(image);
        if (picture.isNull()) {
            r.error = QStringLiteral("There is not enough memory to write the picture.");
            return r;
        }
    } else if (type == ImageFileType::PNG) {
        // Qt passes a tenth of this to zlib (1 to 10 write uncompressed): 20 is zlib's fastest level,
        // three to four times as fast as the default on a photograph; the file is about a quarter larger.
        writer.setCompression(20);
    }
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
    return toPlatformImage(QImage(image));
}

QImage toPlatformImage(QImage&& image)
{
    if (image.isNull())
        return {};
    // In place where the two formats have the same depth (the RGB32 that JPEGs decode to): a full-size
    // photograph is not held twice.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return {};
    if (image.devicePixelRatio() != 1.0)
        image.setDevicePixelRatio(1.0);
    return std::move(image);
}

ImageReadResult readImageFile(const QString& path, QByteArray* bytes)
{
    ensureAllocationLimit();
    if (bytes)
        bytes->clear();
    const QString what = fileName(path);
    QFile file;
    if (std::optional<ImageReadResult> failed = openFailure(path, file, what))
        return *failed;
    if (!bytes && !startsLikeJpeg(file.peek(3))) {
        QImageReader reader(&file);
        return decode(reader, what);
    }
    if (file.size() > kMaxFileBytes) {
        return failure(
            ImageReadStatus::CannotDecode,
            QStringLiteral("%1 is too large to be read (%2 MB).").arg(what, QString::number(file.size() / 1000000)));
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return failure(ImageReadStatus::CannotDecode,
                       QStringLiteral("%1 cannot be read: %2.").arg(what, file.errorString()));
    }
    ImageReadResult r = decodeBytes(data, what);
    if (bytes && r.ok())
        *bytes = data;
    return r;
}

ImageReadResult readImageData(const QByteArray& data)
{
    ensureAllocationLimit();
    return decodeBytes(data, QStringLiteral("The picture data"));
}

QString imageFileProblem(const QString& path)
{
    ensureAllocationLimit();
    const QString what = fileName(path);
    QFile file;
    if (std::optional<ImageReadResult> failed = openFailure(path, file, what))
        return failed->error;
    QImageReader reader(&file);
    prepare(reader);
    const std::optional<ImageReadResult> failed = headerFailure(reader, what);
    return failed ? failed->error : QString();
}

QSize readImageFileSize(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return announcedSize(file);
}

QSize readImageDataSize(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return announcedSize(buffer);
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
    CheckedFileDevice device(file);
    r = writeTo(&device, image, type, quality);
    if (!device.flushFile()) {
        file.cancelWriting();
        r.ok = false;
        if (device.outOfRoom())
            r.error = QStringLiteral("The file %1 could not be written: the disk is full.").arg(name);
        else
            r.error = QStringLiteral("The file %1 could not be written: %2.")
                          .arg(name, device.failure() ? qt_error_string(device.failure()) : file.errorString());
        return r;
    }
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
