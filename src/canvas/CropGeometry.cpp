/*
 * The crop rectangle's arithmetic, bounded by the carrier frame f_, which is standardized on
 * construction. press picks the fixed anchor of a drag, drag rebuilds the rectangle from that
 * anchor and the pointer or moves it, and release enforces the minimum side. handleAt hit-tests
 * the overlay's handles and gives the cursor its case. pixelRect, sizeLabel and outputSize turn
 * the rectangle into the file's pixels.
 */
#include "canvas/CropGeometry.h"

#include "canvas/CanvasLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

using platform::Point;
using platform::Rect;

namespace {

// Truncation toward zero into a signed 32-bit integer, saturating instead of overflowing.
std::int64_t trunc32(double v)
{
    // NaN has no integer value and its cast would be undefined, so it maps to 0.
    if (std::isnan(v))
        return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // Clamping before the cast keeps infinities and huge values in range: 3e9 becomes 2147483647.
    return std::int64_t(std::clamp(std::trunc(v), lo, hi));
}

// Brings 64-bit sums such as pixelRect's flipped y back into int range before they reach QRect.
int saturate32(std::int64_t v)
{
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max()));
}

// Where one handle's circle is centred in the overlay: HandleRadius in from an edge, or at the
// middle.
struct HandleCentre {
    bool right; // at vw - 6 rather than 6 (or vw / 2 when `midX`)
    bool top;   // at vh - 6 rather than 6 (or vh / 2 when `midY`)
    bool midX;
    bool midY;
};
// Handles 0 to 7: lower-left, upper-right, lower-right, upper-left corners, then the left, right,
// bottom and top edges.
constexpr HandleCentre Handles[8] = {
    {false, false, false, false}, {true, true, false, false}, {true, false, false, false}, {false, true, false, false},
    {false, false, false, true},  {true, false, false, true}, {false, false, true, false}, {false, true, true, false},
};

// Inclusive test on squared distances, so a point exactly HandleRadius away still hits.
bool inCircle(Point p, double cx, double cy)
{
    const double dx = p.x - cx;
    const double dy = p.y - cy;
    return dx * dx + dy * dy <= CropGeometry::HandleRadius * CropGeometry::HandleRadius;
}

} // namespace

// Free mode (1), or an aspect that is not a positive finite number, holds no ratio; the free paths
// never read k.
CropGeometry::Ratio CropGeometry::ratio(int ratioValue, double dwh)
{
    if (ratioValue == 1 || !std::isfinite(dwh) || dwh <= 0)
        return {false, 1};
    return {true, dwh};
}

// Standardized so that minX never exceeds maxX, which the clamps below need.
CropGeometry::CropGeometry(const Rect& carrier) : f_(carrier.standardized()) {}

// A confirmed rectangle inside the frame is kept, one partly outside is cut to the frame, and none
// or one wholly outside gives the default inset.
Rect CropGeometry::entryRect(const std::optional<Rect>& confirmed) const
{
    const Rect fallback = defaultCropRect(f_);
    if (!confirmed)
        return fallback;
    if (platform::rectContainsRect(f_, *confirmed))
        return *confirmed;
    // Example: frame (0, 0, 100, 100) and confirmed (80, 80, 50, 50) give (80, 80, 20, 20).
    const Rect inside = platform::rectIntersection(*confirmed, f_);
    return inside.isEmpty() ? fallback : inside;
}

// Presses count within the frame grown by ViewMargin; outside it the earlier anchor stays and
// false comes back. A handle anchors at its opposite point, a press off the shape view starts a
// rectangle at the clamped point, and one inside it keeps `before` for a move.
CropGeometry::Press CropGeometry::press(Point p, const Rect& r, int handle, bool inShapeView, Point before) const
{
    const Rect grown = platform::insetRect(f_, -ViewMargin, -ViewMargin);
    if (!platform::pointInRect(p, grown))
        return {false, before};
    if (handle >= 0 && handle < 8)
        return {true, anchor(handle, r)};
    if (!inShapeView)
        return {true, {clampX(p.x), clampY(p.y)}};
    return {true, before};
}

