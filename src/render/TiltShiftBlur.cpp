#include "render/TiltShiftBlur.h"

#include "pixels/PixelRows.h"
#include "pixels/SeparableGaussian.h"

#include <QSize>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The blur a reduced copy keeps, in its own pixels: wide enough that bringing it back to size adds no
// visible steps.
constexpr double kReducedSigma = 2.0;
// Below this a reduction saves too little to be worth its two resamplings.
constexpr double kLeastReduction = 1.5;

} // namespace

QImage getTiltShiftBlurImage(const QImage& image, double blurval)
{
    if (image.isNull() || !(blurval >= 1))
        return image.copy();
    if (!(blurval < std::numeric_limits<int>::max() / 4))
        return image; // no memory holds a kernel this wide
    const QImage source = image.format() == QImage::Format_ARGB32_Premultiplied
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage target(source.size(), QImage::Format_ARGB32_Premultiplied);
    if (source.isNull() || target.isNull())
        return image;
    if (!pixels::separableGaussian(pixels::constPixelsOf(source), pixels::pixelsOf(target), blurval))
        return image;
    return target;
}

QImage getTiltShiftBlurImage(const QImage& image, double blurval, double pixelScale)
{
    if (!std::isfinite(pixelScale) || !(pixelScale > 0) || pixelScale == 1.0 || image.isNull() || !(blurval >= 1))
        return getTiltShiftBlurImage(image, blurval);
    const double sigma = blurval * pixelScale;
    // Reduced to the smaller picture's size, or less where its blur would span under a couple of pixels.
    const double reduction = std::min(pixelScale, std::max(1.0, sigma / std::max(blurval, kReducedSigma)));
    if (reduction < kLeastReduction || !(sigma < std::numeric_limits<int>::max() / 4))
        return getTiltShiftBlurImage(image, sigma);
    const QSize reduced(std::max(1, int(std::lround(image.width() / reduction))),
                        std::max(1, int(std::lround(image.height() / reduction))));
    const QImage small = image.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (small.isNull())
        return image;
    // Measured in the reduced copy's pixels: the smaller picture's own value when reduced to its size,
    // so its kernel is cut where the smaller picture's is.
    const QImage blurred = getTiltShiftBlurImage(small, sigma / reduction);
    const QImage back = blurred.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return back.isNull() ? image : back;
}
