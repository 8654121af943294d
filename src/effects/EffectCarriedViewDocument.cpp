#include "effects/EffectCarriedViewDocument.h"

#include "platform/ImageIO.h"

#include <QFile>
#include <QFileInfo>

namespace {

// No picture we open comes near this; a larger file is refused before it is read into memory.
constexpr qint64 kMaxDocumentBytes = qint64(1) << 30;

} // namespace

CarriedDocument readCarriedDocument(const QString& path)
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
    document.image = decodeCarriedBytes(document.bytes);
    if (document.image.isNull())
        return {};
    return document;
}

QImage decodeCarriedBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    return platform::readImageData(bytes).image;
}

bool canReadPictureFile(const QString& path)
{
    return platform::imageSizeAllowed(platform::readImageFileSize(path));
}

QString unreadablePictureText(const QString& path)
{
    return QStringLiteral("\u201c%1\u201d is not a JPEG, PNG or TIFF picture that can be opened, or it is larger "
                          "than %2 pixels a side.")
        .arg(QFileInfo(path).fileName())
        .arg(platform::kMaxImageSide);
}
