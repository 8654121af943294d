#include "platform/ImageIOScaled.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <mutex>

namespace platform {

namespace {

ImageReadResult failed(ImageReadStatus status, const QString& error)
{
    ImageReadResult r;
    r.status = status;
    r.error = error;
    return r;
}

} // namespace

ImageReadResult readImageFileScaled(const QString& path, QSize decodeSize)
{
    if (!decodeSize.isValid() || decodeSize.isEmpty())
        return readImageFile(path);
    const QFileInfo info(path);
    const QString name =
        QStringLiteral("The file \u201c%1\u201d").arg(info.fileName().isEmpty() ? path : info.fileName());
    // Only regular files: a pipe or a device could block for ever.
    if (path.isEmpty() || !info.isFile())
        return failed(ImageReadStatus::CannotOpen, QStringLiteral("%1 is not a file.").arg(name));
    static std::once_flag limitSet;
    std::call_once(limitSet, [] { QImageReader::setAllocationLimit(kImageReaderAllocationLimitMiB); });
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return failed(ImageReadStatus::CannotOpen,
                      QStringLiteral("%1 could not be opened: %2.").arg(name, file.errorString()));
    }
    QImageReader reader(&file);
    reader.setAutoTransform(false);
    const QSize announced = reader.canRead() ? reader.size() : QSize();
    if (!announced.isValid() || announced.isEmpty())
        return failed(ImageReadStatus::CannotDecode, QStringLiteral("%1 is not a picture that can be read.").arg(name));
    if (!imageSizeAllowed(announced))
        return failed(ImageReadStatus::CannotDecode, QStringLiteral("%1 is too large.").arg(name));
    const QSize fitted = announced.scaled(decodeSize, Qt::KeepAspectRatioByExpanding);
    if (fitted.width() < announced.width() && fitted.width() >= 1 && fitted.height() >= 1)
        reader.setScaledSize(fitted);
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        return failed(ImageReadStatus::CannotDecode,
                      QStringLiteral("%1 could not be read: %2.").arg(name, reader.errorString()));
    }
    ImageReadResult r;
    r.image = toPlatformImage(image);
    if (r.image.isNull())
        return failed(ImageReadStatus::CannotDecode,
                      QStringLiteral("%1 could not be read: not enough memory.").arg(name));
    r.status = ImageReadStatus::Ok;
    return r;
}

} // namespace platform
