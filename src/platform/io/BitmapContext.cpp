/*
 * Builds a zero-filled premultiplied ARGB picture and keeps a QPainter open on it from
 * construction, with a Graphics made from that painter and the picture's height. create checks the
 * size before allocating anything. snapshot copies the pixels while drawing goes on. finish, or
 * the destructor, drops the Graphics before ending the painter, so the Graphics is never left over
 * a painter that has stopped.
 */
#include "platform/io/BitmapContext.h"

#include <utility>

namespace platform {

std::unique_ptr<BitmapContext> BitmapContext::create(int width, int height, CreateError* error)
{
    auto fail = [&](CreateError e) {
        if (error)
            *error = e;
        return std::unique_ptr<BitmapContext>();
    };
    if (width < 0 || height < 0)
        return fail(CreateError::NoMemory);
    if (width == 0 || height == 0)
        return fail(CreateError::ZeroSize);
    // 4 * width * height in 64 bits, without overflowing on the way.
    if (qint64(width) > kMaxBytes / 4 / qint64(height))
        return fail(CreateError::NoMemory);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // The rows must be exactly 4 x width bytes with no padding, as the header promises to readers
    // of data().
    if (image.isNull() || image.bytesPerLine() != qsizetype(4) * width)
        return fail(CreateError::NoMemory);
    image.fill(0);
    if (error)
        *error = CreateError::None;
    return std::unique_ptr<BitmapContext>(new BitmapContext(std::move(image)));
}

BitmapContext::BitmapContext(QImage image) : image_(std::move(image))
{
    painter_.begin(&image_);
    graphics_ = std::make_unique<Graphics>(painter_, image_.height());
}

BitmapContext::~BitmapContext()
{
    // The Graphics was built over painter_, so it goes first, before the painter ends.
    graphics_.reset();
    if (painter_.isActive())
        painter_.end();
}

QImage BitmapContext::snapshot() const
{
    // The raster engine draws straight into the buffer, so a deep copy holds everything drawn.
    return image_.copy();
}

QImage BitmapContext::finish()
{
    graphics_.reset();
    if (painter_.isActive())
        painter_.end();
    // Leaves image_ null, which is why width() and height() read 0 afterwards.
    return std::exchange(image_, QImage());
}

} // namespace platform
