#pragma once

#include "pixels/Picture32.h"

namespace pixels {

// The library's sepia tone on the picture's own bytes: its tone curve from each pixel's luma and the
// threshold (in 16-bit units), its normalisation (the levels holding the darkest 0.15% and the brightest
// 0.05% of the toned lumas become black and white) and its sharpening contrast, which changes only the
// HSB brightness and so scales each pixel by a factor read from a table. Bytes are taken as plain colour
// and clamped to alpha on the way back, as the hand-off does. Writes `result`, of the source's size.
void sepiaPixels(const ConstPicture32& source, const Picture32& result, double threshold);

} // namespace pixels
