#pragma once

#include "pixels/Picture32.h"

#include <cstdint>

namespace pixels {

// Paints a shadow: every pixel becomes `colour` (premultiplied 0xAARRGGBB) at the strength of its
// coverage (alpha) blurred with standard deviation `sigma` (pixels). The drawing's own colours do not
// matter, only how much of each pixel it covered. Wide blurs run on a plane reduced by a power of two and
// are enlarged again: the result is as smooth and many times cheaper.
void paintShadow(const Picture32& picture, double sigma, std::uint32_t colour);

} // namespace pixels
