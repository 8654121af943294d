#pragma once

#include <QImage>

namespace pixels {

// The image library's vignette on the picture's own premultiplied bytes, without handing it over: the
// oval the library draws, blurred by the library's kernel (black point = blur radius, white point =
// sigma) with its edge rule (pixels beyond the border repeat the border), laid over the white background
// the hand-off gives every picture. As in the library, the bytes are taken as plain colour, the blurred
// oval becomes the alpha and the result is flattened: it comes back opaque.
//
// The blurred oval is smooth at the scale of its blur: it is computed exactly on a grid an eighth of that
// apart and interpolated between, so the cost does not grow with the blur.
//
// Writes `result`, a premultiplied picture of the source's size. False when the oval has no area (an
// inset of half the picture or more) or the blur is narrower than half a pixel: the caller then asks the
// library.
bool vignettePixels(const QImage& source, QImage& result, double blackPoint, double whitePoint, long insetX,
                    long insetY);

} // namespace pixels
