/*
 * Draws onto a QPainter in a y-up frame: the constructor flips the painter below the device
 * height, and every transform, clip and shape goes through active_, the painter drawing is routed
 * to at the moment. Shapes pass through drawWithShadow(), which paints the shape once into an
 * offscreen coverage image, blurs it into a shadow and composites that before the shape itself.
 * Transparency layers push an offscreen image on layers_ and point active_ at its painter;
 * endTransparencyLayer() composites it back with the saved alpha and shadow. The shadow is not
 * painter state, so save() and restore() keep it in a parallel stack of their own.
 */
#include "platform/ui/Graphics.h"

#include "pixels/PixelRows.h"
#include "pixels/ShadowBlur.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

QRectF qtRect(const Rect& r)
{
    // Standardized first, so a rect of negative width or height becomes the same area with a
    // positive size.
    const Rect s = r.standardized();
    return {s.origin.x, s.origin.y, s.size.width, s.size.height};
}

QSize deviceSize(const QPainter& p)
{
    const QPaintDevice* d = p.device();
    // A painter without a device yields an invalid size, which turns off the shadow clipping and
    // culling below.
    return d ? QSize(d->width(), d->height()) : QSize();
}

double deviceRatio(const QPainter& p)
{
    const QPaintDevice* d = p.device();
    return d ? d->devicePixelRatioF() : 1.0;
}

} // namespace

// One open transparency layer: the offscreen image with its painter, the painter that was active
// before it, and that painter's opacity, shadow and shadow stack from when the layer began.
struct Graphics::Layer {
    QImage image;
    QPainter painter;
    QPainter* outer = nullptr;
    double alpha = 1.0;
    Shadow shadow;
    std::vector<Shadow> shadowStack;
};

Graphics::Graphics(QPainter& painter, double deviceHeight)
    : painter_(painter), deviceHeight_(deviceHeight), active_(&painter)
{
    painter_.save();
    // Moves the origin to the bottom of the device and turns y upward, so that y = deviceHeight is
    // the device's top row.
    painter_.translate(0, deviceHeight);
    painter_.scale(1, -1);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Remembered so that resetTransform() returns to this y-up frame rather than to Qt's y-down
    // identity.
    base_ = painter_.worldTransform();
}

Graphics::~Graphics()
{
    // Layers left open are composited, innermost first, before the painter is restored.
    while (!layers_.empty())
        endTransparencyLayer();
    painter_.restore();
}

void Graphics::save()
{
    active_->save();
    shadowStack_.push_back(shadow_);
}

void Graphics::restore()
{
    active_->restore();
    // A restore() without a matching save() leaves the shadow as it is.
    if (!shadowStack_.empty()) {
        shadow_ = shadowStack_.back();
        shadowStack_.pop_back();
    }
}

void Graphics::translate(double dx, double dy)
{
    active_->translate(dx, dy);
}

void Graphics::scale(double sx, double sy)
{
    active_->scale(sx, sy);
}

// In the flipped frame Qt's clockwise-on-screen rotation is anticlockwise, so positive degrees
// turn anticlockwise as seen on the screen.
void Graphics::rotate(double degrees)
{
    active_->rotate(degrees);
}

void Graphics::concat(const QTransform& t)
{
    // Combined with the current transform, so t applies before what is already set.
    active_->setWorldTransform(t, true);
}

void Graphics::resetTransform()
{
    active_->setWorldTransform(base_);
}

QTransform Graphics::transform() const
{
    return active_->worldTransform();
}

void Graphics::clipToRect(const Rect& r)
{
    // IntersectClip makes each clip narrow the one before; a clip can never widen again short of
    // restore().
    active_->setClipRect(qtRect(r), Qt::IntersectClip);
}

void Graphics::clipToPath(const QPainterPath& path)
{
    active_->setClipPath(path, Qt::IntersectClip);
}

