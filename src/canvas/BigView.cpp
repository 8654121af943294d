/*
 * Passes key and modifier events to the superview, dropping them when there is none, and stores
 * the guide lines it is given before asking for a redraw.
 */
#include "canvas/BigView.h"

BigView::BigView(const platform::Rect& frame) : View(frame) {}

void BigView::keyDown(const platform::Event& event)
{
    if (superview())
        superview()->keyDown(event);
}

void BigView::flagsChanged(const platform::Event& event)
{
    if (superview())
        superview()->flagsChanged(event);
}

void BigView::setLines(const std::vector<platform::Rect>& lines, const platform::Rect& rect)
{
    lines_ = lines;
    rect_ = rect;
    setNeedsDisplay();
}
