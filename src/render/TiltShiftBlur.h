#pragma once

#include <QImage>

// The blurred half of the tilt-shift composition: a Gaussian of sigma b cut at R = trunc(b) pixels
// (normalised weights exp(-k^2 / 2b^2), k = -R..R), run across the rows and then down the columns
// with edge pixels repeated, on all four premultiplied channels, rounded to the nearest 8-bit value.
// The result is Format_ARGB32_Premultiplied. b below 1 gives a copy; when memory runs short the
// input comes back unchanged, as a failed blur leaves its input. Thread-safe: the save thread calls
// it at full size, where it keeps only 2R + 1 blurred rows per core besides the result.
QImage getTiltShiftBlurImage(const QImage& image, double blurval);

// The same blur for a picture `pixelScale` times the size of the one the value was chosen on, so it
// looks as on the smaller one: sigma b x pixelScale, cut at that many pixels. Above scale 1 it runs on
// a copy reduced until the blur spans a couple of its pixels, brought back to the picture's size; the
// blurred picture is smooth enough to lose nothing by it, and the cost per pixel stays that of the
// smaller picture whatever the scale. Scale 1 (or not a positive finite number) is the blur above.
QImage getTiltShiftBlurImage(const QImage& image, double blurval, double pixelScale);
