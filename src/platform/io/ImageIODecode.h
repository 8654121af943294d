#pragma once

#include "platform/io/ImageIO.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

// The one road from encoded bytes to a picture that every reader of picture files takes: the format
// from the first bytes, the structure and the declared size checked against the limits, then Qt's
// reader for that one format, on a device that stops it at the time bound or on cancel.
namespace platform::imagedecode {

// "The file “name”" for a path.
QString describeFile(const QString& path);

// Reads a regular file whole into `data`; the failure, if there is one, says why (missing, not a
// regular file, no permission, empty, larger than any picture we open).
std::optional<ImageReadResult> readFileBytes(const QString& path, const QString& name, QByteArray& data);

// What the bytes alone show is wrong, before any decoder sees them: not a format we read, cut short,
// damaged, too large, too many scans. `wholeSize` as readImageHeader takes it.
std::optional<ImageReadResult> headerFailure(const QByteArray& data, const QString& name, const ImageReadLimits& limits,
                                             qint64 wholeSize = -1);

struct DecodeRequest {
    // Decode to cover this size (aspect ratio kept, never enlarged) where the decoder can skip detail;
    // invalid: the whole picture.
    QSize cover;
    // The cover only where the decoder skips the detail itself (JPEG); any other picture whole, as
    // scaling it afterwards would only add a copy.
    bool coverWhileDecoding = false;
    // Turned and mirrored upright as the file's orientation says.
    bool upright = true;
};

ImageReadResult decode(const QByteArray& data, const QString& name, const ImageReadLimits& limits,
                       const DecodeRequest& request = {});

// Reads the file at `path` and decodes it as `request` asks; `bytes`, when given, gets the file's
// bytes when the picture decoded, and is left empty otherwise.
ImageReadResult readFile(const QString& path, QByteArray* bytes, const ImageReadLimits& limits,
                         const DecodeRequest& request = {});

// The upright size the header announces, after the same checks; invalid when they fail.
QSize announcedSize(const QByteArray& data, const ImageReadLimits& limits);

} // namespace platform::imagedecode
