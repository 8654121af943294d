/*
 * Reads a picture file's bytes once and hands them to the shared decoder with a request saying
 * what size to cover. Failures to read the file come back from readFileBytes before any decoding,
 * and the decoder checks the limits. The two readers differ only in the request they build and in
 * whether the bytes are handed back.
 */
#include "platform/ImageIOScaled.h"

#include "platform/ImageIODecode.h"

namespace platform {

ImageReadResult readImageFileScaled(const QString& path, QSize decodeSize, const ImageReadLimits& limits)
{
    const QString name = imagedecode::describeFile(path);
    QByteArray data;
    if (std::optional<ImageReadResult> failed = imagedecode::readFileBytes(path, name, data))
        return *failed;
    imagedecode::DecodeRequest request;
    request.cover = decodeSize;
    // The whole picture is the whole file as every reader gives it, upright.
    request.upright = !decodeSize.isValid() || decodeSize.isEmpty();
    return imagedecode::decode(data, name, limits, request);
}

ImageReadResult readImageFileCovering(const QString& path, QSize cover, QByteArray* bytes,
                                      const ImageReadLimits& limits)
{
    // Cleared first, so a failed read never leaves bytes from an earlier call in the caller's
    // buffer.
    if (bytes)
        bytes->clear();
    const QString name = imagedecode::describeFile(path);
    QByteArray data;
    if (std::optional<ImageReadResult> failed = imagedecode::readFileBytes(path, name, data))
        return *failed;
    imagedecode::DecodeRequest request;
    request.cover = cover;
    request.coverWhileDecoding = true;
    ImageReadResult r = imagedecode::decode(data, name, limits, request);
    // Handed back only when the picture decoded; moving is fine because data is not used after
    // decode.
    if (bytes && r.ok())
        *bytes = std::move(data);
    return r;
}

} // namespace platform
