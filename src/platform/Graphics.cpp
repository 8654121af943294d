#include "platform/Graphics.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <sched.h>
#include <thread>

namespace platform {

namespace {

QRectF qtRect(const Rect& r)
{
    const Rect s = r.standardized();
    return {s.origin.x, s.origin.y, s.size.width, s.size.height};
}

// The processors this thread may run on.
int usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&set));
}

// Runs body(begin, end) over [0, n), split among the usable cores when `work` (pixels) is worth it.
template <typename Body> void inParallel(int n, qint64 work, Body&& body)
{
    const int threads = work < (qint64(1) << 16) ? 1 : std::min({usableCores(), 8, n});
    if (threads <= 1) {
        body(0, n);
        return;
    }
    const int step = (n + threads - 1) / threads;
    std::vector<std::thread> pool;
    for (int b = step; b < n; b += step)
        pool.emplace_back([&body, b, e = std::min(n, b + step)] { body(b, e); });
    body(0, std::min(n, step));
    for (std::thread& t : pool)
        t.join();
}

// sum / window, rounded, by a multiplication: exact to within half a level for windows up to 257,
// and blurs divide four times per pixel and pass.
struct Divider {
    explicit Divider(quint32 window) : inverse(quint32(std::lround(65536.0 / window))) {}
    quint32 operator()(quint32 sum) const { return std::min<quint32>(255, (sum * inverse + 32768) >> 16); }
    quint32 inverse;
};

// The picture turned about its diagonal, in tiles that stay in the cache.
QImage transposed(const QImage& img)
{
    const int w = img.width();
    const int h = img.height();
    QImage out(h, w, img.format());
    if (out.isNull())
        return out;
    constexpr int kTile = 32;
    uchar* bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    for (int y0 = 0; y0 < h; y0 += kTile) {
        for (int x0 = 0; x0 < w; x0 += kTile) {
            for (int y = y0; y < std::min(h, y0 + kTile); ++y) {
                const auto* in = reinterpret_cast<const quint32*>(img.constScanLine(y));
                for (int x = x0; x < std::min(w, x0 + kTile); ++x)
                    reinterpret_cast<quint32*>(bits + x * stride)[y] = in[x];
            }
        }
    }
    return out;
}

// One box pass of radius r down the columns [x0, x1), reading `src` and writing `dst` row by row, so
// memory is walked in order; each byte (one channel of one pixel) keeps its own running sum.
void blurColumns(const QImage& src, QImage& dst, int x0, int x1, int r)
{
    const int h = src.height();
    const int n = (x1 - x0) * 4;
    const Divider divide(2 * r + 1);
    std::vector<quint32> sums(size_t(n), 0);
    // Bytes may alias anything: promise the compiler they do not, so these loops vectorise.
    quint32* __restrict sum = sums.data();
    const uchar* srcBits = src.constBits();
    const qsizetype srcStride = src.bytesPerLine();
    uchar* dstBits = dst.bits();
    const qsizetype dstStride = dst.bytesPerLine();
    auto row = [&](int y) { return srcBits + y * srcStride + x0 * 4; };
    auto add = [&](const uchar* __restrict in) {
        for (int k = 0; k < n; ++k)
            sum[k] += in[k];
    };
    auto subtract = [&](const uchar* __restrict in) {
        for (int k = 0; k < n; ++k)
            sum[k] -= in[k];
    };
    for (int y = 0; y <= std::min(r, h - 1); ++y)
        add(row(y));
    for (int y = 0; y < h; ++y) {
        uchar* __restrict out = dstBits + y * dstStride + x0 * 4;
        for (int k = 0; k < n; ++k)
            out[k] = uchar(divide(sum[k]));
        if (y - r >= 0)
            subtract(row(y - r));
        if (y + r + 1 < h)
            add(row(y + r + 1));
    }
}

