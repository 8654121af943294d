#pragma once

#include "platform/ui/Graphics.h"

#include <QImage>
#include <QPainter>
#include <memory>

// A bitmap context: a zero-filled (transparent black) Format_ARGB32_Premultiplied picture of its own
// with a y-up Graphics over it, rows of exactly 4 x width bytes. Used to resize pictures and to render
// text. One thread at a time; any thread (no QPixmap, no widgets).
namespace platform {

class BitmapContext {
public:
    enum class CreateError {
        None,
        ZeroSize, // a width or height of 0
        NoMemory, // a negative or overflowing size, or the pixels could not be allocated
    };

    // The largest pixel buffer a context takes (4 GiB).
    static constexpr qint64 kMaxBytes = qint64(4) << 30;

    // A new context, or null with the reason in `error`.
    static std::unique_ptr<BitmapContext> create(int width, int height, CreateError* error = nullptr);

    ~BitmapContext();
    BitmapContext(const BitmapContext&) = delete;
    BitmapContext& operator=(const BitmapContext&) = delete;

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    qsizetype bytesPerRow() const { return image_.bytesPerLine(); }

    // Drawing, y up: (0, 0) is the bottom-left corner.
    Graphics& graphics() { return *graphics_; }

    // A copy of the pixels drawn so far, upright (row 0 is the top row). Drawing may go on.
    QImage snapshot() const;

    // Ends drawing and hands over the pixels without copying them. Afterwards the context is empty:
    // graphics() must not be used, and width() and height() are 0.
    QImage finish();

    // The live pixels (y down, as QImage keeps them); valid while the context lives.
    const uchar* data() const { return image_.constBits(); }

private:
    explicit BitmapContext(QImage image);

    QImage image_;
    QPainter painter_;
    std::unique_ptr<Graphics> graphics_;
};

} // namespace platform
