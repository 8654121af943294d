#pragma once

#include "canvas/CanvasLayout.h"

// Where compare mode shows the two copies of a picture: side by side in the area left of the browser,
// both of one size that never exceeds the picture's own. The figures are rounded to single precision
// where the mode has always rounded them, so the frames land on the same points.
namespace comparegeometry {

// The compare size from the fitted size `fitted` and the picture's size: the picture's own size when
// the fit would enlarge it.
platform::Size updateSize(platform::Size fitted, platform::Size picture);

struct CompareRects {
    platform::Rect rect1; // the unedited picture, left
    platform::Rect rect2; // the edited picture, right
};

// The two frames for a picture of `picture` points on a canvas of `layout`'s sizes (its panel term
// does not count): a fifth of the free width at each side and three fifths between the copies,
// centred vertically between the tool bar and the header.
CompareRects compareRects(const CanvasLayout& layout, platform::Size picture);

} // namespace comparegeometry
