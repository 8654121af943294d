#pragma once

#include "pixels/Picture16.h"
#include "pixels/Picture32.h"

namespace pixels {

// The library's modulate (lightness and saturation in percent) with the hue unchanged, as its HSL round
// trip reduces to: every channel keeps its place between the pixel's smallest and largest, the span
// between them follows the new saturation and lightness. Colour values are taken as the library takes
// them (premultiplied bytes as plain colour) and clamped to alpha on the way back, as the hand-off does.
// Writes `result`, of the source's size.
void modulatePixels(const ConstPicture32& source, const Picture32& result, double brightness, double saturation);

// The same on the engine's working picture, in place and at its own 16-bit depth, for recipes that
// modulate between library steps. The three colour channels may sit at any three places of a pixel
// (the round trip treats them alike); the place whose bit is missing from `colourPlaces` is left alone.
void modulatePicture16(const Picture16& picture, unsigned colourPlaces, double brightness, double saturation);

} // namespace pixels
