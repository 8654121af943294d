#pragma once

#include "pixels/Picture32.h"

#include <QImage>

namespace pixels {

// A Format_ARGB32_Premultiplied picture as our pixel filters take it. The address of its rows is taken
// here, on the calling thread, so the filter's threads never touch the QImage (writing through
// QImage::scanLine from several threads would race on the image's detach counter).
inline ConstPicture32 constPixelsOf(const QImage& picture)
{
    return {reinterpret_cast<const std::uint32_t*>(picture.constBits()), picture.width(), picture.height(),
            picture.bytesPerLine() / 4};
}

inline Picture32 pixelsOf(QImage& picture)
{
    auto* bits = reinterpret_cast<std::uint32_t*>(picture.bits());
    return {bits, picture.width(), picture.height(), picture.bytesPerLine() / 4};
}

// A filter's pictures: its input as premultiplied 32-bit pixels and a new result of the same size and
// pixel ratio.
class PixelRows {
public:
    explicit PixelRows(const QImage& picture);
    // Nothing to work on: the picture was null or empty, or the result could not be had.
    bool isNull() const { return result_.isNull(); }
    const QImage& result() const { return result_; }

    const ConstPicture32& input() const { return in_; }
    const Picture32& output() const { return out_; }

private:
    QImage source_;
    QImage result_;
    ConstPicture32 in_;
    Picture32 out_;
};

} // namespace pixels
