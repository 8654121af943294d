#include "platform/io/ImageIOHeader.h"

#include <cstring>

namespace platform {

namespace {

using Problem = ImageHeader::Problem;

class Bytes {
public:
    Bytes(const QByteArray& data, qint64 wholeSize)
        : p_(reinterpret_cast<const uchar*>(data.constData())), n_(quint64(data.size())),
          whole_(wholeSize < data.size() ? n_ : quint64(wholeSize))
    {}
    quint64 size() const { return n_; }
    // The length of the whole file, of which these bytes may be the start.
    quint64 whole() const { return whole_; }
    bool has(quint64 at, quint64 count) const { return at <= n_ && count <= n_ - at; }
    uchar at(quint64 i) const { return p_[i]; }
    const uchar* from(quint64 i) const { return p_ + i; }
    quint32 big16(quint64 i) const { return quint32(p_[i]) << 8 | p_[i + 1]; }
    quint32 big32(quint64 i) const { return big16(i) << 16 | big16(i + 2); }
    bool endsWith(uchar a, uchar b) const { return n_ == whole_ && n_ >= 2 && p_[n_ - 2] == a && p_[n_ - 1] == b; }
    // Whether the pair a, b appears from `i` on, in bytes that are the whole file.
    bool holdsFrom(quint64 i, uchar a, uchar b) const
    {
        if (n_ != whole_)
            return false;
        for (; i + 1 < n_; ++i) {
            const void* next = std::memchr(p_ + i, a, size_t(n_ - 1 - i));
            if (!next)
                return false;
            i = quint64(static_cast<const uchar*>(next) - p_);
            if (p_[i + 1] == b)
                return true;
        }
        return false;
    }

private:
    const uchar* p_;
    quint64 n_;
    quint64 whole_;
};

bool isStartOfFrame(uchar marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Follows the marker structure through the compressed scans to the end-of-image marker; what follows
// that marker (a thumbnail, a motion-photo video) does not matter. A decoder handed a JPEG cut short
// fills the rest with grey and calls it a success, so a missing end counts as a problem here.
void walkJpeg(const Bytes& b, ImageHeader& header)
{
    quint64 i = 2;
    bool inScan = false;
    // A segment length that jumps past the end of a file that still holds the end of its picture is a
    // broken length, not a file cut short; the end may be followed by other data (a phone's video).
    const auto pastTheEnd = [&b](quint64 from) {
        return b.endsWith(0xff, 0xd9) || b.holdsFrom(from, 0xff, 0xd9) ? Problem::Damaged : Problem::Truncated;
    };
    while (i < b.size()) {
        if (inScan) {
            // Compressed data: 0xff 0x00 is a stuffed byte, 0xff 0xd0..0xd7 a restart marker.
            const void* next = std::memchr(b.from(i), 0xff, size_t(b.size() - i));
            if (!next)
                break;
            i = quint64(static_cast<const uchar*>(next) - b.from(0));
            if (i + 1 >= b.size())
                break;
            const uchar m = b.at(i + 1);
            if (m == 0x00 || (m >= 0xd0 && m <= 0xd7)) {
                i += 2;
                continue;
            }
            if (m == 0xff) {
                i += 1;
                continue;
            }
            inScan = false; // a marker: read it below
        }
        // Between segments: skip stray bytes and fill bytes up to a marker.
        while (i < b.size() && b.at(i) != 0xff)
            ++i;
        while (i < b.size() && b.at(i) == 0xff)
            ++i;
        if (i >= b.size())
            break;
        const uchar marker = b.at(i++);
        if (marker == 0xd9) {
            if (!header.size.isValid() || header.scans == 0)
                header.problem = Problem::Damaged;
            return;
        }
        if (marker == 0x01 || marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7))
            continue; // no length
        if (!b.has(i, 2)) {
            header.problem = pastTheEnd(i);
            return;
        }
        const quint32 length = b.big16(i);
        if (length < 2) {
            header.problem = Problem::Damaged;
            return;
        }
        if (!b.has(i, length)) {
            header.problem = pastTheEnd(i);
            return;
        }
        if (isStartOfFrame(marker) && !header.size.isValid()) {
            if (length < 8) {
                header.problem = Problem::Damaged;
                return;
            }
            const int height = int(b.big16(i + 3));
            const int width = int(b.big16(i + 5));
            // A height of 0 defers to a later marker Qt's reader does not take.
            if (width == 0 || height == 0) {
                header.problem = Problem::Damaged;
                return;
            }
            header.size = QSize(width, height);
        }
        if (marker == 0xda) {
            if (!header.size.isValid()) {
                header.problem = Problem::Damaged;
                return;
            }
            ++header.scans;
            inScan = true;
        }
        i += length;
    }
    header.problem = pastTheEnd(b.size());
}

// The chunks from the header to the end chunk, each length checked against the bytes there are.
void walkPng(const Bytes& b, ImageHeader& header)
{
    // Signature (8), IHDR length (4), "IHDR" (4), width, height, depth, colour type, 3 more, CRC.
    if (!b.has(8, 25)) {
        header.problem = Problem::Truncated;
        return;
    }
    if (b.big32(8) != 13 || std::memcmp(b.from(12), "IHDR", 4) != 0) {
        header.problem = Problem::Damaged;
        return;
    }
    const quint32 width = b.big32(16);
    const quint32 height = b.big32(20);
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        header.problem = Problem::Damaged;
        return;
    }
    header.size = QSize(int(width), int(height));
    header.bytesPerPixel = b.at(24) == 16 ? 8 : 4;

