#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <functional>

class QIODevice;

// Picture files: the stand-in for the platform's image sources and destinations. Reading decodes
// with Qt's image readers behind our own checks of format, structure and size, under a time bound,
// so broken, truncated, hostile or gigantic files give a null picture and a reason, never an abort
// or a hang; writing goes through QSaveFile, so a failed
// write leaves an existing file as it was. Safe on any thread (no QPixmap, no widgets).
namespace platform {

// The largest picture anything in the program makes or hands to the engine: 20000 px a side and
// 400 million pixels.
inline constexpr int kMaxImageSide = 20000;
inline constexpr qint64 kMaxImagePixels = qint64(kMaxImageSide) * kMaxImageSide;

// The largest picture the program opens: 20000 px a side and 150 million pixels. Editing keeps a few
// full-size copies of the picture during a save (600 MB each at this size, twice that inside the
// engine), which an 8 GB machine holds.
inline constexpr qint64 kMaxOpenedPixels = 150'000'000;
// Encoders write a progressive JPEG in about ten scans; each scan costs a pass over the whole
// picture, and a file that repeats a thousand of them decodes for minutes.
inline constexpr int kMaxJpegScans = 100;
// A photograph at the largest size decodes in a few seconds; a decode still running after this is
// stopped and the file refused.
inline constexpr qint64 kDecodeMilliseconds = 8000;
// Qt's reader refuses to allocate more than this for one picture: the largest picture we open in
// the widest form a decoder gives (16-bit samples, 8 bytes a pixel) fits.
inline constexpr int kImageReaderAllocationLimitMiB = 1200;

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
    TimedOut,     // the decode ran past the time bound and was stopped
    Cancelled,    // the user stopped the decode
};

// What a read may cost. The program's readers use the defaults; a reader of small pictures (icons)
// or a fuzzer sets smaller ones.
struct ImageReadLimits {
    int maxSide = kMaxImageSide;
    qint64 maxPixels = kMaxOpenedPixels;
    int maxJpegScans = kMaxJpegScans;
    qint64 milliseconds = kDecodeMilliseconds; // <= 0: no time bound
    // Set from another thread to stop the decode; must outlive the read.
    const std::atomic<bool>* cancel = nullptr;

    bool allows(QSize size) const;
};

struct ImageReadResult {
    QImage image; // Format_ARGB32_Premultiplied, device pixel ratio 1; null unless status is Ok
    QSize size;   // the whole picture's size, upright where the picture is, also when less was decoded
    ImageReadStatus status = ImageReadStatus::CannotOpen;
    QString error; // a sentence saying why, the interface can show it; empty when status is Ok
    bool ok() const { return status == ImageReadStatus::Ok; }
};

// Reads the first picture of a JPEG, PNG or TIFF file, turned and mirrored upright as the file's
// orientation (EXIF) says. The format comes from the file's first bytes, never from its name, and no
// other format is read. "@2x" names do not change the pixel ratio, so a picture's point size is its
// pixel size. With `bytes`, the file's bytes are handed back there when it decodes.
ImageReadResult readImageFile(const QString& path, QByteArray* bytes = nullptr, const ImageReadLimits& limits = {});
// The same from encoded bytes in memory.
ImageReadResult readImageData(const QByteArray& data, const ImageReadLimits& limits = {});

// Why a file cannot be opened as a picture, from its first megabyte alone (missing, no permission,
// empty, not a picture, damaged, too large); empty when it promises a picture we read. Quick enough
// for the main thread: no decoder runs.
QString imageFileProblem(const QString& path, const ImageReadLimits& limits = {});

// The upright pixel size a file's header announces, without decoding the pixels; an invalid QSize
// when the file cannot be opened, its size is unknown or it fails the checks made before a decode.
// Only the time bound and the scans of `limits` apply: the size itself is the caller's to judge.
QSize readImageFileSize(const QString& path, const ImageReadLimits& limits = {});
// The same for encoded bytes in memory.
QSize readImageDataSize(const QByteArray& data, const ImageReadLimits& limits = {});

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
// The same steps for any encoder: `encode` writes the file's bytes to the device it is given and says
// whether it could; a full disk or a failed write is reported as writeImageFile reports it.
ImageWriteResult writeFileThrough(const QString& path, const std::function<ImageWriteResult(QIODevice*)>& encode);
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
