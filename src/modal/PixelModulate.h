#pragma once

#include <QImage>

typedef struct _MagickWand MagickWand;

// The library's modulate (lightness and saturation in percent, hue unchanged) as its HSL round trip
// reduces to: every channel keeps its place between the pixel's smallest and largest, the span between
// them follows the new saturation and lightness. Colour values are taken as the library takes them
// (premultiplied bytes as plain colour) and clamped to alpha on the way back, as the hand-off does.
// Null when the hue changes: the caller asks the library.
QImage modulatePixels(const QImage& source, double brightness, double saturation, double hue);

// The same on a picture already in the library, in place and at its own 16-bit depth; for recipes
// that modulate between library steps. False when its pixels cannot be had.
bool modulateWandPixels(MagickWand* wand, double brightness, double saturation);
