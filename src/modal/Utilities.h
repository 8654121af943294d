#pragma once

#include <QImage>
#include <QString>

namespace platform {
class BitmapContext;
}

// The image helper functions, free functions under the names the rest of the program calls. Both of the
// platform's picture kinds (CGImage and NSImage) are a QImage in Format_ARGB32_Premultiplied with
// device pixel ratio 1 (point size = pixel size); a null picture is a null QImage. Every result is the
// caller's own (QImage shares pixels only until one side writes). They keep no state and may be called
// from any thread.

// The first picture of a file. A file that cannot be opened (missing, unreadable, a folder) gives null
// silently; one that opens but gives no picture (broken, truncated, not an image, beyond
// platform::kMaxImageSide or kMaxImagePixels) gives null and one system-log line
// "Warning: CGImageSourceCreateImageAtIndex failed on file <path> (ptr size=8)".
QImage LoadCGImageAtPath(const QString& path);

// True when the path is non-null, non-empty and names an existing file or folder.
bool PathExists(const QString& path);

// Null when the path does not exist or is empty; otherwise LoadCGImageAtPath's picture.
QImage LoadNSImageAtPath(const QString& path);

// The conversions between the two picture kinds: the same pixels in the platform form.
QImage CGImageFromNSImage(const QImage& image);
QImage NSImageFromCGImage(const QImage& image);

// `image` stretched to fill (0, 0, width, height) y up, in a picture of the size truncated towards
// zero: a fractional size draws slightly past the last column and the top row and is clipped there.
// Null (with CreateRGBABitmapContext's message) when that size is 0 or too large. A null `image` gives
// a transparent picture of the size. Smooth scaling; large reductions are filtered first.
QImage CreateScaledCGImage(const QImage& image, float width, float height);

// A zero-filled RGBA context of width x height, released with ReleaseBitmapContext. On failure null,
// and on the standard error stream "Context not created!" for a zero size, "Memory not allocated!"
// for a negative or too large size or a failed allocation (no line end after either).
platform::BitmapContext* CreateRGBABitmapContext(int width, int height);
// Releases a context and its pixels; null is allowed.
void ReleaseBitmapContext(platform::BitmapContext* context);

// An 8-bit grey copy without alpha (QImage::Format_Grayscale8) of the same size, the picture drawn
// over black. Null for a null picture.
QImage CreateGrayCGImage(const QImage& image);

// A copy in the pixel hand-off layout: Format_ARGB32_Premultiplied, rows of exactly 4 x width bytes,
// pixels of its own. On little-endian machines the bytes are B, G, R, A (the library's map "BGRA").
// Null for a null picture.
QImage CreateARGBCopy(const QImage& image);

// Writes a PNG file (through QSaveFile: an existing file survives a failed write). True once written.
bool saveImagepng(const QImage& image, const QString& path);