    bool hasData = false;
    quint64 i = 8;
    while (b.has(i, 8)) {
        const quint32 length = b.big32(i);
        if (length > 0x7fffffffu) {
            header.problem = Problem::Damaged;
            return;
        }
        if (!b.has(i, 12 + quint64(length))) {
            // A file cut short ends inside a chunk of a plausible length; a length far beyond the
            // whole file never was one.
            header.problem = length > 2 * b.whole() + (1u << 20) ? Problem::Damaged : Problem::Truncated;
            return;
        }
        const uchar* type = b.from(i + 4);
        if (std::memcmp(type, "IDAT", 4) == 0)
            hasData = true;
        if (std::memcmp(type, "IEND", 4) == 0) {
            if (!hasData)
                header.problem = Problem::Damaged;
            return;
        }
        i += 12 + quint64(length);
    }
    header.problem = Problem::Truncated;
}

// The bytes one value of a TIFF field type takes; 0 for a type we do not know.
quint64 tiffTypeSize(quint64 type)
{
    switch (type) {
    case 1:
    case 2:
    case 6:
    case 7:
        return 1;
    case 3:
    case 8:
        return 2;
    case 4:
    case 9:
    case 11:
    case 13:
        return 4;
    case 5:
    case 10:
    case 12:
    case 16:
    case 17:
    case 18:
        return 8;
    default:
        return 0;
    }
}

// The first directory's width, height and sample depth; the strips are libtiff's to check, and it
// checks them against the file's length.
void readTiff(const Bytes& b, ImageHeader& header)
{
    const bool little = b.at(0) == 'I';
    const bool big = (little ? b.at(2) : b.at(3)) == 0x2b;
    const auto number = [&](quint64 at, int bytes) -> quint64 {
        quint64 v = 0;
        for (int k = 0; k < bytes; ++k)
            v |= quint64(b.at(at + quint64(little ? k : bytes - 1 - k))) << (8 * k);
        return v;
    };
    const int offsetBytes = big ? 8 : 4;
    const quint64 start = big ? 8 : 4;
    if (!b.has(start, quint64(offsetBytes))) {
        header.problem = Problem::Truncated;
        return;
    }
    const quint64 directory = number(start, offsetBytes);
    const int countBytes = big ? 8 : 2;
    const quint64 entryBytes = big ? 20 : 12;
    if (directory < 8) {
        header.problem = Problem::Damaged;
        return;
    }
    // Encoders often write the directory last, so a file cut short loses it.
    if (!b.has(directory, quint64(countBytes))) {
        header.problem = directory > 2 * b.whole() + (1u << 20) ? Problem::Damaged : Problem::Truncated;
        return;
    }
    const quint64 entries = number(directory, countBytes);
    if (entries > (b.size() - directory - quint64(countBytes)) / entryBytes) {
        header.problem = entries > 2 * b.whole() + (1u << 20) ? Problem::Damaged : Problem::Truncated;
        return;
    }
    quint64 width = 0, height = 0, depth = 8;
    for (quint64 e = 0; e < entries; ++e) {
        const quint64 at = directory + quint64(countBytes) + e * entryBytes;
        const quint64 tag = number(at, 2);
        const quint64 type = number(at + 2, 2);
        const quint64 value = at + (big ? 12 : 8);
        // libtiff allocates room for an entry's values (a strip table, say) before it reads them:
        // values the whole file could not hold are a lie.
        if (const quint64 size = tiffTypeSize(type); size > 0) {
            const quint64 count = number(at + 4, big ? 8 : 4);
            if (count > b.whole() / size) {
                header.problem = Problem::Damaged;
                return;
            }
            const quint64 bytes = count * size;
            if (bytes > quint64(offsetBytes)) {
                const quint64 where = number(value, offsetBytes);
                if (where > b.whole() || bytes > b.whole() - where) {
                    header.problem = Problem::Damaged;
                    return;
                }
            }
        }
        // Short (3), long (4) or, in a BigTIFF, long8 (16); the first value sits in the entry itself.
        const int valueBytes = type == 3 ? 2 : type == 4 ? 4 : type == 16 ? 8 : 0;
        if (valueBytes == 0)
            continue;
        const quint64 count = number(at + 4, big ? 8 : 4);
        quint64 first = value;
        if (count * quint64(valueBytes) > quint64(offsetBytes)) {
            first = number(value, offsetBytes);
            if (!b.has(first, quint64(valueBytes)))
                continue;
        }
        if (tag == 256)
            width = number(first, valueBytes);
        else if (tag == 257)
            height = number(first, valueBytes);
        else if (tag == 258)
            depth = number(first, valueBytes);
    }
    if (width == 0 || height == 0) {
        header.problem = Problem::Damaged;
        return;
    }
    constexpr quint64 kLargest = 0x7fffffff;
    header.size = QSize(int(qMin(width, kLargest)), int(qMin(height, kLargest)));
    header.bytesPerPixel = depth <= 8 ? 4 : depth <= 16 ? 8 : 16;
}

} // namespace

