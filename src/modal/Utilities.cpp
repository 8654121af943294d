#include "modal/Utilities.h"

#include "platform/io/BitmapContext.h"
#include "platform/io/ImageIO.h"
#include "platform/services/SystemLog.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// A float size truncated towards zero, kept inside int (NaN gives 0).
int truncatedSize(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= float(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= float(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

QImage LoadCGImageAtPath(const QString& path)
{
    const platform::ImageReadResult result = platform::readImageFile(path);
    if (result.status == platform::ImageReadStatus::CannotDecode) {
        platform::systemLog(QStringLiteral("Warning: CGImageSourceCreateImageAtIndex failed on file %1 (ptr size=%2)")
                                .arg(path)
                                .arg(8));
    }
    return result.image;
}

bool PathExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    // A folder counts; a dangling symbolic link does not.
    return QFileInfo::exists(path);
}

QImage LoadNSImageAtPath(const QString& path)
{
    if (path.isEmpty() || !PathExists(path))
        return {};
    return LoadCGImageAtPath(path);
}

QImage CGImageFromNSImage(const QImage& image)
{
    return platform::toPlatformImage(image);
}

QImage NSImageFromCGImage(const QImage& image)
{
    return platform::toPlatformImage(image);
}

QImage CreateScaledCGImage(const QImage& image, float width, float height)
{
    QImage source = platform::toPlatformImage(image);
    if (!source.isNull() && double(width) == source.width() && double(height) == source.height()) {
        // Drawn at its own size over transparent black, a picture is its own copy: no drawing surface
        // of that size is needed, which spares the render chain a buffer at every click.
        QImage copy = source.copy();
        if (copy.isNull())
            std::fputs("Memory not allocated!", stderr);
        return copy;
    }
    platform::BitmapContext* context = CreateRGBABitmapContext(truncatedSize(width), truncatedSize(height));
    if (!context)
        return {};
    if (!source.isNull()) {
        // A reduction by more than half is filtered by Qt's box scaler first, to the target's whole
        // pixel size (rounded up), so the drawing below only covers the fraction.
        const double w = width;
        const double h = height;
        if (source.width() > 2 * w || source.height() > 2 * h) {
            const QSize target(std::max(1, int(std::ceil(w))), std::max(1, int(std::ceil(h))));
            QImage reduced = source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (!reduced.isNull())
                source = platform::toPlatformImage(reduced);
        }
        context->graphics().drawImage(platform::Rect(0, 0, w, h), source);
    }
    QImage result = context->finish(); // the snapshot, without copying the pixels
    ReleaseBitmapContext(context);
    return result;
}

platform::BitmapContext* CreateRGBABitmapContext(int width, int height)
{
    platform::BitmapContext::CreateError error = platform::BitmapContext::CreateError::None;
    std::unique_ptr<platform::BitmapContext> context = platform::BitmapContext::create(width, height, &error);
    if (!context) {
        std::fputs(error == platform::BitmapContext::CreateError::ZeroSize ? "Context not created!"
                                                                           : "Memory not allocated!",
                   stderr);
        return nullptr;
    }
    return context.release();
}

void ReleaseBitmapContext(platform::BitmapContext* context)
{
    delete context;
}

QImage CreateGrayCGImage(const QImage& image)
{
    if (image.isNull())
        return {};
    const QImage source = platform::toPlatformImage(image);
    if (source.isNull())
        return {};
    QImage grey(source.size(), QImage::Format_Grayscale8);
    if (grey.isNull())
        return {};
    grey.fill(0);
    QPainter painter(&grey);
    painter.drawImage(QPoint(0, 0), source);
    painter.end();
    return grey;
}

QImage CreateARGBCopy(const QImage& image)
{
    const QImage source = platform::toPlatformImage(image);
    if (source.isNull())
        return {};
    // A deep copy has rows of exactly 4 x width bytes and pixels nobody else shares.
    QImage copy = source.copy();
    if (copy.isNull() || copy.bytesPerLine() != qsizetype(4) * copy.width())
        return {};
    return copy;
}

bool saveImagepng(const QImage& image, const QString& path)
{
    return platform::writePNG(image, path).ok;
}
