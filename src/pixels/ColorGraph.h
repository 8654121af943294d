#pragma once

#include "pixels/Picture32.h"

#include <QImage>

// Our stand-ins for three Core Image filters that run as one graph: colour controls, exposure and
// luminance sharpening. They work in linear light on straight colour, in this order, with one encode
// at the end and no rounding between them.
namespace pixels {

// Colour controls: saturation about the luma, then brightness added, then contrast about linear 0.5
// (sRGB 188, so a contrast above 1 darkens mid-tones); neutral at 0 / 1 / 1.
struct ColorControls {
    double brightness = 0.0;
    double contrast = 1.0;
    double saturation = 1.0;
    bool isNeutral() const { return brightness == 0.0 && contrast == 1.0 && saturation == 1.0; }
};

struct ColorGraph {
    ColorControls controls;
    // Exposure in stops: the linear colour times 2^exposure.
    double exposure = 0.0;
    // Luminance sharpening: the luma's difference from its Gaussian blur (sigma 1.69 px, 6 px reach,
    // edges repeated) times this, added to red, green and blue alike.
    double sharpness = 0.0;
    // The picture's pixels per pixel of the one the sharpness was chosen on: the blur's sigma and reach
    // grow by it, so a larger copy of a picture is sharpened as the smaller one looks. Above 1 the
    // blur runs on a reduced luma, at a cost per pixel that does not grow with it.
    double sharpenScale = 1.0;
    bool isNeutral() const { return controls.isNeutral() && exposure == 0.0 && sharpness == 0.0; }
};

// The picture through the graph into `target` (of the source's size, other memory), alpha unchanged; a
// neutral stage is skipped. Row-parallel and reentrant.
void renderColorGraph(const ConstPicture32& source, const Picture32& target, const ColorGraph& graph);

// The same on a picture; a neutral graph gives back `source` itself, byte for byte. Null or empty in,
// null out.
QImage renderColorGraph(const QImage& source, const ColorGraph& graph);

} // namespace pixels
