/*
 * Draws the focus area's red outlines from points the model has already worked out. Band mode
 * draws a white centre dot, two solid inner lines, and three dashed lines for the outer edges and
 * the centre. Ellipse mode draws the inner and outer paths, a centre ring, four small rings at the
 * inner sides' midpoints and two dashed axes. Straight lines are first clipped to the editor, and
 * their dash offset is set to the length clipped away.
 */
#include "effects/MyView.h"

#include "platform/ui/Graphics.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <optional>

using platform::Point;
using platform::Rect;

// The red outlines over the composition.

namespace {

const QColor kRed(255, 0, 0);

// The part of the segment a-b inside `r`, with how far along the segment it starts (Liang-Barsky).
struct Clipped {
    Point from, to;
    double skipped = 0;
};
// Each of the four edges narrows the parameter range [t0, t1]; a segment parallel to an edge and
// outside it is rejected. Example: a=(-10,5), b=(10,5) against r spanning 0..100 gives t0=0.5,
// t1=1, from=(0,5), skipped=10.
std::optional<Clipped> clipSegment(Point a, Point b, const Rect& r)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - r.minX(), r.maxX() - a.x, a.y - r.minY(), r.maxY() - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    // An empty range means nothing lies inside; a zero-length segment inside r comes back as a
    // zero-length part.
    if (t0 > t1 || !std::isfinite(t0) || !std::isfinite(t1))
        return std::nullopt;
    const double length = std::hypot(dx, dy);
    return Clipped{{a.x + t0 * dx, a.y + t0 * dy}, {a.x + t1 * dx, a.y + t1 * dy}, t0 * length};
}

// A line whose ends may lie far outside (a band close to upright reaches about 1e5 points away): only
// the part over the editor is stroked, its dashes shifted so they stay where the whole line puts them.
void strokeLine(platform::Graphics& g, Point a, Point b, const Rect& bounds, const QVector<qreal>& dashes)
{
    const std::optional<Clipped> part = clipSegment(a, b, bounds);
    if (!part)
        return;
    // FlatCap ends the stroke exactly at the clipped points instead of reaching past them.
    QPen pen(kRed, 1, dashes.isEmpty() ? Qt::SolidLine : Qt::CustomDashLine, Qt::FlatCap);
    if (!dashes.isEmpty()) {
        pen.setDashPattern(dashes);
        // Offsetting by the skipped length starts the pattern where the unclipped line would have
        // it, so the dashes don't slide as the clip point moves.
        pen.setDashOffset(part->skipped);
    }
    g.painter().setPen(pen);
    g.painter().drawLine(QPointF(part->from.x, part->from.y), QPointF(part->to.x, part->to.y));
}

Point midpoint(Point a, Point b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

Rect circle(Point c, double side)
{
    return Rect(c.x - side / 2, c.y - side / 2, side, side);
}

} // namespace

void MyView::drawOutlines(platform::Graphics& g) const
{
    const TiltShiftOutlines& o = model_.outlines();
    const Point c = model_.grdientPoint();
    const Rect b = bounds();
    // save and restore keep the antialiasing and pens set here from reaching later drawing.
    g.save();
    g.painter().setRenderHint(QPainter::Antialiasing, true);
    if (model_.isLiner()) {
        const QVector<qreal> dashes{20, 4};
        g.fillEllipse(circle(c, 20), Qt::white);
        strokeLine(g, o.innerTopLeftPoint, o.innerTopRightPoint, b, {});
        strokeLine(g, o.innerBottomLeftPoint, o.innerBottomRightPoint, b, {});
        strokeLine(g, o.outerTopLeftPoint, o.outerTopRightPoint, b, dashes);
        strokeLine(g, o.outerBottomLeftPoint, o.outerBottomRightPoint, b, dashes);
        strokeLine(g, o.centerLeftPoint, o.centerRightPoint, b, dashes);
    } else {
        const QVector<qreal> dashes{8, 2};
        g.strokePath(o.innerPath, kRed, 1);
        g.strokePath(o.outerPath, kRed, 1);
        g.strokeEllipse(circle(c, 20), kRed, 1);
        for (const Point side :
             {midpoint(o.innerLeftTop, o.innerLeftBottom), midpoint(o.innerRightTop, o.innerRightBottom),
              midpoint(o.innerLeftTop, o.innerRightTop), midpoint(o.innerLeftBottom, o.innerRightBottom)})
            g.strokeEllipse(circle(side, 10), kRed, 1);
        strokeLine(g, o.horLeftPoint, o.horRightPoint, b, dashes);
        strokeLine(g, o.verBottomPoint, o.verTopPoint, b, dashes);
    }
    g.restore();
}
