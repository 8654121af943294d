#include "render/EffectCarriedDocument.h"

#include "platform/ImageIO.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// No picture we open comes near this; a larger file is refused before it is read into memory.
constexpr qint64 kMaxDocumentBytes = qint64(1) << 30;

} // namespace

CarriedDocument EffectCarriedDocument::read(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() > kMaxDocumentBytes)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    CarriedDocument document;
    document.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    document.image = decode(document.bytes);
    if (document.image.isNull())
        return {};
    return document;
}

QImage EffectCarriedDocument::decode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    return platform::readImageData(bytes).image;
}

bool EffectCarriedDocument::canRead(const QString& path)
{
    return platform::imageSizeAllowed(platform::readImageFileSize(path));
}

QString EffectCarriedDocument::unreadableText(const QString& path)
{
    return QStringLiteral("\u201c%1\u201d is not a JPEG, PNG or TIFF picture that can be opened, or it is larger "
                          "than %2 pixels a side.")
        .arg(QFileInfo(path).fileName())
        .arg(platform::kMaxImageSide);
}

void EffectCarriedDocument::open(const QString& path, const QByteArray& bytes)
{
    imagepath_ = path;
    imagedata_ = bytes;
}

void EffectCarriedDocument::showPicture(platform::Size pixelSize, const QImage& shown)
{
    originimagesize_ = pixelSize;
    firstloadimage_ = shown;
    noteBaseChanged();
}

void EffectCarriedDocument::resetEdits()
{
    setNRation(0);
    iscroped_ = false;
    // The old crop belongs to the old picture; a full-resolution crop is worth giving back.
    cropimage_ = QImage();
    cropsmallimage_ = QImage();
}

void EffectCarriedDocument::setCrop(const QImage& crop, const QImage& small)
{
    iscroped_ = true;
    cropimage_ = crop;
    cropsmallimage_ = small;
    noteBaseChanged();
}

void EffectCarriedDocument::setNRation(int degrees)
{
    if (degrees != nRation_)
        noteBaseChanged();
    nRation_ = degrees;
}

std::optional<QSize> EffectCarriedDocument::outputSize() const
{
    QSize size;
    if (iscroped_) {
        size = cropimage_.size();
    } else {
        QByteArray bytes = imagedata_;
        QBuffer buffer(&bytes);
        size = QImageReader(&buffer).size();
    }
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    switch (nRation_) {
    case 0:
    case 180:
        return size;
    case 90:
    case 270:
        return size.transposed();
    default:
        return std::nullopt;
    }
}