Rect CropGeometry::drag(const Drag& d, const Rect& r, Ratio ratio) const
{
    const Point a = d.anchor;
    const Point p = d.pointer;
    switch (d.handle) {
    case 0:
    case 1:
    case 2:
    case 3:
        return ratio.held ? heldCorner(a, p, ratio.k) : freeCorner(a, p);
    case 4:
    case 5: {
        if (ratio.held)
            return heldSides(a, p, ratio.k);
        const double x = clampX(p.x);
        // Example: handle 4 anchors x = 50; a pointer at x = 20 gives x 20, width 30, with y and
        // height unchanged.
        return Rect(std::min(a.x, x), r.origin.y, std::abs(a.x - x), r.size.height);
    }
    case 6:
    case 7: {
        if (ratio.held)
            return heldEnds(a, p, ratio.k);
        const double y = clampY(p.y);
        return Rect(r.origin.x, std::min(a.y, y), r.size.width, std::abs(a.y - y));
    }
    // No handle: inside the shape view the rectangle moves, otherwise it is drawn from the anchor
    // like a corner.
    default:
        if (d.inShapeView)
            return moved(r, d.deltaX, d.deltaY);
        return ratio.held ? heldCorner(a, p, ratio.k) : freeCorner(a, p);
    }
}

Rect CropGeometry::release(const Rect& r, Ratio ratio) const
{
    Rect out = r;
    double& x = out.origin.x;
    double& y = out.origin.y;
    double& w = out.size.width;
    double& h = out.size.height;
    // Example with k = 2: w = 20 gives h = 10, which is raised to 20 with w = 40; then only the
    // right and top edges are pulled back inside.
    if (ratio.held) {
        // Only the width is checked: a wide rectangle may stay lower than the minimum.
        if (w < MinimumSide) {
            w = MinimumSide;
            h = MinimumSide / ratio.k;
            if (h < MinimumSide) {
                h = MinimumSide;
                w = MinimumSide * ratio.k;
            }
            if (x + w > f_.maxX())
                x = f_.maxX() - w;
            if (y + h > f_.maxY())
                y = f_.maxY() - h;
        }
        return out;
    }
    // Free mode raises each side to the minimum on its own and pulls the far edge back inside.
    if (w < MinimumSide) {
        w = MinimumSide;
        if (x + MinimumSide > f_.maxX())
            x = f_.maxX() - MinimumSide;
    }
    if (h < MinimumSide) {
        h = MinimumSide;
        if (y + MinimumSide > f_.maxY())
            y = f_.maxY() - MinimumSide;
    }
    return out;
}

// Tags 0, 1 and those outside 2 to 5 take the whole frame with its aspect; ratioValue is set only
// for 0 and 1.
CropGeometry::RatioChoice CropGeometry::ratioChoice(int tag) const
{
    struct Share {
        double w, h;
    };
    // Fractions of the carrier's shorter side for tags 2 to 5.
    constexpr Share Shares[] = {{0.75, 0.75}, {0.75, 0.5}, {0.8, 0.6}, {0.8, 0.45}};
    const double width = f_.size.width;
    const double height = f_.size.height;
    if (tag < 2 || tag > 5) {
        RatioChoice whole{f_, width / height, std::nullopt};
        if (tag == 0 || tag == 1)
            whole.ratioValue = tag;
        return whole;
    }
    // Example: a 400 x 300 frame and tag 3 give s = 300, 225 x 150 centred, ratio 1.5.
    const double s = width > height ? height : width;
    const Share& share = Shares[tag - 2];
    const double w = share.w * s;
    const double h = share.h * s;
    return {Rect(f_.origin.x + (width - w) / 2, f_.origin.y + (height - h) / 2, w, h), w / h, tag};
}

// Inverts the aspect keeping the height, centred horizontally: 200 x 100 becomes 50 x 100 moved
// right by 75. A side overrun snaps the rectangle to the frame and scales its height to keep the
// new aspect, centred vertically.
Rect CropGeometry::swapOrientation(const Rect& r) const
{
    const double w0 = r.size.width;
    const double h0 = r.size.height;
    // A zero, negative or NaN width returns the rectangle unchanged rather than dividing by it.
    if (!(w0 > 0))
        return r;
    double w = h0 * h0 / w0;
    double h = h0;
    double x = r.origin.x + w0 / 2 - w / 2;
    double y = r.origin.y;
    // Only the sides are checked: the height never grows.
    if (x < f_.minX()) {
        x = f_.minX();
        if (x + w > f_.maxX()) {
            const double fitted = f_.width() * h0 / w;
            w = f_.width();
            y = r.origin.y + (h0 - fitted) / 2;
            h = fitted;
        }
    } else if (x + w > f_.maxX()) {
        const double narrowed = f_.maxX() - x;
        const double fitted = h0 * narrowed / w;
        w = narrowed;
        y = r.origin.y + (h0 - fitted) / 2;
        h = fitted;
    }
    return Rect(x, y, w, h);
}

