#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Small files of the kinds that have held picture readers for minutes or gigabytes: other formats in
// a picture's name, headers that declare sizes far beyond the pixels, chunks and segments whose
// lengths lie, progressive JPEGs that repeat their scans, and files cut short. Made in code, a few
// kilobytes each; the tests and the fuzzers' seeds share them.
namespace hostile {

struct Picture {
    QString name; // a file name with the extension the file pretends to
    QByteArray bytes;
};

// An SVG, XPM, XBM, PPM and GIF, each named as a PNG or a JPEG.
std::vector<Picture> disguised();

// A PNG whose header's width and height are replaced (its checksum mended).
QByteArray pngResized(QByteArray png, quint32 width, quint32 height);
// A 1 x 1 PNG followed by a chunk whose length says a gigabyte, 57 bytes in all.
QByteArray pngWithHugeChunk();
// A small PNG of 16-bit samples whose header says width x height.
QByteArray deepPngClaiming(quint32 width, quint32 height);
// A small TIFF whose first directory says width x height (at most 65535 a side).
QByteArray tiffClaiming(quint32 width, quint32 height);
// A small TIFF whose strip table says it holds `strips` strips.
QByteArray tiffWithStrips(quint32 strips);
// A BigTIFF header with one directory that says width x height and nothing else.
QByteArray bigTiffClaiming(quint64 width, quint64 height);
// A progressive JPEG of w x h whose last scan is repeated until the file holds `scans` scans.
QByteArray progressiveJpeg(int w, int h, int scans);
// A JPEG whose first segment after the start says a length of `length` bytes.
QByteArray jpegWithSegmentLength(quint16 length);

} // namespace hostile
