/*
 * Builds hostile picture files from small pictures that Qt encodes, then patches their bytes in
 * place: the size fields of PNG, TIFF and JPEG headers, TIFF strip counts, a PNG chunk length and
 * repeated JPEG scans. It also makes hand-written files whose contents differ from their
 * extensions. Small helpers write and read fixed-width integers at byte offsets and recompute the
 * PNG header checksum.
 */
#include "support/HostilePictures.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace hostile {

namespace {

// Paints a light background with a red top-left quarter and a blue bottom-right quarter. w - w / 2
// covers odd sizes, so for w = 5 the blue block starts at column 2 and is 3 wide.
QImage drawing(int w, int h, QImage::Format format)
{
    QImage image(w, h, format);
    image.fill(QColor(230, 220, 200));
    QPainter painter(&image);
    painter.fillRect(0, 0, w / 2, h / 2, QColor(200, 40, 30));
    painter.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(20, 60, 200));
    return image;
}

QByteArray encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

void putBig32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = char(value >> (24 - 8 * k));
}

void putLittle(QByteArray& bytes, qsizetype at, quint64 value, int count)
{
    for (int k = 0; k < count; ++k)
        bytes[at + k] = char(value >> (8 * k));
}

// Reads `count` bytes as a little-endian integer. The uchar cast keeps bytes above 0x7f from
// sign-extending.
quint64 little(const QByteArray& bytes, qsizetype at, int count)
{
    quint64 v = 0;
    for (int k = 0; k < count; ++k)
        v |= quint64(uchar(bytes[at + k])) << (8 * k);
    return v;
}

