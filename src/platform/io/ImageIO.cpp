/*
 * Turns pictures into and out of files and bytes. Reads hand off to the imagedecode functions with
 * the caller's limits. Writes share one encoder, writeTo, which flattens JPEGs onto white, sets
 * the quality or the PNG compression, and reports failure as a sentence. encodeImage points
 * writeTo at an in-memory buffer. writeImageFile goes through writeFileThrough, which wraps a
 * QSaveFile in a CheckedFileDevice, flushes that device, and commits only afterwards, cancelling
 * the save on any failed write or encode.
 */
#include "platform/io/ImageIO.h"

#include "platform/io/CheckedFileDevice.h"
#include "platform/io/ImageIODecode.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

QString quoted(const QString& name)
{
    return QStringLiteral("\u201c%1\u201d").arg(name);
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
    // Reached only for a value outside the three enumerators.
    return {};
}

// True when no pixel lets anything show through.
bool opaque(const QImage& picture)
{
    // Each row is read as QRgb, so the picture must be 32 bits a pixel; flattenedOntoWhite passes
    // the result of toPlatformImage.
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
    // Converted first so every pixel is premultiplied ARGB32, which the formula below expects.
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
            // A half-transparent red stored as (128, 0, 0) with alpha 128 gives white = 127 and
            // the result (255, 127, 127). No sum passes 255, because a premultiplied channel never
            // exceeds its alpha.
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
        // NaN gives the best quality. 0.85 gives setQuality(85), and any value above 1 is clamped
        // to 100.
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
    // Changed on the local copy only, so the caller's picture keeps its own ratio.
    picture.setDevicePixelRatio(1.0);
    if (!writer.write(picture)) {
        r.error = QStringLiteral("The picture could not be encoded: %1.").arg(writer.errorString());
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace

bool ImageReadLimits::allows(QSize size) const
{
    const qint64 w = size.width();
    const qint64 h = size.height();
    // Widened to 64 bits first, so 20000 x 20000 multiplies without overflowing int. A zero or
    // negative side is refused.
    return w >= 1 && h >= 1 && w <= maxSide && h <= maxSide && w * h <= maxPixels;
}

bool imageSizeAllowed(QSize size)
{
    const qint64 w = size.width();
    const qint64 h = size.height();
    // The same test against the program-wide constants instead of a reader's limits.
    return w >= 1 && h >= 1 && w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxImagePixels;
}

QImage toPlatformImage(const QImage& image)
{
    // The copy shares the pixels until the conversion writes, then goes to the in-place form.
    return toPlatformImage(QImage(image));
}

QImage toPlatformImage(QImage&& image)
{
    if (image.isNull())
        return {};
    // In place where the two formats have the same depth (the RGB32 that JPEGs decode to): a full-size
    // photograph is not held twice.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    // A format other than the one asked for means the conversion failed, and null is returned.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return {};
    if (image.devicePixelRatio() != 1.0)
        image.setDevicePixelRatio(1.0);
    return std::move(image);
}

ImageReadResult readImageFile(const QString& path, QByteArray* bytes, const ImageReadLimits& limits)
{
    return imagedecode::readFile(path, bytes, limits);
}

ImageReadResult readImageData(const QByteArray& data, const ImageReadLimits& limits)
{
    return imagedecode::decode(data, QStringLiteral("The picture data"), limits);
}

QString imageFileProblem(const QString& path, const ImageReadLimits& limits)
{
    // The structure walk is quick, but reading a whole file of a gigabyte is not: the first
    // megabyte holds every header, and the decode checks the rest.
    constexpr qint64 kHeadBytes = qint64(1) << 20;
    const QString name = imagedecode::describeFile(path);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QStringLiteral("%1 does not exist.").arg(name);
    if (!info.isFile())
        return QStringLiteral("%1 is not a file.").arg(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!info.isReadable())
            return QStringLiteral("%1 cannot be read: you do not have permission to read it.").arg(name);
        return QStringLiteral("%1 cannot be opened: %2.").arg(name, file.errorString());
    }
    // Only as much as there is: QIODevice::read allocates all it is asked for.
    const QByteArray head = file.read(qMin(file.size(), kHeadBytes));
    // The file's full size lets the header walk tell a structure that is truncated from one that
    // just runs past the first megabyte.
    const std::optional<ImageReadResult> failed = imagedecode::headerFailure(head, name, limits, file.size());
    return failed ? failed->error : QString();
}

QSize readImageFileSize(const QString& path, const ImageReadLimits& limits)
{
    QByteArray data;
    // A returned result means the bytes could not be read. The empty name only feeds messages that
    // are dropped here.
    if (imagedecode::readFileBytes(path, QString(), data))
        return {};
    return imagedecode::announcedSize(data, limits);
}

QSize readImageDataSize(const QByteArray& data, const ImageReadLimits& limits)
{
    return imagedecode::announcedSize(data, limits);
}

ImageWriteResult encodeImage(const QImage& image, ImageFileType type, double quality, QByteArray* out)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ImageWriteResult r = writeTo(&buffer, image, type, quality);
    buffer.close();
    // On failure `out` gets an empty array, never a partial encoding.
    if (out)
        *out = r.ok ? bytes : QByteArray();
    return r;
}

ImageWriteResult writeImageFile(const QImage& image, const QString& path, ImageFileType type, double quality)
{
    if (image.isNull()) {
        ImageWriteResult r;
        // The whole path stands in when it has no file name part, as with "pictures/".
        const QString name = quoted(QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName());
        r.error = QStringLiteral("There is no picture to write to %1.").arg(name);
        return r;
    }
    return writeFileThrough(path, [&](QIODevice* device) { return writeTo(device, image, type, quality); });
}

ImageWriteResult writeFileThrough(const QString& path, const std::function<ImageWriteResult(QIODevice*)>& encode)
{
    ImageWriteResult r;
    const QString name = quoted(QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName());
    if (path.isEmpty()) {
        r.error = QStringLiteral("No file name was given for the picture.");
        return r;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        r.error = QStringLiteral("The file %1 could not be created: %2.").arg(name, file.errorString());
        return r;
    }
    // Every byte the encoder writes passes through the checked device, so a write cut short by a
    // full disk is caught even though Qt reports no error.
    CheckedFileDevice device(file);
    r = encode(&device);
    // Checked before r.ok, so a failed write gets the disk's message even when the encoder failed
    // too. Cancelling leaves any existing file at the path unchanged.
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
        // The encoder's own sentence follows the file name, and nothing is committed.
        r.error = QStringLiteral("The file %1 could not be written. %2").arg(name, r.error);
        return r;
    }
    // The target is replaced only here, after every byte has been flushed.
    if (!file.commit()) {
        r.ok = false;
        r.error = QStringLiteral("The file %1 could not be saved: %2.").arg(name, file.errorString());
    }
    return r;
}

} // namespace platform
