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

} // namespace platform
