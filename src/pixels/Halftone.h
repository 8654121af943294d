#pragma once

#include "pixels/Picture16.h"

namespace pixels {

// A printer's halftone screen: round dots on a rotated grid, each as large as the tone under it needs.
struct HalftoneScreen {
    double period;  // dot spacing in pixels at canvas size
    double degrees; // the grid's angle
};

// Screens the engine's working picture in place at `pixelScale` (its size relative to the canvas), so the
// dots keep their size relative to the picture at every size. Each pixel is the share of its area left
// uncovered by ink, so dots smaller than a pixel average into the tone they stand for, as a shrunk render
// would. `grey` prints black ink by luma on every channel; otherwise red, green and blue are each printed
// through their own screen (cyan, magenta and yellow ink). `red`, `green` and `blue` are the channels'
// places in a pixel; the fourth place (alpha) is kept.
void halftone(const Picture16& picture, int red, int green, int blue, double pixelScale, bool grey,
              const HalftoneScreen (&screens)[3]);

} // namespace pixels
