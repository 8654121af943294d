/*
 * Strokes a blue one-point frame along the view's bounds, whatever area is dirty.
 */
#include "canvas/RectView.h"

#include "platform/ui/Graphics.h"

#include <QColor>

void RectView::draw(platform::Graphics& g, platform::Rect)
{
    g.strokeRect(bounds(), Qt::blue, 1);
}
