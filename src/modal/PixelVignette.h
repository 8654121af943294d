#pragma once

#include <QImage>

// The library's vignette on the picture's own premultiplied bytes, without handing it over: the oval the
// library draws, blurred by the library's kernel (black point = blur radius, white point = sigma) with
// its edge rule (pixels beyond the border repeat the border), laid over the white background the
// hand-off gives every picture. As in the library, the bytes are taken as plain colour, the blurred oval
// becomes the alpha and the result is flattened: it comes back opaque.
//
// Null when the oval has no area (an inset of half the picture or more) or the blur is narrower than half
// a pixel or wider than the kernel this keeps: the caller then asks the library.
QImage vignettePixels(const QImage& source, double blackPoint, double whitePoint, long insetX, long insetY);
