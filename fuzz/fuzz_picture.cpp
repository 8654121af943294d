// Picture bytes as opening a file reads them: the structure walked (whole, and the first part alone as
// a drop's check does), the announced size, the decode turned upright, and, for bytes that decode, the
// file's checks and the smaller decode the fill textures and thumbnails use. The limits are the
// program's with small caps, so one input costs milliseconds however large a picture it declares.
#include "FuzzSupport.h"

#include "platform/io/ImageIO.h"
#include "platform/io/ImageIOHeader.h"
#include "platform/io/ImageIOScaled.h"

namespace {

platform::ImageReadLimits smallCaps()
{
    platform::ImageReadLimits limits;
    limits.maxSide = 256;
    limits.maxPixels = 256 * 256;
    limits.maxJpegScans = 32;
    limits.milliseconds = 2000;
    return limits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    static const platform::ImageReadLimits limits = smallCaps();
    const QByteArray bytes = fuzz::bytesOf(data, size);

    platform::readImageHeader(bytes.left(bytes.size() / 2), bytes.size());
    platform::readImageDataSize(bytes, limits);
    if (!platform::readImageData(bytes, limits).ok())
        return 0;
    const QString path = fuzz::writeScratch(QStringLiteral("picture.jpg"), bytes);
    platform::imageFileProblem(path, limits);
    platform::readImageFileScaled(path, QSize(16, 16), limits);
    return 0;
}
