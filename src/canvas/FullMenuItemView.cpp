/*
 * Fills a rectangle from the origin, as wide as the view and 4 points taller, with opaque blue,
 * clipped to that rectangle.
 */
#include "canvas/FullMenuItemView.h"

#include "platform/ui/Graphics.h"

void FullMenuItemView::draw(platform::Graphics& g, platform::Rect)
{
    const platform::Rect r(0, 0, bounds().size.width, bounds().size.height + 4);
    g.clipToRect(r);
    g.fillRect(r, QColor::fromRgbF(0, 0, 1, 1));
}
