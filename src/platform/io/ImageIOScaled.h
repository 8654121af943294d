#pragma once

#include "platform/io/ImageIO.h"

// Reading a picture file at a smaller size: decoders that can (JPEG) skip the detail a small copy
// does not need, so a fill texture or a thumbnail of a large photo decodes in a fraction of the time.
namespace platform {

// The first picture of a regular file, decoded to cover `decodeSize` (aspect ratio kept, never
// enlarged); an invalid or empty `decodeSize` decodes the whole picture. The file's announced size
// must pass the limits. EXIF orientation is not applied.
ImageReadResult readImageFileScaled(const QString& path, QSize decodeSize, const ImageReadLimits& limits = {});

// The first picture of a regular file, upright, decoded no smaller than needed to cover `cover`
// (aspect ratio kept, never enlarged) where the decoder skips detail itself (JPEG), else whole: a
// display copy made from it looks as one made from the whole picture, while a large photograph is
// never held whole. The result's size is the whole picture's.
// With `bytes`, the file's bytes are handed back there when it decodes.
ImageReadResult readImageFileCovering(const QString& path, QSize cover, QByteArray* bytes,
                                      const ImageReadLimits& limits = {});

} // namespace platform
