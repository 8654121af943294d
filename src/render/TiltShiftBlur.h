#pragma once

#include <QImage>

// The blurred half of the tilt-shift composition: a Gaussian of sigma b cut at R = trunc(b) pixels
// (normalised weights exp(-k^2 / 2b^2), k = -R..R), run across the rows and then down the columns
// with edge pixels repeated, on all four premultiplied channels, rounded to the nearest 8-bit value.
// The result is Format_ARGB32_Premultiplied. b below 1 gives a copy; when memory runs short the
// input comes back unchanged, as a failed blur leaves its input. Thread-safe: the save thread calls
// it at full size, where it keeps only 2R + 1 blurred rows per core besides the result.
QImage getTiltShiftBlurImage(const QImage& image, double blurval);
