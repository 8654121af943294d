/*
 * Fills only the dirty rectangle with grey at 0.9 alpha, so what lies beneath shows faintly.
 */
#include "canvas/MenuView.h"

#include "platform/ui/Graphics.h"

void MenuView::draw(platform::Graphics& g, platform::Rect dirty)
{
    g.fillRect(dirty, QColor::fromRgbF(0.5, 0.5, 0.5, 0.9));
}