// Canvas coordinates to the carrier's, whose origin is the frame's corner.
Rect CropGeometry::toCarrier(const Rect& inCanvas) const
{
    return platform::offsetRect(inCanvas, -f_.origin.x, -f_.origin.y);
}

int CropGeometry::handleAt(Point inView, platform::Size viewSize)
{
    const int vw = int(trunc32(viewSize.width));
    const int vh = int(trunc32(viewSize.height));
    int found = NoHandle;
    // The first handle whose circle holds the point wins; later ones are not tested.
    for (int type = 0; type < 8 && found == NoHandle; ++type) {
        const HandleCentre& c = Handles[type];
        // vw / 2 is integer division: a width of 41 centres the middle handles at 20.
        const double cx = c.midX ? vw / 2 : c.right ? vw - HandleRadius : HandleRadius;
        const double cy = c.midY ? vh / 2 : c.top ? vh - HandleRadius : HandleRadius;
        if (inCircle(inView, cx, cy))
            found = type;
    }
    // The move spot, 20 points right of the centre, is tested last and overrides any handle found.
    if (inCircle(inView, vw / 2 + 20, vh / 2))
        found = MoveSpot;
    return found;
}

// The point that stays fixed: the opposite corner, or the middle of the opposite edge. y counts
// upward, so handle 0 (lower-left) anchors at (x + w, y + h).
Point CropGeometry::anchor(int handle, const Rect& r)
{
    const double x = r.origin.x;
    const double y = r.origin.y;
    const double w = r.size.width;
    const double h = r.size.height;
    switch (handle) {
    case 0:
        return {x + w, y + h};
    case 1:
        return {x, y};
    case 2:
        return {x, y + h};
    case 3:
        return {x + w, y};
    case 4:
        return {x + w, y + h / 2};
    case 5:
        return {x, y + h / 2};
    case 6:
        return {x + w / 2, y + h};
    case 7:
        return {x + w / 2, y};
    default:
        return {x, y};
    }
}

// Pixels per point: 3000 pixels over 750 points gives 4; 0 for a carrier with no positive width.
double CropGeometry::pixelScale(int pixelWidth, double carrierWidth)
{
    return carrierWidth > 0 ? pixelWidth / carrierWidth : 0;
}

// Each figure is scaled and truncated, then y is flipped. Example: a 400-pixel-high picture, scale
// 2, y = 10 and height 50 give h = 100 and y = 400 - 20 - 100 = 280.
QRect CropGeometry::pixelRect(const Rect& inCarrier, double scale, QSize picture)
{
    const std::int64_t x = trunc32(inCarrier.origin.x * scale);
    const std::int64_t w = trunc32(inCarrier.size.width * scale);
    const std::int64_t h = trunc32(inCarrier.size.height * scale);
    // The carrier counts from the bottom, the file from the top.
    const std::int64_t y = picture.height() - trunc32(inCarrier.origin.y * scale) - h;
    if (w <= 0 || h <= 0)
        return {};
    const QRect cut(saturate32(x), saturate32(y), saturate32(w), saturate32(h));
    // The cut is clipped to the picture; nothing left gives a null QRect.
    const QRect clipped = cut.intersected(QRect(QPoint(0, 0), picture));
    return clipped.isEmpty() ? QRect() : clipped;
}

QString CropGeometry::sizeLabel(const Rect& crop, double scale)
{
    // Truncated pixels: 100.7 x 50.2 points at scale 2 read "201x100".
    return QString::asprintf("%dx%d", int(trunc32(crop.size.width * scale)), int(trunc32(crop.size.height * scale)));
}

Point CropGeometry::labelOrigin(const Rect& inCanvas)
{
    // 5 points in from the left edge, on the top edge (maxY).
    return {inCanvas.origin.x + 5, inCanvas.maxY()};
}

Point CropGeometry::textObjectCentre(Point centre, platform::Size before, platform::Size after)
{
    // Example: centre (50, 20) in 200 x 100 becomes (100, 60) in 400 x 300; a zero `before` side
    // leaves that coordinate as it is.
    const double x = before.width > 0 ? centre.x / before.width * after.width : centre.x;
    const double y = before.height > 0 ? centre.y / before.height * after.height : centre.y;
    return {x, y};
}

std::optional<QSize> CropGeometry::outputSize(QSize pixels, int nRation)
{
    // Quarter turns swap the sides; any angle other than 0, 90, 180 or 270 gives none.
    if (nRation == 0 || nRation == 180)
        return pixels;
    if (nRation == 90 || nRation == 270)
        return pixels.transposed();
    return std::nullopt;
}

