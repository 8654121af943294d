#pragma once

#include <QByteArray>
#include <QSize>

// What a picture file says about itself before any decoder sees it: its format from its first bytes,
// the size it declares, and whether its structure holds together. Qt's readers trust a declared chunk
// length or a count of scans and can spend minutes or gigabytes on a few hostile bytes; this walk
// reads the structure itself, in time proportional to the file's length, allocating nothing.
namespace platform {

enum class ImageFormat { Unknown, JPEG, PNG, TIFF };

struct ImageHeader {
    enum class Problem {
        None,
        Truncated, // the structure runs past the end of the bytes
        Damaged,   // the structure is broken where the bytes are all there
    };
    ImageFormat format = ImageFormat::Unknown;
    QSize size;            // as stored (before any orientation); invalid when the header gives none
    int bytesPerPixel = 4; // of the picture the decoder allocates: 8 for 16-bit samples
    int scans = 0;         // JPEG: the number of scans (start-of-scan markers) before the end
    Problem problem = Problem::None;
};

// The format the first bytes name; Unknown for anything but JPEG, PNG and TIFF (BigTIFF included).
ImageFormat sniffImageFormat(const QByteArray& head);

// The file's bytes, walked: the format, the declared size, the JPEG's scans, and the first problem of
// structure met. `wholeSize` is the file's length when `data` holds only its start (-1: all of it);
// the walk then stops at the end of `data` with Truncated, and calls Damaged only what the whole
// file could not hold either.
ImageHeader readImageHeader(const QByteArray& data, qint64 wholeSize = -1);

// Qt's name of the format ("jpeg", "png", "tiff"); empty for Unknown.
QByteArray qtFormatName(ImageFormat format);

} // namespace platform
