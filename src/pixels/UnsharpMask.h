#pragma once

#include "pixels/GaussianBlur.h"

namespace pixels {

// The image library's unsharp mask on 16-bit values, in place: each masked value v moves away from its
// blurred value b (gaussianBlur at `sigma`) by `gain` times their difference, unless twice that difference
// is below `threshold` times the 16-bit range, where v stays. Pixels beyond the border repeat it. False
// when the blurred copy cannot be had.
bool unsharpMask(Image16 image, double sigma, ValueMask values, double gain, double threshold);

} // namespace pixels
