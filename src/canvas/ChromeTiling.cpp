/*
 * Lays a picture in repeated copies over an area, each at its pixel size. tileOrigins builds the
 * grid of lower-left corners and drawTiled takes its step from the picture, drawing one copy per
 * corner.
 */
#include "canvas/ChromeTiling.h"

#include "platform/ui/Graphics.h"

namespace chrome {

using platform::Point;
using platform::Size;

std::vector<Point> tileOrigins(Size area, Size tile)
{
    std::vector<Point> origins;
    // Written as negations so that a NaN size, as well as a zero or negative one, also gives no
    // origins.
    if (!(tile.width > 0) || !(tile.height > 0))
        return origins;
    for (double y = 0; y < area.height; y += tile.height) {
        for (double x = 0; x < area.width; x += tile.width)
            origins.push_back({x, y});
    }
    return origins;
}

void drawTiled(platform::Graphics& g, const QImage& picture, Size area)
{
    if (picture.isNull())
        return;
    const Size tile{double(picture.width()), double(picture.height())};
    for (const Point& origin : tileOrigins(area, tile))
        g.drawImage(platform::Rect(origin, tile), picture);
}

} // namespace chrome
