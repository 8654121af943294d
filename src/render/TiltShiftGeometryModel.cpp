/*
 * Geometry of the tilt-shift focus editor. It holds an inner and an outer area, a centre point and
 * an angle, and the outlines derived from them for drawing and hit-testing, in either ellipse mode
 * or linear (band) mode. Each change to the areas should end in update, which recomputes the
 * points first and then the paths built from those points. The inner area's centre becomes the
 * gradient point and its rotation becomes the gradient angle. mouseDown records the start point
 * and which handle and quadrant were hit; mouseMoved and mouseUp test the handle again to choose a
 * cursor.
 */
#include "render/TiltShiftGeometryModel.h"

#include "render/TiltShiftCalculatePoints.h"

#include <QPolygonF>
#include <QTransform>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

constexpr double kPi = 3.1415926; // the outlines and the angles use this value throughout

Point midpoint(Point a, Point b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

Rect squareAround(Point c, double side)
{
    return Rect(c.x - side / 2, c.y - side / 2, side, side);
}

// A closed four-point polygon, used for the band-shaped hit areas.
QPainterPath quad(Point a, Point b, Point c, Point d)
{
    QPainterPath path;
    path.addPolygon(QPolygonF({platform::toQt(a), platform::toQt(b), platform::toQt(c), platform::toQt(d)}));
    path.closeSubpath();
    return path;
}

QPainterPath line(Point a, Point b)
{
    QPainterPath path(platform::toQt(a));
    path.lineTo(platform::toQt(b));
    return path;
}

// An ellipse with radius r1 along x and r2 along y, built at the origin, turned by angle degrees
// and then moved to centre.
QPainterPath ellipse(Point centre, double r1, double r2, float angle)
{
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), r1, r2);
    QTransform t;
    t.translate(centre.x, centre.y);
    t.rotateRadians(angle * kPi / 180);
    return t.map(path);
}

// Hit area of a line: its ends moved `by` points across the edges they lie on (up and down for ends
// on the side edges, left and right for ends on the bottom and top edges).
QPainterPath lineArea(Point a, Point b, bool onSides, double by)
{
    // For example, by = 10 with onSides gives a band 20 points tall around the line.
    const double dx = onSides ? 0 : by;
    const double dy = onSides ? by : 0;
    return quad({a.x - dx, a.y + dy}, {b.x - dx, b.y + dy}, {b.x + dx, b.y - dy}, {a.x + dx, a.y - dy});
}

} // namespace

// Only the five numbered pictures have names; openHand, arrow and any other cursor give an empty
// string.
QString tiltShiftCursorPicture(TiltShiftCursor cursor)
{
    switch (cursor) {
    case TiltShiftCursor::picture1:
        return QStringLiteral("1");
    case TiltShiftCursor::picture2:
        return QStringLiteral("2");
    case TiltShiftCursor::picture3:
        return QStringLiteral("3");
    case TiltShiftCursor::picture4:
        return QStringLiteral("4");
    case TiltShiftCursor::picture5:
        return QStringLiteral("5");
    default:
        return {};
    }
}

// The default layout for bounds w × h. For example, 600×300 in ellipse mode gives inner radii 200
// and 50, an inner frame of (100, 100, 400, 100), an outer frame of (0, 75, 600, 150) and outer
// radii 300 and 75. It passes a corner inset of 0 here, while update uses 1.
void TiltShiftGeometryModel::upSizeForFirst()
{
    const double w = bounds_.width;
    const double h = bounds_.height;
    innerRadius1_ = float(w / 3);
    innerRadius2_ = float(h / 6);
    outerRadius1_ = float(w / 2);
    outerRadius2_ = float(h / 4);
    gradientAngle_ = 0;
    innerView_.rotation = outerView_.rotation = 0;
    if (isLiner_) {
        outerRadius2_ = float(h / 3);
        // The linear bands are 200 wide and centred; their heights are h/3 for the inner band and
        // 2h/3 for the outer band.
        innerView_.frame = Rect(w / 2 - 100, h / 2 - h / 6, 200, h / 3);
        outerView_.frame = Rect(w / 2 - 100, h / 2 - h / 3, 200, 2 * h / 3);
        updatePointsFroLiner();
        updatePathFroLiner();
    } else {
        innerView_.frame = Rect(w / 2 - w / 3, h / 2 - h / 6, 2 * w / 3, h / 3);
        outerView_.frame = Rect(0, h / 4, w, h / 2);
        updatePoints(0);
        updatePathes();
    }
}

