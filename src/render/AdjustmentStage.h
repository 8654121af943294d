#pragma once

#include "render/AdjustmentArguments.h"

#include <QImage>

namespace render {

// Colour controls ("argbright", "argcontrast", "argsaturation"), exposure ("argexposure") and
// luminance sharpening ("argsharpen") as one graph, rendered once at the source's pixel size; the
// sharpening reaches `pixelScale` times as far, so a picture that many times the canvas is sharpened
// as the canvas looks. Neutral values give back the source's bytes; a null or empty source gives a
// null picture.
QImage applyAdjustments(const QImage& source, const AdjustmentArguments& arguments, double pixelScale = 1.0);

} // namespace render
