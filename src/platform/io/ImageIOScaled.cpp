/*
 * Both readers fill a DecodeRequest and pass it to imagedecode::readFile; they differ in whether a
 * JPEG is shrunk while decoding and whether orientation is applied.
 */
#include "platform/io/ImageIOScaled.h"

#include "platform/io/ImageIODecode.h"

namespace platform {

ImageReadResult readImageFileScaled(const QString& path, QSize decodeSize, const ImageReadLimits& limits)
{
    // Here a valid, non-empty size is never turned upright.
    imagedecode::DecodeRequest request;
    request.cover = decodeSize;
    // The whole picture is the whole file as every reader gives it, upright.
    request.upright = !decodeSize.isValid() || decodeSize.isEmpty();
    return imagedecode::readFile(path, nullptr, limits, request);
}

ImageReadResult readImageFileCovering(const QString& path, QSize cover, QByteArray* bytes,
                                      const ImageReadLimits& limits)
{
    imagedecode::DecodeRequest request;
    request.cover = cover;
    // Only a JPEG comes back smaller; any other format decodes whole.
    request.coverWhileDecoding = true;
    return imagedecode::readFile(path, bytes, limits, request);
}

} // namespace platform