std::optional<QString> CropGeometry::cursorTag(bool shapeViewHidden, int handle, bool inShapeView, bool isMouseDown)
{
    // Handles 0 to 7: the diagonals, the sides, then the top and bottom.
    static const char* const Images[8] = {"5", "5", "1", "1", "3", "3", "2", "2"};
    if (shapeViewHidden)
        return QStringLiteral("arrow");
    // No tag over the move spot, so the cursor is left as it is.
    if (handle == MoveSpot)
        return std::nullopt;
    if (handle >= 0 && handle < 8)
        return QString::fromLatin1(Images[handle]);
    // Over the shape view off the handles: a closed hand while pressed, else an open hand.
    if (handle == NoHandle && inShapeView)
        return isMouseDown ? QStringLiteral("closedHand") : QStringLiteral("openHand");
    return QStringLiteral("arrow");
}

std::optional<int> CropGeometry::ratioValueAtPosition(int position)
{
    if (position == 0)
        return 0;
    // Positions 2 to 6 map to ratio values 1 to 5; position 1 and any other give none.
    if (position >= 2 && position <= 6)
        return position - 1;
    return std::nullopt;
}

Rect CropGeometry::heldCorner(Point a, Point p, double k) const
{
    const double dx = std::abs(p.x - a.x);
    const double dy = std::abs(p.y - a.y);
    // The size follows whichever of dx and dy * k is larger. Example: k = 2, dx = 100, dy = 30
    // give 100 x 50.
    double w = dx > dy * k ? dx : dy * k;
    double h = dx > dy * k ? dx / k : dy;
    const bool rightward = p.x > a.x;
    const bool upward = p.y > a.y;
    const double roomX = rightward ? f_.maxX() - a.x : a.x - f_.minX();
    const double roomY = upward ? f_.maxY() - a.y : a.y - f_.minY();
    // The room runs from the anchor to the frame's edge in the drag's direction; height is cut
    // first, then the width it implies is checked again.
    if (h >= roomY) {
        h = roomY;
        w = h * k;
        if (w >= roomX) {
            w = roomX;
            h = w / k;
        }
    } else if (w >= roomX) {
        w = roomX;
        h = w / k;
    }
    return Rect(rightward ? a.x : a.x - w, upward ? a.y : a.y - h, w, h);
}

Rect CropGeometry::freeCorner(Point a, Point p) const
{
    const double x = clampX(p.x);
    const double y = clampY(p.y);
    // Spans the anchor and the clamped pointer in any direction.
    return Rect(std::min(a.x, x), std::min(a.y, y), std::abs(a.x - x), std::abs(a.y - y));
}

Rect CropGeometry::heldSides(Point a, Point p, double k) const
{
    double w = std::abs(clampX(p.x) - a.x);
    double h = w / k;
    // The height is centred on the anchor's y, so it may reach twice the smaller room above or
    // below.
    const double most = 2 * std::min(a.y - f_.minY(), f_.maxY() - a.y);
    if (h > most) {
        h = most;
        w = h * k;
    }
    return Rect(p.x > a.x ? a.x : a.x - w, a.y - h / 2, w, h);
}

Rect CropGeometry::heldEnds(Point a, Point p, double k) const
{
    double h = std::abs(clampY(p.y) - a.y);
    double w = h * k;
    // The width is centred on the anchor's x, so it may reach twice the smaller room to either
    // side.
    const double most = 2 * std::min(a.x - f_.minX(), f_.maxX() - a.x);
    if (w > most) {
        w = most;
        h = w / k;
    }
    return Rect(a.x - w / 2, p.y > a.y ? a.y : a.y - h, w, h);
}

Rect CropGeometry::moved(const Rect& r, double deltaX, double deltaY) const
{
    // Lower edges are clamped first and far edges last, so a rectangle wider or higher than the
    // frame ends against the far edges.
    double x = std::max(r.origin.x + deltaX, f_.minX());
    double y = std::max(r.origin.y - deltaY, f_.minY());
    if (x + r.size.width > f_.maxX())
        x = f_.maxX() - r.size.width;
    if (y + r.size.height > f_.maxY())
        y = f_.maxY() - r.size.height;
    return Rect(x, y, r.size.width, r.size.height);
}

double CropGeometry::clampX(double x) const
{
    return std::clamp(x, f_.minX(), f_.maxX());
}

double CropGeometry::clampY(double y) const
{
    return std::clamp(y, f_.minY(), f_.maxY());
}
