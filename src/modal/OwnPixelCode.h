#pragma once

#include "IMEffectLengths.h"

#include <QImage>

// The effect codes this program computes on the picture's own bytes instead of handing it to the
// library (the vignette, modulate with the hue kept, sepia): for `code` and the step's parameters, the
// result the library would give, or null when the code is not one of them or these parameters are left
// to the library. The picture never crosses into the library on this path. Reentrant: it keeps nothing
// between calls.
QImage ownPixelCode(int code, const EffectParameters& parameters, const QImage& source);
