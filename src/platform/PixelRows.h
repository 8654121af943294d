#pragma once

#include <QImage>

namespace platform {

// A filter's pictures: its input as premultiplied 32-bit pixels and a new result of the same size and
// pixel ratio, with the addresses of their rows taken once before the bands start (writing through
// QImage::scanLine from several threads would race on the image's detach counter).
class PixelRows {
public:
    explicit PixelRows(const QImage& picture);
    // Nothing to work on: the picture was null or empty, or the result could not be had.
    bool isNull() const { return result_.isNull(); }
    const QImage& result() const { return result_; }

    const QRgb* input(int y) const { return reinterpret_cast<const QRgb*>(in_ + y * inStride_); }
    QRgb* output(int y) const { return reinterpret_cast<QRgb*>(out_ + y * outStride_); }
    int width() const { return source_.width(); }
    int height() const { return source_.height(); }

private:
    QImage source_;
    QImage result_;
    const uchar* in_ = nullptr;
    qsizetype inStride_ = 0;
    uchar* out_ = nullptr;
    qsizetype outStride_ = 0;
};

} // namespace platform