void TiltShiftGeometryModel::changeLinerState(bool liner)
{
    isLiner_ = liner;
    // Going back to ellipse mode re-fits both areas to the ellipse radii around the current centre
    // before the outlines are rebuilt.
    if (!liner)
        refit();
    update();
}

// Each frame is taken as given, its origin being where the turned view's local (0, 0) lands. The
// radii are half of each frame's size.
void TiltShiftGeometryModel::updateViews(const Rect& inner, const Rect& outer, bool liner, float angle)
{
    isLiner_ = liner;
    gradientAngle_ = angle;
    innerFrame_ = inner;
    outerFrame_ = outer;
    innerView_.rotation = outerView_.rotation = angle;
    innerView_.frame = inner;
    outerView_.frame = outer;
    innerRadius1_ = float(inner.size.width / 2);
    innerRadius2_ = float(inner.size.height / 2);
    outerRadius1_ = float(outer.size.width / 2);
    outerRadius2_ = float(outer.size.height / 2);
    update();
}

void TiltShiftGeometryModel::update()
{
    if (isLiner_) {
        updatePointsFroLiner();
        updatePathFroLiner();
    } else {
        updatePoints(1);
        updatePathes();
    }
}

// Keeps the outer ellipse the same shape as the inner one, using outer x-radius = inner x / inner
// y × outer y. For example, inner radii 200 and 50 with an outer y-radius of 75 give an outer
// x-radius of 300. A zero inner y-radius keeps the old outer x-radius. The centre used is the one
// stored by the last point update.
void TiltShiftGeometryModel::refit()
{
    innerView_.placeCentred(grdientPoint_, Size{2.0 * innerRadius1_, 2.0 * innerRadius2_});
    if (innerRadius2_ > 0)
        outerRadius1_ = innerRadius1_ / innerRadius2_ * outerRadius2_;
    outerView_.placeCentred(grdientPoint_, Size{2.0 * outerRadius1_, 2.0 * outerRadius2_});
}

// Both areas turn about their own centres. The outlines are not rebuilt here, so update must
// follow.
void TiltShiftGeometryModel::setAngle(double degrees)
{
    innerView_.setCenterRotation(degrees);
    outerView_.setCenterRotation(degrees);
}

// Centres both areas on the gradient point at their current sizes and angles. As with setAngle,
// the outlines wait for the next update.
void TiltShiftGeometryModel::placeBoth()
{
    innerView_.placeCentred(grdientPoint_, innerView_.size());
    outerView_.placeCentred(grdientPoint_, outerView_.size());
}

void TiltShiftGeometryModel::updatePoints(double cornerInset)
{
    TiltShiftOutlines& o = outlines_;
    grdientPoint_ = innerView_.centre();
    // Local y = h is the top edge, so lt is (i, h − i). A positive inset puts each corner that
    // many points inside the area.
    auto corners = [cornerInset](const TiltShiftFrame& v, Point& lt, Point& lb, Point& rt, Point& rb) {
        const double w = v.size().width;
        const double h = v.size().height;
        const double i = cornerInset;
        lt = v.toEditor({i, h - i});
        lb = v.toEditor({i, i});
        rt = v.toEditor({w - i, h - i});
        rb = v.toEditor({w - i, i});
    };
    corners(innerView_, o.innerLeftTop, o.innerLeftBottom, o.innerRightTop, o.innerRightBottom);
    corners(outerView_, o.outerLeftTop, o.outerLeftBottom, o.outerRightTop, o.outerRightBottom);
    gradientAngle_ = float(innerView_.rotation);

    // An axis ends on the named edge; an axis parallel to that edge (a quarter turn) ends on the edge
    // it points to instead, so the axes follow the area at every angle.
    const double W = bounds_.width;
    const double H = bounds_.height;
    const Point c = grdientPoint_;
    // Moves the axis end to the vertical edge at x. If the axis is vertical, it uses the bottom or
    // top edge instead, chosen by the side on which `through` lies. When both fail, end keeps its
    // previous value.
    auto sideEnd = [&](Point through, double x, Point& end) {
        if (auto p = CalculatePoints::intersection(c, through, {x, 0}, {x, H}))
            end = *p;
        else if (auto q = CalculatePoints::intersection(c, through, {0, through.y < c.y ? 0 : H},
                                                        {W, through.y < c.y ? 0 : H}))
            end = *q;
    };
    auto edgeEnd = [&](Point through, double y, Point& end) {
        if (auto p = CalculatePoints::intersection(c, through, {0, y}, {W, y}))
            end = *p;
        else if (auto q = CalculatePoints::intersection(c, through, {through.x < c.x ? 0 : W, 0},
                                                        {through.x < c.x ? 0 : W, H}))
            end = *q;
    };
    // The horizontal axis runs through the midpoints of the outer area's left and right edges; the
    // vertical axis runs through the midpoints of its bottom and top edges.
    sideEnd(midpoint(o.outerLeftBottom, o.outerLeftTop), 0, o.horLeftPoint);
    sideEnd(midpoint(o.outerRightBottom, o.outerRightTop), W, o.horRightPoint);
    edgeEnd(midpoint(o.outerLeftBottom, o.outerRightBottom), 0, o.verBottomPoint);
    edgeEnd(midpoint(o.outerLeftTop, o.outerRightTop), H, o.verTopPoint);
    innerFrame_ = innerView_.frame;
    outerFrame_ = outerView_.frame;
}

