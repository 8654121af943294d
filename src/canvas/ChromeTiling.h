#pragma once

#include "platform/Geometry.h"

#include <QImage>
#include <vector>

namespace platform {
class Graphics;
}

// Repeating a picture over a view, in rows from the lower-left corner, each copy at its pixel size.
namespace chrome {

// The lower-left corners of the copies: (0, 0), (w, 0), (2w, 0) … while x < the area's width, then
// the next row at y = h, and so on while y < its height. A tile or an area without a positive width
// and height gives none (a zero step would never reach the edge).
std::vector<platform::Point> tileOrigins(platform::Size area, platform::Size tile);

// Draws `picture` tiled over (0, 0, area); a null picture draws nothing. The caller clips.
void drawTiled(platform::Graphics& g, const QImage& picture, platform::Size area);

} // namespace chrome
