/*
 * Draws the selection outline clipped to the picture's area. Each redraw strokes the white object
 * frame inset by the outline margin, then either dashes along the four sides followed by the
 * handle icons, or a thick yellow frame. The redraw counter and dash phase advance inside draw, so
 * the pace of the ants is set by how often the canvas asks for a redraw. setVisibleArea and
 * geometry changes decide when the cached drawing has to be redone. placedHandles pulls handles
 * into the area, and hitTest refuses points outside it.
 */
#include "canvas/ShapeView.h"

#include "canvas/ToolIcon.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Window.h"

#include <QColor>
#include <QPainterPath>
#include <array>
#include <cmath>

using platform::Point;
using platform::Rect;

namespace {
namespace geo = objectgeometry;
// One dash cycle is 10 points: 5 painted, then 5 blank.
constexpr int Period = 10;
constexpr int Dash = 5;
// The counter restarts at 100, a multiple of the 10-step phase cycle, so the ants do not jump at
// the wrap.
constexpr int CounterWrap = 100;

// The dashes of one side, from `from` towards `to`, at shift s: on where (d - s) mod 10 < 5.
void strokeAnts(platform::Graphics& g, Point from, Point to, int s, const QColor& colour)
{
    // A zero-length side draws nothing, which also avoids dividing by zero below.
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (length <= 0)
        return;
    const double ux = (to.x - from.x) / length;
    const double uy = (to.y - from.y) / length;
    // Dashes start at s − 10 and every 10 points after, each clamped to the side. For s = 3 on a
    // 20-point side, the first dash [−7, −2] is dropped, and [3, 8] and [13, 18] are stroked.
    for (double start = s - Period; start < length; start += Period) {
        const double a = std::max(0.0, start);
        const double b = std::min(length, start + Dash);
        if (b > a)
            g.strokeLine({from.x + ux * a, from.y + uy * a}, {from.x + ux * b, from.y + uy * b}, colour, 1);
    }
}

// The icons of the handles 0, 2, 5, 6 and 7, in the order of geo::handles.
constexpr std::array<const char*, 5> Icons{"movedelete", "horizonbtn", "moveedit", "movedownup", "moveandrotation"};

const QImage& icon(size_t index)
{
    // Read once; a missing picture stays null and draws nothing.
    static const std::array<QImage, 5> images = [] {
        std::array<QImage, 5> loaded;
        for (size_t k = 0; k < Icons.size(); ++k)
            loaded[k] = toolIcon(QString::fromLatin1(Icons[k]));
        return loaded;
    }();
    return images[index];
}
} // namespace

ShapeView::ShapeView(const Rect& frame) : View(frame) {}

void ShapeView::awakeFromNib()
{
    // Layer backing lets repaints reuse the cached drawing. The outline starts out visible with
    // black ants, and the window is asked to deliver mouse-moved events.
    setWantsLayer(true);
    colorChange_ = true;
    isTansParent_ = false;
    if (platform::Window* w = window())
        w->setAcceptsMouseMovedEvents(true);
}

void ShapeView::setVisibleArea(const Rect& inSuperview)
{
    // An unchanged area causes no redraw.
    if (inSuperview == visibleArea_)
        return;
    visibleArea_ = inSuperview;
    setNeedsDisplay();
}

bool ShapeView::crossesArea() const
{
    // With no limit or no superview, the outline never counts as crossing.
    if (visibleArea_.isEmpty() || !superview())
        return false;
    const Rect box = convertRectTo(bounds(), superview());
    return box.minX() < visibleArea_.minX() || box.minY() < visibleArea_.minY() || box.maxX() > visibleArea_.maxX() ||
           box.maxY() > visibleArea_.maxY();
}

void ShapeView::viewGeometryChanged()
{
    const bool crosses = crossesArea();
    // The outline is redrawn while it crosses the area, and once more when it stops crossing, so
    // stale clipping and moved handles are replaced.
    if (crosses || crossed_)
        setNeedsDisplay();
    crossed_ = crosses;
}

