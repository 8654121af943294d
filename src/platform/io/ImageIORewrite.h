#pragma once

#include "platform/io/ImageIO.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// Writes a JPEG file's picture again as a JPEG at `quality` (0..1), row by row: the decoded picture is
// never held whole, so a 100-megapixel photograph saved unchanged costs a few rows, not 400 MB. The
// file gets what writeImageFile would give it from the decoded picture: 72 dpi, the colour profile kept,
// no text keys. Only for a picture that needs no turning (no EXIF orientation) and decodes to three
// colour channels; nothing when the bytes are not such a JPEG or do not decode, so the caller takes the
// ordinary way, which gives its own message.
std::optional<ImageWriteResult> rewriteJpegFile(const QByteArray& jpeg, const QString& path, double quality);

} // namespace platform
