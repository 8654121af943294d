#pragma once

#include "pixels/Picture16.h"

namespace pixels {

// The image library's oil paint: every pixel takes the whole colour of one pixel of the square around it
// (2 ceil(radius) + 1 wide; the edge pixels continue beyond the picture), found through a histogram of
// 256 intensity bins: of the most frequent bins, the one that reached that count first when the square
// is read row by row, and that bin's pixel where it reached it. The histograms slide down the columns
// and along the rows, so the cost per pixel does not grow with the square. `red`, `green` and `blue`
// are the channels' places in a pixel.
void oilPaint(const Picture16& picture, double radius, int red, int green, int blue);

} // namespace pixels
