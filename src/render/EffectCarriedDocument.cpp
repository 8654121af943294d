/*
 * Reads picture files into CarriedDocument values and keeps the open document's state;
 * showPicture, setCrop and a changed rotation bump the base generation, while open only stores
 * path and bytes.
 */
#include "render/EffectCarriedDocument.h"

#include "platform/io/ImageIO.h"

CarriedDocument EffectCarriedDocument::read(const QString& path)
{
    CarriedDocument document;
    document.path = path;
    // The reader fills document.bytes through the pointer, so the document keeps the bytes beside
    // the decoded picture.
    platform::ImageReadResult read = platform::readImageFile(path, &document.bytes);
    document.image = std::move(read.image);
    document.pixelSize = read.size;
    document.error = read.error;
    return document;
}

QImage EffectCarriedDocument::decode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    return platform::readImageData(bytes).image;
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
    // Dropping the crop bumps no generation by itself; only a rotation that was not 0 does,
    // through setNRation.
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
    // Setting the same rotation again leaves caches made from the base valid.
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
        // The upright size of the file as loaded: the full-size render starts from its bytes.
        size = platform::readImageDataSize(imagedata_);
    }
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    switch (nRation_) {
    case 0:
    case 180:
        return size;
    case 90:
    case 270:
        // For example, a 4000 x 3000 crop turned 90 degrees saves as 3000 x 4000.
        return size.transposed();
    default:
        return std::nullopt;
    }
}
