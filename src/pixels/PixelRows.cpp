/*
 * Prepares a filter's pictures: the input as premultiplied 32-bit pixels, converted only when
 * needed, and a blank result of equal size and pixel ratio.
 */
#include "pixels/PixelRows.h"

namespace pixels {

PixelRows::PixelRows(const QImage& picture)
{
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return;
    source_ = picture.format() == QImage::Format_ARGB32_Premultiplied
                  ? picture
                  : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Any failure returns early with result_ null, which isNull() reports.
    if (source_.isNull())
        return;
    result_ = QImage(source_.size(), QImage::Format_ARGB32_Premultiplied);
    if (result_.isNull())
        return;
    result_.setDevicePixelRatio(source_.devicePixelRatio());
    in_ = constPixelsOf(source_);
    out_ = pixelsOf(result_);
}

} // namespace pixels
