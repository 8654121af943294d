#pragma once

#include "platform/ImageIO.h"

// Reading a picture file at a smaller size: decoders that can (JPEG) skip the detail a small copy
// does not need, so a fill texture or a thumbnail of a large photo decodes in a fraction of the time.
namespace platform {

// The first picture of a regular file, decoded to cover `decodeSize` (aspect ratio kept, never
// enlarged); an invalid or empty `decodeSize` decodes the whole picture. The file's announced size
// must pass the limits. EXIF orientation is not applied.
ImageReadResult readImageFileScaled(const QString& path, QSize decodeSize, const ImageReadLimits& limits = {});

} // namespace platform
