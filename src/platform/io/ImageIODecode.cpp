#include "platform/io/ImageIODecode.h"

#include "platform/io/ImageIOGuard.h"
#include "platform/io/ImageIOHeader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <mutex>

namespace platform::imagedecode {

namespace {

// Files are read whole to walk their structure and to keep their bytes; none we would decode comes
// near this (the largest picture, uncompressed at 16 bits a sample, is 1.2 GB).
constexpr qint64 kMaxFileBytes = qint64(1300) << 20;

void ensureAllocationLimit()
{
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(kImageReaderAllocationLimitMiB); });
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

ImageReadResult truncated(const QString& name)
{
    return failure(ImageReadStatus::CannotDecode,
                   QStringLiteral("%1 is incomplete: it ends before the picture does.").arg(name));
}

ImageReadResult damaged(const QString& name)
{
    return failure(ImageReadStatus::CannotDecode,
                   QStringLiteral("%1 is damaged: the picture in it cannot be decoded.").arg(name));
}

// A reader that knows the format yet cannot get the pixels out: the file stops short or is damaged
// inside.
ImageReadResult undecodable(const QString& name)
{
    return failure(ImageReadStatus::CannotDecode,
                   QStringLiteral("%1 is incomplete or damaged: the picture in it cannot be decoded.").arg(name));
}

ImageReadResult tooLarge(const QString& name, QSize size, const ImageReadLimits& limits)
{
    // One arg() for all, so a "%2" in the file's name is never replaced.
    return failure(ImageReadStatus::CannotDecode,
                   QStringLiteral("%1 is too large (%2 \u00d7 %3 pixels; the largest picture that opens has %4 "
                                  "pixels a side and %5 million pixels in all).")
                       .arg(name, QString::number(size.width()), QString::number(size.height()),
                            QString::number(limits.maxSide), QString::number(double(limits.maxPixels) / 1e6, 'g', 4)));
}

ImageReadResult tooManyScans(const QString& name, int scans, const ImageReadLimits& limits)
{
    return failure(ImageReadStatus::CannotDecode,
                   QStringLiteral("%1 is damaged: it repeats its picture in %2 scans, and a picture needs no "
                                  "more than %3.")
                       .arg(name, QString::number(scans), QString::number(limits.maxJpegScans)));
}

ImageReadResult stopped(const ImageIOGuard& guard, const QString& name, const ImageReadLimits& limits)
{
    if (guard.cancelled())
        return failure(ImageReadStatus::Cancelled,
                       QStringLiteral("%1 was not opened: its reading was cancelled.").arg(name));
    return failure(ImageReadStatus::TimedOut,
                   QStringLiteral("%1 took longer than %2 seconds to decode and was refused.")
                       .arg(name, QString::number(double(limits.milliseconds) / 1000.0, 'g', 3)));
}

// The bytes a decoder allocates for the declared size, in its widest form for the file.
bool fitsAllocationLimit(QSize size, int bytesPerPixel)
{
    return qint64(size.width()) * size.height() * bytesPerPixel <= (qint64(kImageReaderAllocationLimitMiB) << 20);
}

// The size the picture has once the file's orientation is applied.
QSize uprightSize(QImageReader& reader)
{
    const QSize stored = reader.size();
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
}

void prepare(QImageReader& reader, bool upright)
{
    // Only the format the first bytes named: never a guess from the name or from every plugin in turn.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(upright);
}

} // namespace

QString describeFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return QStringLiteral("The file \u201c%1\u201d").arg(name.isEmpty() ? path : name);
}

std::optional<ImageReadResult> readFileBytes(const QString& path, const QString& name, QByteArray& data)
{
    data.clear();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return failure(ImageReadStatus::CannotOpen, QStringLiteral("%1 does not exist.").arg(name));
    // Only regular files: a folder cannot be read and a pipe or a device could block for ever.
    if (!info.isFile())
        return failure(ImageReadStatus::CannotOpen, QStringLiteral("%1 is not a file.").arg(name));
    QFile file(path);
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
    if (file.size() > kMaxFileBytes) {
        return failure(
            ImageReadStatus::CannotDecode,
            QStringLiteral("%1 is too large to be read (%2 MB).").arg(name, QString::number(file.size() / 1000000)));
    }
    data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        data.clear();
        return failure(ImageReadStatus::CannotDecode,
                       QStringLiteral("%1 cannot be read: %2.").arg(name, file.errorString()));
    }
    return std::nullopt;
}