void Graphics::setAlpha(double alpha)
{
    // Out-of-range alphas are clamped, so 1.5 draws opaque and -1 draws nothing.
    active_->setOpacity(std::clamp(alpha, 0.0, 1.0));
}

double Graphics::alpha() const
{
    return active_->opacity();
}

QRectF Graphics::toDevice(const Rect& r) const
{
    return active_->worldTransform().mapRect(qtRect(r));
}

template <typename DrawFn> void Graphics::drawWithShadow(const QRectF& bounds, double margin, DrawFn&& draw)
{
    QPainter& p = *active_;
    if (shadow_.active()) {
        const QTransform t = p.worldTransform();
        // The margin covers what a stroke reaches beyond the bounds; the two extra pixels cover
        // antialiasing.
        const double pad = margin + 2.0;
        QRect area = t.mapRect(bounds).adjusted(-pad, -pad, pad, pad).toAlignedRect();
        // Only what can land on the device matters: the device moved back by the offset, widened
        // by the blur's reach.
        const QSize dev = deviceSize(p);
        // Blur 4 reaches 3 * 4 + 2 = 14 pixels past the device.
        const int reach = static_cast<int>(std::ceil(3.0 * shadow_.blur)) + 2;
        // The offset counts y upward but the device counts it downward, so offset (3, -2) shifts
        // the shadow by (3, 2) device pixels.
        const QPoint shift(static_cast<int>(std::lround(shadow_.offset.width)),
                           static_cast<int>(std::lround(-shadow_.offset.height)));
        if (dev.isValid())
            area &= QRect(QPoint(0, 0), dev).translated(-shift).adjusted(-reach, -reach, reach, reach);
        if (!area.isEmpty()) {
            // Room for the blur to spread beyond the shape: blur 4 adds 7 pixels on each side.
            const int blurPad = static_cast<int>(std::ceil(1.5 * shadow_.blur)) + 1;
            area.adjust(-blurPad, -blurPad, blurPad, blurPad);
            const double ratio = deviceRatio(p);
            // Allocated in device pixels, so a ratio of 2 doubles each side; should allocation
            // fail the shadow is skipped and the shape is still drawn.
            QImage coverage(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            if (!coverage.isNull()) {
                coverage.fill(0);
                coverage.setDevicePixelRatio(ratio);
                {
                    QPainter cp(&coverage);
                    cp.setRenderHints(p.renderHints());
                    // The shape's own transform, moved so that the area's top-left corner is the
                    // image's origin.
                    cp.setTransform(t * QTransform::fromTranslate(-area.x(), -area.y()));
                    draw(cp);
                }
                // CG's blur is about twice the Gaussian's standard deviation.
                pixels::paintShadow(pixels::pixelsOf(coverage), shadow_.blur * ratio / 2.0,
                                    qPremultiply(shadow_.color.rgba()));
                p.save();
                // The coverage is placed in device pixels, moved by the shadow's offset, and is
                // drawn before the shape so the shape sits on top.
                p.resetTransform();
                p.drawImage(QPointF(area.topLeft() + shift), coverage);
                p.restore();
            }
        }
    }
    // A shape drawn wholly off the device only for its shadow (glows, drop shadows) costs nothing more.
    const QSize dev = deviceSize(p);
    const double pad = margin + 2.0;
    // The cull uses the same padded device bounds as the shadow, so a shape is skipped only when
    // no part of it can show.
    if (dev.isValid() &&
        !p.worldTransform().mapRect(bounds).adjusted(-pad, -pad, pad, pad).intersects(QRectF(QPointF(0, 0), dev)))
        return;
    draw(p);
}

void Graphics::fillRect(const Rect& r, const QColor& color)
{
    const QRectF q = qtRect(r);
    // A fill reaches no further than its rect, so the margin is 0.
    drawWithShadow(q, 0, [&](QPainter& p) { p.fillRect(q, color); });
}

void Graphics::strokeRect(const Rect& r, const QColor& color, double lineWidth)
{
    const QRectF q = qtRect(r);
    drawWithShadow(q, lineWidth, [&](QPainter& p) {
        p.save();
        // Square caps and miter joins keep the rect's corners full.
        p.setPen(QPen(color, lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(q);
        p.restore();
    });
}

void Graphics::clearRect(const Rect& r)
{
    QPainter& p = *active_;
    p.save();
    // Clear mode sets the pixels transparent whatever is below, and with opacity 1 it clears them
    // wholly; the shadow does not apply.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setOpacity(1.0);
    p.fillRect(qtRect(r), Qt::transparent);
    p.restore();
}

void Graphics::fillEllipse(const Rect& r, const QColor& color)
{
    QPainterPath path;
    // Built as a path so the ellipse goes through fillPath() and takes the shadow.
    path.addEllipse(qtRect(r));
    fillPath(path, color);
}

void Graphics::strokeEllipse(const Rect& r, const QColor& color, double lineWidth)
{
    QPainterPath path;
    path.addEllipse(qtRect(r));
    strokePath(path, color, lineWidth);
}

void Graphics::strokeLine(Point from, Point to, const QColor& color, double lineWidth)
{
    QPainterPath path(toQt(from));
    path.lineTo(toQt(to));
    strokePath(path, color, lineWidth);
}

void Graphics::fillPath(const QPainterPath& path, const QColor& color, Qt::FillRule rule)
{
    QPainterPath filled = path;
    filled.setFillRule(rule);
    drawWithShadow(filled.boundingRect(), 0, [&](QPainter& p) { p.fillPath(filled, color); });
}

void Graphics::strokePath(const QPainterPath& path, const QColor& color, double lineWidth, Qt::PenCapStyle cap,
                          Qt::PenJoinStyle join, double miterLimit)
{
    QPen pen(color, lineWidth, Qt::SolidLine, cap, join);
    pen.setMiterLimit(miterLimit);
    // Miter spikes can reach far past the path: width 2 with a miter limit of 10 gives a margin of
    // 20.
    const double reach = lineWidth * std::max(4.0, miterLimit);
    drawWithShadow(path.boundingRect(), reach, [&](QPainter& p) { p.strokePath(path, pen); });
}

namespace {

template <typename G> void applyStops(G& gradient, const std::vector<Graphics::GradientStop>& stops)
{
    QGradientStops qs;
    // Locations outside 0..1 are clamped to the nearest end.
    for (const auto& s : stops)
        qs.append({std::clamp(s.location, 0.0, 1.0), s.color});
    // The stable sort keeps stops at the same location in the order given, so the colour given
    // first stays first.
    std::stable_sort(qs.begin(), qs.end(),
                     [](const QGradientStop& a, const QGradientStop& b) { return a.first < b.first; });
    // Qt keeps one colour per location: part equal stops by a hair so both colours survive.
    constexpr double kApart = 1e-6;
    // Two stops at 0.5 become 0.5 and 0.500001; two stops at 1.0 become 0.999999 and 1.0, since
    // the second cannot move past 1.
    for (qsizetype i = 1; i < qs.size(); ++i) {
        if (qs[i].first > qs[i - 1].first)
            continue;
        if (qs[i - 1].first + kApart <= 1.0)
            qs[i].first = qs[i - 1].first + kApart;
        else
            qs[i - 1].first = std::max(0.0, qs[i].first - kApart);
    }
    gradient.setStops(qs);
    // Pad spread carries the end colours on beyond the first and last stops.
    gradient.setSpread(QGradient::PadSpread);
}

} // namespace

void Graphics::fillLinearGradient(const QPainterPath& area, Point start, Point end,
                                  const std::vector<GradientStop>& stops)
{
    QLinearGradient g(toQt(start), toQt(end));
    applyStops(g, stops);
    drawWithShadow(area.boundingRect(), 0, [&](QPainter& p) { p.fillPath(area, QBrush(g)); });
}

void Graphics::fillRadialGradient(const QPainterPath& area, Point center, double radius,
                                  const std::vector<GradientStop>& stops)
{
    QRadialGradient g(toQt(center), radius);
    applyStops(g, stops);
    drawWithShadow(area.boundingRect(), 0, [&](QPainter& p) { p.fillPath(area, QBrush(g)); });
}

namespace {

// The convex hull of a point and a disc: the disc, or the disc with the point's two tangents.
QPainterPath discHull(QPointF point, QPointF centre, double radius)
{
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    const QPointF d = point - centre;
    const double dist = std::hypot(d.x(), d.y());
    // With the point inside the disc, the hull is the disc itself.
    if (dist <= radius)
        return disc;
    const double toPoint = std::atan2(d.y(), d.x());
    // The angle between the line to the point and the radius to each tangent point: radius 1 at
    // distance 2 gives 60 degrees.
    const double spread = std::acos(radius / dist);
    auto tangent = [&](double angle) { return centre + radius * QPointF(std::cos(angle), std::sin(angle)); };
    QPainterPath wedge;
    wedge.moveTo(point);
    wedge.lineTo(tangent(toPoint + spread));
    wedge.lineTo(centre);
    wedge.lineTo(tangent(toPoint - spread));
    wedge.closeSubpath();
    return disc.united(wedge);
}

} // namespace

void Graphics::fillRadialGradient(const QPainterPath& area, Point startCenter, double startRadius, Point endCenter,
                                  double endRadius, const std::vector<GradientStop>& stops, bool extend)
{
    // A zero, negative or NaN end radius, or a negative or NaN start radius, draws nothing.
    if (!(endRadius > 0) || !(startRadius >= 0))
        return;
    // Qt's focal form: the gradient's circle is the end circle and its focal point and radius are
    // the start circle's.
    QRadialGradient g(toQt(endCenter), endRadius, toQt(startCenter), startRadius);
    applyStops(g, stops);
    QPainterPath filled = area;
    if (!extend)
        filled = area.intersected(discHull(toQt(startCenter), toQt(endCenter), endRadius));
    drawWithShadow(filled.boundingRect(), 0, [&](QPainter& p) { p.fillPath(filled, QBrush(g)); });
}

void Graphics::fillPattern(const QPainterPath& area, const QImage& tile, Size tileSize, Point phase)
{
    if (tile.isNull() || tileSize.width <= 0 || tileSize.height <= 0)
        return;
    QImage texture = tile;
    // At ratio 1 the brush transform below maps texture pixels directly.
    texture.setDevicePixelRatio(1.0);
    QBrush brush(texture);
    // Texture row 0 at the tile's top edge (y-up), so the tiles stand upright.
    QTransform bt;
    bt.translate(phase.x, phase.y + tileSize.height);
    // A 64-pixel texture over a 32-point tile scales by 0.5, with y negated so that row 0 lands on
    // the tile's top.
    bt.scale(tileSize.width / texture.width(), -tileSize.height / texture.height());
    brush.setTransform(bt);
    drawWithShadow(area.boundingRect(), 0, [&](QPainter& p) { p.fillPath(area, brush); });
}

void Graphics::drawImage(const Rect& r, const QImage& image)
{
    drawImage(r, image, QRectF(0, 0, image.width(), image.height()));
}

void Graphics::drawImage(const Rect& r, const QImage& image, const QRectF& sourceInPixels)
{
    // A null image draws nothing and casts no shadow.
    if (image.isNull())
        return;
    const QRectF q = qtRect(r);
    drawWithShadow(q, 0, [&](QPainter& p) {
        p.save();
        // Flip back locally: the picture's top row goes to the target's top (maxY).
        p.translate(q.left(), q.bottom());
        p.scale(1, -1);
        p.drawImage(QRectF(0, 0, q.width(), q.height()), image, sourceInPixels);
        p.restore();
    });
}

void Graphics::setShadow(Size offset, double blur, const QColor& color)
{
    // A negative blur is taken as 0.
    shadow_ = Shadow{offset, std::max(0.0, blur), color};
}

void Graphics::clearShadow()
{
    shadow_ = Shadow{};
}

bool Graphics::hasShadow() const
{
    return shadow_.active();
}

void Graphics::beginTransparencyLayer()
{
    QPainter& outer = *active_;
    // Owned by layers_ until endTransparencyLayer() deletes it.
    auto* layer = new Layer;
    layer->outer = &outer;
    // The opacity at the start is kept and applied to the layer when it is composited.
    layer->alpha = outer.opacity();
    layer->shadow = shadow_;
    // The shadow stack is moved into the layer, so saves and restores inside it stay separate, and
    // the stack comes back when the layer ends.
    layer->shadowStack = std::move(shadowStack_);
    shadowStack_.clear();

    const QSize dev = deviceSize(outer);
    const double ratio = deviceRatio(outer);
    // A device of no size, or an allocation failure, leaves a null image and the fallback below.
    layer->image = QImage(dev * ratio, QImage::Format_ARGB32_Premultiplied);
    if (!layer->image.isNull()) {
        layer->image.fill(0);
        layer->image.setDevicePixelRatio(ratio);
        layer->painter.begin(&layer->image);
        layer->painter.setRenderHints(outer.renderHints());
        // Copies the transform, clip, pen, brush and font so that drawing inside looks as it would
        // on the outer painter.
        layer->painter.setTransform(outer.worldTransform());
        if (outer.hasClipping())
            layer->painter.setClipPath(outer.clipPath());
        layer->painter.setPen(outer.pen());
        layer->painter.setBrush(outer.brush());
        layer->painter.setFont(outer.font());
    }
    // Inside a layer alpha starts at 1 and there is no shadow; both apply to the layer as a whole.
    shadow_ = Shadow{};
    layers_.push_back(layer);
    active_ = layer->painter.isActive() ? &layer->painter : &outer;
    if (active_ == &outer) {
        // No memory for the layer: draw straight through, with the same rules inside.
        outer.save();
        outer.setOpacity(1.0);
    }
}

void Graphics::endTransparencyLayer()
{
    // An end without a matching begin does nothing.
    if (layers_.empty())
        return;
    Layer* layer = layers_.back();
    layers_.pop_back();
    QPainter& outer = *layer->outer;
    const bool composed = layer->painter.isActive();
    // The painter must end before its image is composited.
    if (composed)
        layer->painter.end();
    else
        outer.restore();
    active_ = &outer;
    shadow_ = layer->shadow;
    shadowStack_ = std::move(layer->shadowStack);
    if (composed) {
        const QImage& img = layer->image;
        // The layer's pixels sit in device coordinates: each painter maps them back through the
        // y-up frame, so the shadow, if any, follows the layer's coverage.
        const QTransform saved = outer.worldTransform();
        bool invertible = false;
        // Mapping through the inverse cancels the outer transform, so the image draws in device
        // coordinates; with no inverse the image is drawn untransformed.
        const QTransform toUser = saved.inverted(&invertible);
        outer.save();
        // The layer's alpha applies to the composited image as a whole.
        outer.setOpacity(layer->alpha);
        const QRectF devRect(0, 0, img.width() / img.devicePixelRatio(), img.height() / img.devicePixelRatio());
        const QRectF bounds = invertible ? toUser.mapRect(devRect) : devRect;
        drawWithShadow(bounds, 0, [&](QPainter& p) {
            p.save();
            p.setWorldTransform(invertible ? toUser * p.worldTransform() : QTransform());
            p.drawImage(QPointF(0, 0), img);
            p.restore();
        });
        outer.restore();
    }
    // Freed here, after its image has been drawn.
    delete layer;
}

} // namespace platform