// This is the standard CRC-32 that PNG chunks carry: reflected polynomial 0xedb88320, an all-ones
// start and a final inversion.
quint32 crc32(const char* data, int length)
{
    quint32 crc = 0xffffffffu;
    for (int i = 0; i < length; ++i) {
        crc ^= static_cast<quint8>(data[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace

QByteArray pngResized(QByteArray png, quint32 width, quint32 height)
{
    // After the 8-byte signature come IHDR's length (at 8) and type (at 12), so width sits at 16
    // and height at 20. The checksum covers the type and the 13 data bytes, 17 bytes from 12, and
    // is stored at 29.
    putBig32(png, 16, width);
    putBig32(png, 20, height);
    putBig32(png, 29, crc32(png.constData() + 12, 17));
    return png;
}

// Each entry's contents differ from what its extension says. Two of them also declare huge sizes
// with few bytes: 100000 a side in the SVG, and 20000 x 20000 with only 64 bytes of pixels in
// portable.png.
std::vector<Picture> disguised()
{
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                         "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                         35);
    return {
        {"drawing.png", R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="100000" )"
                        R"(height="100000"><rect width="100%" height="100%" fill="red"/></svg>)"},
        {"drawing.jpg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle r="9"/></svg>)"},
        {"pixmap.png", "/* XPM */\nstatic char *p[] = {\"2 1 2 1\", \"a c #ff0000\", \"b c #0000ff\", \"ab\"};\n"},
        {"bitmap.png", "#define b_width 8\n#define b_height 1\nstatic char b_bits[] = {0x55};\n"},
        {"portable.png", QByteArray("P6\n20000 20000\n255\n") + QByteArray(64, '\x7f')},
        {"small.jpg", QByteArray("P5\n2 2\n255\n") + QByteArray(4, '\x40')},
        {"animation.png", gif},
    };
}

QByteArray pngWithHugeChunk()
{
    // The signature and the whole IHDR chunk end at byte 33. The new chunk's 8-byte header plus
    // the 16 bytes after it bring the file to 57 bytes.
    QByteArray png = encoded(drawing(1, 1, QImage::Format_RGB32), "PNG").left(33);
    QByteArray chunk(8, '\0');
    putBig32(chunk, 0, 0x40000000);
    chunk.replace(4, 4, "iCCP");
    return png + chunk + QByteArray("icc\0\0\x78\x9c\x03\x00\x00\x00\x00\x01\x00\x00", 16);
}

QByteArray deepPngClaiming(quint32 width, quint32 height)
{
    return pngResized(encoded(drawing(4, 3, QImage::Format_RGBA64), "PNG"), width, height);
}

QByteArray tiffWithStrips(quint32 strips)
{
    QByteArray tiff = encoded(drawing(8, 6, QImage::Format_RGB32), "TIFF");
    // This is the offset of the first directory, whose entries are 12 bytes each: tag, type, count
    // and value.
    const qsizetype directory = qsizetype(little(tiff, 4, 4));
    const int entries = int(little(tiff, directory, 2));
    for (int e = 0; e < entries; ++e) {
        // at + 4 is the entry's count field, so the table claims `strips` offsets while the stored
        // offsets stay as written.
        const qsizetype at = directory + 2 + e * 12;
        if (little(tiff, at, 2) == 273) // StripOffsets
            putLittle(tiff, at + 4, strips, 4);
    }
    return tiff;
}

QByteArray tiffClaiming(quint32 width, quint32 height)
{
    QByteArray tiff = encoded(drawing(8, 6, QImage::Format_RGB32), "TIFF");
    // Qt writes little-endian TIFFs; width and height are short or long values in their entries.
    const qsizetype directory = qsizetype(little(tiff, 4, 4));
    const int entries = int(little(tiff, directory, 2));
    for (int e = 0; e < entries; ++e) {
        const qsizetype at = directory + 2 + e * 12;
        const quint64 tag = little(tiff, at, 2);
        // Type 3 is SHORT and fills 2 bytes of the value field, while other types get 4. A width
        // above 65535 in a SHORT entry therefore keeps only its low 16 bits.
        const int bytes = little(tiff, at + 2, 2) == 3 ? 2 : 4;
        if (tag == 256)
            putLittle(tiff, at + 8, width, bytes);
        else if (tag == 257)
            putLittle(tiff, at + 8, height, bytes);
    }
    return tiff;
}

QByteArray bigTiffClaiming(quint64 width, quint64 height)
{
    // Eight header bytes come first, then an 8-byte offset set to 16, so the directory follows
    // right after.
    QByteArray tiff("II+\0\x08\0\0\0", 8);
    tiff.append(QByteArray(8, '\0'));
    putLittle(tiff, 8, 16, 8);
    // The directory holds an 8-byte entry count of 2, two 20-byte entries (tag, type, 8-byte
    // count, 8-byte value) and an 8-byte next-directory offset left at zero.
    QByteArray directory(8 + 2 * 20 + 8, '\0');
    putLittle(directory, 0, 2, 8);
    const quint64 values[2] = {width, height};
    for (int e = 0; e < 2; ++e) {
        const qsizetype at = 8 + e * 20;
        putLittle(directory, at, 256 + quint64(e), 2);
        putLittle(directory, at + 2, 16, 2); // long8
        putLittle(directory, at + 4, 1, 8);
        putLittle(directory, at + 12, values[e], 8);
    }
    return tiff + directory;
}

QByteArray progressiveJpeg(int w, int h, int scans)
{
    const QByteArray jpeg = encoded(drawing(w, h, QImage::Format_RGB32), "JPEG", true);
    // Copies of the last scan, from its start-of-scan marker up to the end marker, are inserted
    // before the end marker until the file holds `scans` scans. With 10 scans written and scans =
    // 50 it gains 40 copies; with scans at 10 or below the file is unchanged.
    const qsizetype end = jpeg.lastIndexOf(QByteArray("\xff\xd9", 2));
    const qsizetype last = jpeg.lastIndexOf(QByteArray("\xff\xda", 2));
    const int written = int(jpeg.count(QByteArray("\xff\xda", 2)));
    QByteArray out = jpeg.left(end);
    const QByteArray scan = jpeg.mid(last, end - last);
    for (int k = written; k < scans; ++k)
        out += scan;
    return out + jpeg.mid(end);
}

QByteArray jpegWithSegmentLength(quint16 length)
{
    // Bytes 4 and 5 follow the start marker and the first segment's marker, and they take the
    // big-endian length: 0x1234 becomes 0x12 then 0x34.
    QByteArray jpeg = encoded(drawing(16, 16, QImage::Format_RGB32), "JPEG");
    // The segment right after the start marker (Qt writes JFIF's APP0 there).
    jpeg[4] = char(length >> 8);
    jpeg[5] = char(length & 0xff);
    return jpeg;
}

} // namespace hostile
