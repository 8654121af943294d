/*
 * Reads a picture file into a CarriedDocument that keeps its bytes, decoded image and any error,
 * and decodes kept bytes again; empty bytes give a null image.
 */
#include "effects/EffectCarriedViewDocument.h"

#include "platform/ImageIO.h"

CarriedDocument readCarriedDocument(const QString& path)
{
    CarriedDocument document;
    platform::ImageReadResult read = platform::readImageFile(path, &document.bytes);
    document.image = std::move(read.image);
    document.error = read.error;
    return document;
}

QImage decodeCarriedBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    return platform::readImageData(bytes).image;
}