ImageFormat sniffImageFormat(const QByteArray& head)
{
    const auto starts = [&](const char* magic, qsizetype length) {
        return head.size() >= length && std::memcmp(head.constData(), magic, size_t(length)) == 0;
    };
    if (starts("\xff\xd8\xff", 3))
        return ImageFormat::JPEG;
    if (starts("\x89PNG\r\n\x1a\n", 8))
        return ImageFormat::PNG;
    if (starts("II*\0", 4) || starts("MM\0*", 4) || starts("II+\0", 4) || starts("MM\0+", 4))
        return ImageFormat::TIFF;
    return ImageFormat::Unknown;
}

ImageHeader readImageHeader(const QByteArray& data, qint64 wholeSize)
{
    ImageHeader header;
    header.format = sniffImageFormat(data);
    const Bytes bytes(data, wholeSize);
    switch (header.format) {
    case ImageFormat::JPEG:
        walkJpeg(bytes, header);
        break;
    case ImageFormat::PNG:
        walkPng(bytes, header);
        break;
    case ImageFormat::TIFF:
        readTiff(bytes, header);
        break;
    case ImageFormat::Unknown:
        break;
    }
    return header;
}

QByteArray qtFormatName(ImageFormat format)
{
    switch (format) {
    case ImageFormat::JPEG:
        return QByteArrayLiteral("jpeg");
    case ImageFormat::PNG:
        return QByteArrayLiteral("png");
    case ImageFormat::TIFF:
        return QByteArrayLiteral("tiff");
    case ImageFormat::Unknown:
        break;
    }
    return {};
}

} // namespace platform
