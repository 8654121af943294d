#pragma once

#include "pixels/Halftone.h"

#include <wand/MagickWand.h>

#include <QImage>

#include <optional>

// Library operations whose cost grows with their length, computed by our own pixel filters on the
// working picture's 16-bit pixels in place, to the library's result. Each returns whether it succeeded
// (false when the picture's pixels cannot be had), or nothing when it leaves these arguments to the
// library, having touched nothing.

// MagickMotionBlurImageChannel; left to the library at angles off the axes and for masks that hold
// opacity.
std::optional<bool> motionBlurWand(MagickWand* wand, ChannelType channels, double radius, double sigma, double angle);

// MagickEmbossImage: the convolution here, the equalisation by the library (each channel on its own, the
// opacity too, as the emboss does it). Left to the library for a picture with any transparency, whose
// colours its convolution weights by their alpha.
std::optional<bool> embossWand(MagickWand* wand, double radius, double sigma);

// MagickOilPaintImage.
bool oilPaintWand(MagickWand* wand, double radius);

// MagickMorphologyImage eroding by a 3 × 3 square `iterations` times.
bool erodeWand(MagickWand* wand, ssize_t iterations);

// MagickModulateImage with the hue kept (lightness and saturation in percent).
bool modulateWandPixels(MagickWand* wand, double brightness, double saturation);

// A halftone screen over the picture (pixels::halftone), at `pixelScale` times the canvas size.
bool halftoneWandPixels(MagickWand* wand, double pixelScale, bool grey, const pixels::HalftoneScreen (&screens)[3]);

// MagickCompositeImage at (0, 0) with multiply, overlay, soft light or colour dodge, of a layer of the
// wand's own size, where both are opaque; nothing, having touched nothing, for other operators or sizes
// and for any transparency, whose weighting stays with the library. The layer is a premultiplied 32-bit
// picture or another wand.
std::optional<bool> compositeOpaqueWand(MagickWand* wand, const QImage& layer, CompositeOperator op);
std::optional<bool> compositeOpaqueWand(MagickWand* wand, MagickWand* layer, CompositeOperator op);