std::optional<ImageReadResult> headerFailure(const QByteArray& data, const QString& name, const ImageReadLimits& limits,
                                             qint64 wholeSize)
{
    if (data.isEmpty())
        return failure(ImageReadStatus::CannotDecode, QStringLiteral("%1 is empty.").arg(name));
    const ImageHeader header = readImageHeader(data, wholeSize);
    if (header.format == ImageFormat::Unknown)
        return notAPicture(name);
    // The size first: a picture too large is refused whatever else is wrong with it.
    if (header.size.isValid() && !limits.allows(header.size))
        return tooLarge(name, header.size, limits);
    const bool wholeFile = wholeSize < 0 || wholeSize <= data.size();
    if (header.problem == ImageHeader::Problem::Damaged)
        return damaged(name);
    if (header.problem == ImageHeader::Problem::Truncated && wholeFile)
        return truncated(name);
    if (header.scans > limits.maxJpegScans)
        return tooManyScans(name, header.scans, limits);
    if (header.size.isValid() && !fitsAllocationLimit(header.size, header.bytesPerPixel))
        return tooLarge(name, header.size, limits);
    return std::nullopt;
}

ImageReadResult decode(const QByteArray& data, const QString& name, const ImageReadLimits& limits,
                       const DecodeRequest& request)
{
    ensureAllocationLimit();
    if (std::optional<ImageReadResult> failed = headerFailure(data, name, limits))
        return *failed;
    const ImageHeader header = readImageHeader(data);
    ImageIOGuard guard(data, limits.milliseconds, limits.cancel);
    QImageReader reader(&guard, qtFormatName(header.format));
    prepare(reader, request.upright);
    if (!reader.canRead())
        return guard.stopped() ? stopped(guard, name, limits) : undecodable(name);
    const QSize announced = request.upright ? uprightSize(reader) : reader.size();
    if (!announced.isValid() || announced.isEmpty())
        return guard.stopped() ? stopped(guard, name, limits) : undecodable(name);
    if (!limits.allows(announced))
        return tooLarge(name, announced, limits);
    // Of the formats we read, only JPEG's decoder scales while it decodes; Qt scales the others after.
    const bool scales = !request.coverWhileDecoding || header.format == ImageFormat::JPEG;
    if (request.cover.isValid() && !request.cover.isEmpty() && scales) {
        const QSize stored = reader.size();
        // The cover is upright; the decoder scales the picture as stored, before any turn.
        const QSize cover = announced == stored ? request.cover : request.cover.transposed();
        const QSize fitted = stored.scaled(cover, Qt::KeepAspectRatioByExpanding);
        if (fitted.width() < stored.width() && fitted.width() >= 1 && fitted.height() >= 1)
            reader.setScaledSize(fitted);
    }
    QImage image;
    const bool read = reader.read(&image) && !image.isNull();
    // A JPEG decoder whose reads fail makes up an end and returns what it has: a stop wins.
    if (guard.stopped())
        return stopped(guard, name, limits);
    if (!read) {
        // Qt's reader refuses a picture above its allocation limit as if the data were bad.
        if (!fitsAllocationLimit(announced, 8))
            return tooLarge(name, announced, limits);
        return undecodable(name);
    }
    if (!limits.allows(image.size()))
        return tooLarge(name, image.size(), limits);

    ImageReadResult r;
    r.size = announced;
    r.image = toPlatformImage(std::move(image));
    if (r.image.isNull()) {
        return failure(ImageReadStatus::CannotDecode,
                       QStringLiteral("%1 cannot be read: there is not enough memory.").arg(name));
    }
    r.status = ImageReadStatus::Ok;
    return r;
}

QSize announcedSize(const QByteArray& data, const ImageReadLimits& limits)
{
    ensureAllocationLimit();
    // The size is the caller's to judge: only the structure is checked here.
    const ImageHeader header = readImageHeader(data);
    if (header.format == ImageFormat::Unknown || header.problem != ImageHeader::Problem::None ||
        header.scans > limits.maxJpegScans)
        return {};
    ImageIOGuard guard(data, limits.milliseconds, limits.cancel);
    QImageReader reader(&guard, qtFormatName(header.format));
    prepare(reader, true);
    if (!reader.canRead())
        return {};
    const QSize size = uprightSize(reader);
    return size.isValid() && !guard.stopped() ? size : QSize();
}

ImageReadResult readFile(const QString& path, QByteArray* bytes, const ImageReadLimits& limits,
                         const DecodeRequest& request)
{
    if (bytes)
        bytes->clear();
    const QString name = describeFile(path);
    QByteArray data;
    if (std::optional<ImageReadResult> failed = readFileBytes(path, name, data))
        return *failed;
    ImageReadResult r = decode(data, name, limits, request);
    if (bytes && r.ok())
        *bytes = std::move(data);
    return r;
}

} // namespace platform::imagedecode
