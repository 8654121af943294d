#pragma once

#include "pixels/Picture16.h"
#include "pixels/Picture32.h"

namespace pixels {

// The separable blend modes of the library's composite, for opaque pictures.
enum class Blend { Multiply, Overlay, SoftLight, ColorDodge };

// Where red, green and blue sit in a pixel of a 16-bit picture.
struct ColourPlaces {
    int red, green, blue;
};

// Lays `over` on `under` (same size, both opaque) with `blend`, each colour from 0 to 1 as the library
// composites it, the result rounded to 16 bits as the library rounds it; the fourth value of each pixel
// is left alone. `over` is 8-bit (every value v reaching the library as v × 257) or, in the second form,
// 16-bit with the places of `under`.
void blendOpaque(const Picture16& under, ColourPlaces places, const ConstPicture32& over, Blend blend);
void blendOpaque(const Picture16& under, ColourPlaces places, const Picture16& over, Blend blend);

} // namespace pixels
