#pragma once

#include "pixels/Picture16.h"

namespace pixels {

// Erosion by a square 2 × reach + 1 pixels wide: every selected channel takes the least value within the
// square, the edge pixels continuing beyond the picture. It is what the image library's erosion by a
// 3 × 3 square repeated `reach` times gives. Running minima along rows, then columns (van Herk and
// Gil-Werman), so the cost per pixel does not grow with the reach. In place.
void erodeSquare(const Picture16& picture, unsigned channels, int reach);

} // namespace pixels
