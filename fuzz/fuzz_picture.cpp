// The picture file as opening it does: the header checks, the whole decode turned upright, the kept
// bytes decoded again, and the smaller decode the fill textures and thumbnails use.
#include "FuzzSupport.h"

#include "platform/ImageIO.h"
#include "platform/ImageIOScaled.h"
#include "render/EffectCarriedDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString path = fuzz::writeScratch(QStringLiteral("picture.jpg"), bytes);

    platform::imageFileProblem(path);
    platform::readImageFileSize(path);
    const CarriedDocument document = EffectCarriedDocument::read(path);
    if (document.ok())
        EffectCarriedDocument::decode(document.bytes);
    platform::readImageFileScaled(path, QSize(64, 64));
    return 0;
}
