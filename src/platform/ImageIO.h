#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// Picture files: the stand-in for the platform's image sources and destinations. Reading decodes
// with Qt's image readers behind explicit size checks, so broken, truncated, hostile or gigantic
// files give a null picture and never an abort or a hang; writing goes through QSaveFile, so a failed
// write leaves an existing file as it was. Safe on any thread (no QPixmap, no widgets).
namespace platform {

// The largest picture the program decodes: 20000 px a side and 400 million pixels (1.6 GB at four
// bytes a pixel, inside the reader's 2048 MiB allocation limit).
inline constexpr int kMaxImageSide = 20000;
inline constexpr qint64 kMaxImagePixels = qint64(kMaxImageSide) * kMaxImageSide;
inline constexpr int kImageReaderAllocationLimitMiB = 2048;

// True when 1 <= width, height <= kMaxImageSide and width * height <= kMaxImagePixels.
bool imageSizeAllowed(QSize size);

// A picture in the program's one pixel form: Format_ARGB32_Premultiplied, device pixel ratio 1.
// A null picture stays null; a failed conversion (no memory) gives null. The second form converts the
// picture it is given in place where the formats allow (RGB32), without a second copy.
QImage toPlatformImage(const QImage& image);
QImage toPlatformImage(QImage&& image);

enum class ImageReadStatus {
    Ok,
    CannotOpen,   // missing, no permission to read, a folder or anything but a regular file
    CannotDecode, // it opens but holds no picture we read: empty, incomplete, not a picture, too large
};

struct ImageReadResult {
    QImage image; // Format_ARGB32_Premultiplied, device pixel ratio 1; null unless status is Ok
    ImageReadStatus status = ImageReadStatus::CannotOpen;
    QString error; // a sentence saying why, the interface can show it; empty when status is Ok
    bool ok() const { return status == ImageReadStatus::Ok; }
};

// Reads the first picture of a file, turned and mirrored upright as the file's orientation (EXIF)
// says. "@2x" names do not change the pixel ratio, so a picture's point size is its pixel size. With
// `bytes`, the whole file is read and, when it decodes, its bytes are handed back there.
ImageReadResult readImageFile(const QString& path, QByteArray* bytes = nullptr);
// The same from encoded bytes in memory.
ImageReadResult readImageData(const QByteArray& data);

// Why a file cannot be opened as a picture, from its header alone (missing, no permission, empty, not
// a picture, too large); empty when the header promises a picture we read.
QString imageFileProblem(const QString& path);

// The upright pixel size a file's header announces, without decoding the pixels; an invalid QSize
// when the file cannot be opened or its size is unknown. No limit is applied here.
QSize readImageFileSize(const QString& path);
// The same for encoded bytes in memory.
QSize readImageDataSize(const QByteArray& data);

enum class ImageFileType { JPEG, PNG, TIFF };

struct ImageWriteResult {
    bool ok = false;
    QString error; // a sentence the interface can show; empty on success
    explicit operator bool() const { return ok; }
};

// Encodes a picture. `quality` (0..1, clamped) is used by JPEG only. JPEG has no alpha: a picture
// with transparent parts is written flattened onto white.
ImageWriteResult encodeImage(const QImage& image, ImageFileType type, double quality, QByteArray* out);

// Writes a picture file through QSaveFile: the file appears complete or not at all, and an existing
// file survives a failed write. A null picture is a failure.
ImageWriteResult writeImageFile(const QImage& image, const QString& path, ImageFileType type, double quality = 1.0);
inline ImageWriteResult writeJPEG(const QImage& image, const QString& path, double quality)
{
    return writeImageFile(image, path, ImageFileType::JPEG, quality);
}
inline ImageWriteResult writePNG(const QImage& image, const QString& path)
{
    return writeImageFile(image, path, ImageFileType::PNG);
}
inline ImageWriteResult writeTIFF(const QImage& image, const QString& path)
{
    return writeImageFile(image, path, ImageFileType::TIFF);
}

} // namespace platform