// Three box passes of radius r down every column, column bands in parallel.
void blurAllColumns(QImage& img, int r)
{
    QImage other(img.size(), img.format());
    if (other.isNull())
        return;
    const qint64 work = qint64(img.width()) * img.height();
    for (int pass = 0; pass < 3; ++pass) {
        inParallel(img.width(), work, [&](int x0, int x1) { blurColumns(img, other, x0, x1, r); });
        std::swap(img, other);
    }
}

// Three box passes of radius r each way approximate a Gaussian. Rows are blurred as the columns of the
// turned picture, so every pass walks memory in order.
void boxBlur(QImage& img, int r)
{
    QImage turned = transposed(img);
    if (turned.isNull())
        return;
    blurAllColumns(turned, r);
    QImage back = transposed(turned);
    if (back.isNull())
        return;
    back.setDevicePixelRatio(img.devicePixelRatio());
    img = back;
    blurAllColumns(img, r);
}

// A Gaussian blur of standard deviation `sigma` (pixels). Wide blurs run on a picture reduced by a
// power of two and are enlarged again: the result is as smooth and many times cheaper.
void gaussianBlur(QImage& img, double sigma)
{
    if (sigma <= 0.25)
        return;
    int factor = 1;
    while (factor < 8 && sigma / (factor * 2) >= 3.0)
        factor *= 2;
    const auto radiusFor = [](double s) {
        const double width = std::sqrt(4.0 * s * s + 1.0);
        return std::max(1, static_cast<int>(std::lround((width - 1.0) / 2.0)));
    };
    if (factor == 1) {
        boxBlur(img, radiusFor(sigma));
        return;
    }
    const double ratio = img.devicePixelRatio();
    const QSize full = img.size();
    QImage small = img.scaled((full.width() + factor - 1) / factor, (full.height() + factor - 1) / factor,
                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (small.isNull())
        return boxBlur(img, radiusFor(sigma));
    boxBlur(small, radiusFor(sigma / factor));
    QImage back = small.scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (back.isNull())
        return;
    back.setDevicePixelRatio(ratio);
    img = back;
}

QSize deviceSize(const QPainter& p)
{
    const QPaintDevice* d = p.device();
    return d ? QSize(d->width(), d->height()) : QSize();
}

double deviceRatio(const QPainter& p)
{
    const QPaintDevice* d = p.device();
    return d ? d->devicePixelRatioF() : 1.0;
}

} // namespace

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
    painter_.translate(0, deviceHeight);
    painter_.scale(1, -1);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    base_ = painter_.worldTransform();
}

Graphics::~Graphics()
{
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
    active_->setClipRect(qtRect(r), Qt::IntersectClip);
}

void Graphics::clipToPath(const QPainterPath& path)
{
    active_->setClipPath(path, Qt::IntersectClip);
}

void Graphics::setAlpha(double alpha)
{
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
        const double pad = margin + 2.0;
        QRect area = t.mapRect(bounds).adjusted(-pad, -pad, pad, pad).toAlignedRect();
        // Only what can land on the device matters: the device moved back by the offset, widened
        // by the blur's reach.
        const QSize dev = deviceSize(p);
        const int reach = static_cast<int>(std::ceil(3.0 * shadow_.blur)) + 2;
        const QPoint shift(static_cast<int>(std::lround(shadow_.offset.width)),
                           static_cast<int>(std::lround(-shadow_.offset.height)));
        if (dev.isValid())
            area &= QRect(QPoint(0, 0), dev).translated(-shift).adjusted(-reach, -reach, reach, reach);
        if (!area.isEmpty()) {
            const int blurPad = static_cast<int>(std::ceil(1.5 * shadow_.blur)) + 1;
            area.adjust(-blurPad, -blurPad, blurPad, blurPad);
            const double ratio = deviceRatio(p);
            QImage coverage(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            if (!coverage.isNull()) {
                coverage.fill(0);
                coverage.setDevicePixelRatio(ratio);
                {
                    QPainter cp(&coverage);
                    cp.setRenderHints(p.renderHints());
                    cp.setTransform(t * QTransform::fromTranslate(-area.x(), -area.y()));
                    draw(cp);
                    cp.setCompositionMode(QPainter::CompositionMode_SourceIn);
                    cp.resetTransform();
                    cp.fillRect(QRectF(0, 0, area.width(), area.height()), shadow_.color);
                }
                // CG's blur is about twice the Gaussian's standard deviation.
                gaussianBlur(coverage, shadow_.blur * ratio / 2.0);
                p.save();
                p.resetTransform();
                p.drawImage(QPointF(area.topLeft() + shift), coverage);
                p.restore();
            }
        }
    }
    // A shape drawn wholly off the device only for its shadow (glows, drop shadows) costs nothing more.
    const QSize dev = deviceSize(p);
    const double pad = margin + 2.0;
    if (dev.isValid() &&
        !p.worldTransform().mapRect(bounds).adjusted(-pad, -pad, pad, pad).intersects(QRectF(QPointF(0, 0), dev)))
        return;
    draw(p);
}

