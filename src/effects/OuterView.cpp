#include "effects/OuterView.h"

#include "render/TiltShiftMask.h"

const QImage& OuterView::getImage()
{
    const platform::Size inner = inner_ ? inner_->bounds().size : platform::Size{};
    const platform::Size outer = bounds().size;
    // A move or a turn keeps both sizes, so only a change of width makes the ring again.
    if (cgImage_.isNull() || !(inner == innerSize_) || !(outer == outerSize_)) {
        cgImage_ = tiltShiftRadialTile(inner, outer);
        innerSize_ = inner;
        outerSize_ = outer;
    }
    return cgImage_;
}
