#pragma once

#include "pixels/Picture16.h"

namespace pixels {

// The image library's motion blur along an axis: every pixel becomes the average of the pixels ahead of
// it in the angle's direction (0 degrees looks right, 90 down), weighted by a Gaussian of `sigma` that
// starts at the pixel itself, over the library's kernel width; the edge pixels continue beyond the
// picture. In place, on the channels selected. A long kernel runs as a recursion, so the cost per pixel
// does not grow with it. False, with the picture untouched, when the angle's samples do not all fall on
// one row or column: the caller leaves those to the library.
bool motionBlur(const Picture16& picture, unsigned channels, double radius, double sigma, double angle);

} // namespace pixels