void TiltShiftGeometryModel::updatePathes()
{
    TiltShiftOutlines& o = outlines_;
    const Point c = grdientPoint_;
    const float a = gradientAngle_;
    o.innerPath = ellipse(c, innerRadius1_, innerRadius2_, a);
    o.outerPath = ellipse(c, outerRadius1_, outerRadius2_, a);
    auto ring = [&](float r1, float r2) {
        // A band 10 points wide around the ellipse: the radii ± 5 with even-odd fill. For example,
        // radii 200×50 give the ring between 195×45 and 205×55.
        QPainterPath path = ellipse(c, r1 + 5.0, r2 + 5.0, a);
        path.addPath(ellipse(c, r1 - 5.0, r2 - 5.0, a));
        path.setFillRule(Qt::OddEvenFill);
        return path;
    };
    o.innerPath1 = ring(innerRadius1_, innerRadius2_);
    o.outerPath1 = ring(outerRadius1_, outerRadius2_);
    o.horPath = line(o.horLeftPoint, o.horRightPoint);
    o.verPath = line(o.verTopPoint, o.verBottomPoint);
    // Bands 10 points across each axis: ± 5 in y around the horizontal axis and ± 5 in x around
    // the vertical axis.
    o.horPath1 = quad({o.horLeftPoint.x, o.horLeftPoint.y + 5}, {o.horRightPoint.x, o.horRightPoint.y + 5},
                      {o.horRightPoint.x, o.horRightPoint.y - 5}, {o.horLeftPoint.x, o.horLeftPoint.y - 5});
    o.verPath1 = quad({o.verTopPoint.x - 5, o.verTopPoint.y}, {o.verTopPoint.x + 5, o.verTopPoint.y},
                      {o.verBottomPoint.x + 5, o.verBottomPoint.y}, {o.verBottomPoint.x - 5, o.verBottomPoint.y});
    // The linear-mode centre line is cleared, so none of it is left over from an earlier mode.
    o.centerPath = o.centerPath1 = QPainterPath();
}

void TiltShiftGeometryModel::updatePointsFroLiner()
{
    TiltShiftOutlines& o = outlines_;
    grdientPoint_ = innerView_.centre();
    gradientAngle_ = float(innerView_.rotation);
    const double W = bounds_.width;
    const double H = bounds_.height;
    // A line through a (the view's left) and b (its right) ends on the left and right edges; a line
    // parallel to them (a quarter turn) ends on the bottom and top edges, left end first on a's side.
    auto ends = [&](Point a, Point b, Point& left, Point& right) {
        const auto l = CalculatePoints::intersection(a, b, {0, 0}, {0, H});
        const auto r = CalculatePoints::intersection(a, b, {W, 0}, {W, H});
        if (l && r) {
            left = *l;
            right = *r;
            return;
        }
        const auto bottom = CalculatePoints::intersection(a, b, {0, 0}, {W, 0});
        const auto top = CalculatePoints::intersection(a, b, {0, H}, {W, H});
        if (bottom && top) {
            // When a lies below b, the left end is on the bottom edge (y = 0). If neither pair of
            // edges is met, both ends keep their previous values.
            left = a.y < b.y ? *bottom : *top;
            right = a.y < b.y ? *top : *bottom;
        }
    };
    auto viewLine = [&](const TiltShiftFrame& v, double y, Point& left, Point& right) {
        ends(v.toEditor({0, y}), v.toEditor({v.size().width, y}), left, right);
    };
    // Lines at the inner area's middle, top (local y = h) and bottom (y = 0), then at the outer
    // area's top and bottom.
    viewLine(innerView_, innerView_.size().height / 2, o.centerLeftPoint, o.centerRightPoint);
    viewLine(innerView_, innerView_.size().height, o.innerTopLeftPoint, o.innerTopRightPoint);
    viewLine(innerView_, 0, o.innerBottomLeftPoint, o.innerBottomRightPoint);
    viewLine(outerView_, outerView_.size().height, o.outerTopLeftPoint, o.outerTopRightPoint);
    viewLine(outerView_, 0, o.outerBottomLeftPoint, o.outerBottomRightPoint);
    innerFrame_ = innerView_.frame;
    outerFrame_ = outerView_.frame;
}

