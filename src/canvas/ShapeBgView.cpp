/*
 * Dims the carrier around the crop rectangle and passes each press, drag, release and move to the
 * superview, so the canvas handles every crop gesture itself.
 */
#include "canvas/ShapeBgView.h"

#include "platform/ui/Graphics.h"

#include <QPainterPath>

using platform::Rect;

void ShapeBgView::setvRect(const Rect& rect)
{
    // An unchanged rectangle returns early, so the frame is not set again.
    if (rect == vRect_)
        return;
    setFrame(rect);
    vRect_ = rect;
}

Rect ShapeBgView::shaperect() const
{
    // Without a superview the kept rectangle is returned unconverted.
    return superview() ? convertRect(shaperect_, superview()) : shaperect_;
}

void ShapeBgView::mouseDown(const platform::Event& event)
{
    if (superview())
        superview()->mouseDown(event);
}

void ShapeBgView::mouseDragged(const platform::Event& event)
{
    if (superview())
        superview()->mouseDragged(event);
}

void ShapeBgView::mouseUp(const platform::Event& event)
{
    if (superview())
        superview()->mouseUp(event);
}

void ShapeBgView::mouseMoved(const platform::Event& event)
{
    if (superview())
        superview()->mouseMoved(event);
}

void ShapeBgView::draw(platform::Graphics& g, Rect)
{
    QPainterPath surround;
    surround.addRect(platform::toQt(bounds()));
    surround.addRect(platform::toQt(shaperect()));
    // Even-odd filling of the two rectangles leaves the crop rectangle as an unpainted hole, so
    // the 70% grey covers only the surround.
    g.fillPath(surround, QColor::fromRgbF(0.3f, 0.3f, 0.3f, 0.7f), Qt::OddEvenFill);
}
