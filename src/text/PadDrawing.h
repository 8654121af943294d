#pragma once

#include "platform/Geometry.h"

namespace platform {
class Graphics;
}

// What the inspector's two 50 x 50 pads draw alike: the cross at their centre and the knob.
namespace pad {

void drawCross(platform::Graphics& g);
// A 6 x 6 circle centred on `at`, filled blue and outlined in black.
void drawKnob(platform::Graphics& g, platform::Point at);

} // namespace pad
