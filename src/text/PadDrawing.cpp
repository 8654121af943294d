/*
 * Shared drawing for both pads, in the pad's own coordinates.
 */
#include "text/PadDrawing.h"

#include "platform/ui/Graphics.h"

namespace pad {

void drawCross(platform::Graphics& g)
{
    // Two 10-point strokes crossing at (25, 25), the centre of a 50 x 50 pad.
    g.strokeLine(platform::Point(20, 25), platform::Point(30, 25), Qt::black);
    g.strokeLine(platform::Point(25, 20), platform::Point(25, 30), Qt::black);
}

void drawKnob(platform::Graphics& g, platform::Point at)
{
    const platform::Rect knob(at.x - 3, at.y - 3, 6, 6);
    g.fillEllipse(knob, Qt::blue);
    g.strokeEllipse(knob, Qt::black);
}

} // namespace pad