void Graphics::fillRect(const Rect& r, const QColor& color)
{
    const QRectF q = qtRect(r);
    drawWithShadow(q, 0, [&](QPainter& p) { p.fillRect(q, color); });
}

void Graphics::strokeRect(const Rect& r, const QColor& color, double lineWidth)
{
    const QRectF q = qtRect(r);
    drawWithShadow(q, lineWidth, [&](QPainter& p) {
        p.save();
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
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setOpacity(1.0);
    p.fillRect(qtRect(r), Qt::transparent);
    p.restore();
}

void Graphics::fillEllipse(const Rect& r, const QColor& color)
{
    QPainterPath path;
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
    const double reach = lineWidth * std::max(4.0, miterLimit);
    drawWithShadow(path.boundingRect(), reach, [&](QPainter& p) { p.strokePath(path, pen); });
}

namespace {

template <typename G> void applyStops(G& gradient, const std::vector<Graphics::GradientStop>& stops)
{
    QGradientStops qs;
    for (const auto& s : stops)
        qs.append({std::clamp(s.location, 0.0, 1.0), s.color});
    std::stable_sort(qs.begin(), qs.end(),
                     [](const QGradientStop& a, const QGradientStop& b) { return a.first < b.first; });
    // Qt keeps one colour per location: part equal stops by a hair so both colours survive.
    constexpr double kApart = 1e-6;
    for (qsizetype i = 1; i < qs.size(); ++i) {
        if (qs[i].first > qs[i - 1].first)
            continue;
        if (qs[i - 1].first + kApart <= 1.0)
            qs[i].first = qs[i - 1].first + kApart;
        else
            qs[i - 1].first = std::max(0.0, qs[i].first - kApart);
    }
    gradient.setStops(qs);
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
    if (dist <= radius)
        return disc;
    const double toPoint = std::atan2(d.y(), d.x());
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
    if (!(endRadius > 0) || !(startRadius >= 0))
        return;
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
    texture.setDevicePixelRatio(1.0);
    QBrush brush(texture);
    // Texture row 0 at the tile's top edge (y-up), so the tiles stand upright.
    QTransform bt;
    bt.translate(phase.x, phase.y + tileSize.height);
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
    auto* layer = new Layer;
    layer->outer = &outer;
    layer->alpha = outer.opacity();
    layer->shadow = shadow_;
    layer->shadowStack = std::move(shadowStack_);
    shadowStack_.clear();

    const QSize dev = deviceSize(outer);
    const double ratio = deviceRatio(outer);
    layer->image = QImage(dev * ratio, QImage::Format_ARGB32_Premultiplied);
    if (!layer->image.isNull()) {
        layer->image.fill(0);
        layer->image.setDevicePixelRatio(ratio);
        layer->painter.begin(&layer->image);
        layer->painter.setRenderHints(outer.renderHints());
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
    if (layers_.empty())
        return;
    Layer* layer = layers_.back();
    layers_.pop_back();
    QPainter& outer = *layer->outer;
    const bool composed = layer->painter.isActive();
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
        const QTransform toUser = saved.inverted(&invertible);
        outer.save();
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
    delete layer;
}

} // namespace platform