void TiltShiftGeometryModel::updatePathFroLiner()
{
    TiltShiftOutlines& o = outlines_;
    // Ends on the bottom and top edges share their x (the line is upright).
    auto area = [](Point a, Point b) { return lineArea(a, b, a.x != b.x, 10); };
    o.centerPath = line(o.centerLeftPoint, o.centerRightPoint);
    o.centerPath1 = area(o.centerLeftPoint, o.centerRightPoint);
    o.innerPath = line(o.innerTopLeftPoint, o.innerTopRightPoint);
    o.innerPath.addPath(line(o.innerBottomLeftPoint, o.innerBottomRightPoint));
    o.outerPath = line(o.outerTopLeftPoint, o.outerTopRightPoint);
    o.outerPath.addPath(line(o.outerBottomLeftPoint, o.outerBottomRightPoint));
    o.innerPath1 = area(o.innerTopLeftPoint, o.innerTopRightPoint);
    o.innerPath1.addPath(area(o.innerBottomLeftPoint, o.innerBottomRightPoint));
    o.outerPath1 = area(o.outerTopLeftPoint, o.outerTopRightPoint);
    o.outerPath1.addPath(area(o.outerBottomLeftPoint, o.outerBottomRightPoint));
    // With winding fill, places where a band overlaps the other band of its pair still count as
    // inside; with even-odd fill they would be holes.
    o.innerPath1.setFillRule(Qt::WindingFill);
    o.outerPath1.setFillRule(Qt::WindingFill);
    // The ellipse-mode axes are cleared so that hit-testing finds no axes left over from ellipse
    // mode.
    o.horPath = o.verPath = o.horPath1 = o.verPath1 = QPainterPath();
}

// The direction of p→q in degrees, 0 up to but not including 360, measured from +x towards +y. For
// example, (1, 1) gives 45, (−1, 1) gives −45 + 180 = 135, (−1, −1) gives 225 and (1, −1) gives
// 315. Equal points give 90.
float TiltShiftGeometryModel::getAngle1(Point p, Point q)
{
    const float dx = float(q.x - p.x);
    const float dy = float(q.y - p.y);
    if (dx != 0 && dy != 0) {
        const float slope = dy / dx;
        const float a = float(std::atan(slope) * 180 / kPi);
        if (slope > 0)
            return dy > 0 ? a : a + 180;
        return dx > 0 ? a + 360 : a + 180;
    }
    if (dx != 0)
        return dx > 0 ? 0 : 180;
    return dy >= 0 ? 90 : 270;
}

// Measured in the inner area's turned axes, so the area's own rotation is taken out of the result.
float TiltShiftGeometryModel::getAngle2(Point p, Point q) const
{
    return getAngle1(innerView_.toLocal(p), innerView_.toLocal(q));
}

float TiltShiftGeometryModel::getAngle3(Point p, Point q) const
{
    return getAngle1(outerView_.toLocal(p), outerView_.toLocal(q));
}

// Measured in the inner area's local axes, relative to the centre. Linear mode gives 0 above the
// centre line and 1 otherwise. Ellipse mode gives 1 for (+,+), 2 for (−,+), 3 for (−,−) and 4 for
// (+,−), and −1 for a point exactly on an axis.
int TiltShiftGeometryModel::judgeIndexOfquadrant(Point location) const
{
    const Point l = innerView_.toLocal(location);
    const Point c = innerView_.toLocal(grdientPoint_);
    const float dx = float(l.x - c.x);
    const float dy = float(l.y - c.y);
    if (isLiner_)
        return dy > 0 ? 0 : 1;
    if (dx == 0 || dy == 0)
        return -1;
    if (dy > 0)
        return dx > 0 ? 1 : 2;
    return dx < 0 ? 3 : 4;
}