geo::Handles ShapeView::placedHandles() const
{
    geo::Handles placed = geo::handles(bounds().size);
    if (visibleArea_.isEmpty() || !superview())
        return placed;
    for (geo::Handle& handle : placed)
        handle.point = pointFromSuperview(geo::reachable(pointToSuperview(handle.point), visibleArea_));
    return placed;
}

int ShapeView::handleAt(Point inOutline) const
{
    return geo::handleAt(inOutline, placedHandles());
}

platform::View* ShapeView::hitTest(Point inSuperview)
{
    // A point outside a non-empty area falls through to the views beneath.
    if (!visibleArea_.isEmpty() && !platform::pointInRect(inSuperview, visibleArea_))
        return nullptr;
    return View::hitTest(inSuperview);
}

bool ShapeView::antPainted(double d, int s)
{
    // fmod keeps the sign of d − s, so a negative remainder is raised by 10. For d = 2 and s = 3,
    // fmod gives −1, which becomes 9, so that point is blank.
    const double m = std::fmod(d - s, double(Period));
    return (m < 0 ? m + Period : m) < Dash;
}

void ShapeView::draw(platform::Graphics& g, Rect)
{
    if (isTansParent_)
        return;
    if (i_ >= CounterWrap)
        i_ = 0;
    // change toggles whenever t is 0. As i runs from 0 to 9, s steps through 5, 6, 7, 8, 9, 0, 1,
    // 2, 3, 4, so the dashes move one point per redraw.
    const int t = i_ % Dash;
    if (t == 0)
        change_ = !change_;
    // The clip path is built from the area's corners converted into the outline's own coordinates,
    // so it follows however the outline is placed.
    if (!visibleArea_.isEmpty() && superview()) {
        const Rect& a = visibleArea_;
        QPainterPath area;
        area.moveTo(platform::toQt(pointFromSuperview({a.minX(), a.minY()})));
        area.lineTo(platform::toQt(pointFromSuperview({a.maxX(), a.minY()})));
        area.lineTo(platform::toQt(pointFromSuperview({a.maxX(), a.maxY()})));
        area.lineTo(platform::toQt(pointFromSuperview({a.minX(), a.maxY()})));
        area.closeSubpath();
        g.clipToPath(area);
    }
    const Rect b = bounds();
    const double m = geo::OutlineMargin;
    // The object's rectangle is the bounds inset by the outline margin on each side.
    const Rect r(m, m, b.width() - 2 * m, b.height() - 2 * m);
    g.strokeRect(r, Qt::white, 1);
    if (wj_) {
        const int s = change_ ? t + Dash : t;
        const QColor colour = colorChange_ ? QColor(Qt::black) : QColor(Qt::blue);
        // The sides are dashed one after another around the rectangle, each starting at its own
        // corner with the same shift.
        const Point bl{r.minX(), r.minY()}, tl{r.minX(), r.maxY()}, tr{r.maxX(), r.maxY()}, br{r.maxX(), r.minY()};
        strokeAnts(g, bl, tl, s, colour);
        strokeAnts(g, tl, tr, s, colour);
        strokeAnts(g, tr, br, s, colour);
        strokeAnts(g, br, bl, s, colour);
    } else {
        g.strokeRect(r, Qt::yellow, 3);
    }
    // The counter advances on every drawn frame, in the yellow style too.
    ++i_;
    if (!wj_)
        return;
    const geo::Handles placed = placedHandles();
    // placed[k] is paired with Icons[k], since both follow the order of geo::handles. An icon that
    // failed to load leaves its handle undrawn.
    for (size_t k = 0; k < Icons.size(); ++k) {
        const QImage& image = icon(k);
        if (image.isNull())
            continue;
        const Point handle = placed[k].point;
        // Each icon is a HandleSide square, shifted by IconInset from its handle point.
        g.drawImage(Rect(handle.x - geo::IconInset, handle.y - geo::IconInset, geo::HandleSide, geo::HandleSide),
                    image);
    }
}