int TiltShiftGeometryModel::judgeDownMode(Point p) const
{
    const TiltShiftOutlines& o = outlines_;
    const QPointF q = platform::toQt(p);
    // The first test that matches wins, and the 20-point centre square comes first. The handle
    // codes are: 1 centre; 2..5 the left, right, top and bottom side squares; 6 the vertical axis;
    // 7 the horizontal axis or the linear centre band; 8 the inner outline; 9 the outer outline; 0
    // nothing.
    if (platform::pointInRect(p, squareAround(grdientPoint_, 20)))
        return 1;
    if (isLiner_) {
        if (o.centerPath1.contains(q))
            return 7;
        if (o.outerPath1.contains(q))
            return 9;
        return o.innerPath1.contains(q) ? 8 : 0;
    }
    // Where side squares overlap, the bottom one wins, then the later of left, right and top.
    const std::pair<Point, int> sides[] = {{midpoint(o.innerLeftBottom, o.innerRightBottom), 5},
                                           {midpoint(o.innerLeftTop, o.innerRightTop), 4},
                                           {midpoint(o.innerRightBottom, o.innerRightTop), 3},
                                           {midpoint(o.innerLeftBottom, o.innerLeftTop), 2}};
    for (const auto& [mid, handle] : sides) {
        if (platform::pointInRect(p, squareAround(mid, 10)))
            return handle;
    }
    // The outer ring is tested before the inner ring, so where the two overlap the outer one is
    // chosen.
    if (o.outerPath1.contains(q))
        return 9;
    if (o.innerPath1.contains(q))
        return 8;
    if (o.horPath1.contains(q))
        return 7;
    return o.verPath1.contains(q) ? 6 : 0;
}

TiltShiftCursor TiltShiftGeometryModel::cursor() const
{
    switch (downMode_) {
    case 1:
        return TiltShiftCursor::openHand;
    case 2:
    case 3:
        return isLiner_ ? TiltShiftCursor::arrow : TiltShiftCursor::picture3;
    case 4:
    case 5:
        return isLiner_ ? TiltShiftCursor::arrow : TiltShiftCursor::picture2;
    case 6:
        return isLiner_ ? TiltShiftCursor::arrow : TiltShiftCursor::picture4;
    case 7:
        return TiltShiftCursor::picture4;
    case 8:
    case 9:
        if (isLiner_)
            return TiltShiftCursor::picture2;
        // Quadrants 1 and 3 lie on one diagonal and 2 and 4 on the other, so each pair shares a
        // cursor.
        if (IndexOfquadrant_ == 1 || IndexOfquadrant_ == 3)
            return TiltShiftCursor::picture5;
        if (IndexOfquadrant_ == 2 || IndexOfquadrant_ == 4)
            return TiltShiftCursor::picture1;
        return TiltShiftCursor::arrow; // on an axis: the platform's default pointer
    default:
        return TiltShiftCursor::arrow;
    }
}

void TiltShiftGeometryModel::mouseDown(Point location)
{
    // Positions are kept in both areas' local axes as well, for the drag that follows. The
    // quadrant is recorded even in linear mode.
    startPoint1_ = globalPoint_ = location;
    innerRelativePoint_ = innerView_.toLocal(location);
    outerRelativePoint_ = outerView_.toLocal(location);
    downMode_ = judgeDownMode(location);
    IndexOfquadrant_ = judgeIndexOfquadrant(location);
}

std::optional<TiltShiftCursor> TiltShiftGeometryModel::mouseUp(Point location)
{
    // Linear mode returns no cursor when the button is released.
    if (isLiner_)
        return std::nullopt;
    return mouseMoved(location);
}

TiltShiftCursor TiltShiftGeometryModel::mouseMoved(Point location)
{
    downMode_ = judgeDownMode(location);
    // In linear mode the quadrant stays as it was at mouseDown; cursor() does not look at the
    // quadrant in linear mode.
    if (!isLiner_)
        IndexOfquadrant_ = judgeIndexOfquadrant(location);
    return cursor();
}
