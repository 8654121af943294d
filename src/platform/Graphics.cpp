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
#include <vector>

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

// One byte per pixel: a shadow's coverage. A shadow is one colour throughout, so only its coverage
// needs blurring, a quarter of the work of blurring the coloured pixels.
struct Plane {
    Plane(int w, int h) : width(w), height(h), bytes(size_t(w) * size_t(h)) {}
    uchar* row(int y) { return bytes.data() + size_t(y) * size_t(width); }
    const uchar* row(int y) const { return bytes.data() + size_t(y) * size_t(width); }
    int width;
    int height;
    std::vector<uchar> bytes;
};

// The plane turned about its diagonal, in tiles that stay in the cache.
Plane transposed(const Plane& in)
{
    Plane out(in.height, in.width);
    constexpr int kTile = 64;
    for (int y0 = 0; y0 < in.height; y0 += kTile) {
        for (int x0 = 0; x0 < in.width; x0 += kTile) {
            for (int y = y0; y < std::min(in.height, y0 + kTile); ++y) {
                const uchar* src = in.row(y);
                for (int x = x0; x < std::min(in.width, x0 + kTile); ++x)
                    out.row(x)[y] = src[x];
            }
        }
    }
    return out;
}

// One box pass of radius r down the columns [x0, x1), reading `src` and writing `dst` row by row, so
// memory is walked in order; each column keeps its own running sum.
void blurColumns(const Plane& src, Plane& dst, int x0, int x1, int r)
{
    const int h = src.height;
    const int n = x1 - x0;
    const Divider divide(2 * r + 1);
    std::vector<quint32> sums(size_t(n), 0);
    // Bytes may alias anything: promise the compiler they do not, so these loops vectorise.
    quint32* __restrict sum = sums.data();
    auto add = [&](const uchar* __restrict in) {
        for (int k = 0; k < n; ++k)
            sum[k] += in[k];
    };
    auto subtract = [&](const uchar* __restrict in) {
        for (int k = 0; k < n; ++k)
            sum[k] -= in[k];
    };
    for (int y = 0; y <= std::min(r, h - 1); ++y)
        add(src.row(y) + x0);
    for (int y = 0; y < h; ++y) {
        uchar* __restrict out = dst.row(y) + x0;
        for (int k = 0; k < n; ++k)
            out[k] = uchar(divide(sum[k]));
        if (y - r >= 0)
            subtract(src.row(y - r) + x0);
        if (y + r + 1 < h)
            add(src.row(y + r + 1) + x0);
    }
}

// Three box passes of radius r down every column, column bands in parallel.
void blurAllColumns(Plane& plane, int r)
{
    Plane other(plane.width, plane.height);
    const qint64 work = qint64(plane.width) * plane.height;
    for (int pass = 0; pass < 3; ++pass) {
        inParallel(plane.width, work, [&](int x0, int x1) { blurColumns(plane, other, x0, x1, r); });
        std::swap(plane, other);
    }
}

// Three box passes of radius r each way approximate a Gaussian. Rows are blurred as the columns of the
// turned plane, so every pass walks memory in order.
void boxBlur(Plane& plane, int r)
{
    Plane turned = transposed(plane);
    blurAllColumns(turned, r);
    plane = transposed(turned);
    blurAllColumns(plane, r);
}

// The plane reduced by `factor` each way, each pixel the mean of the block it stands for.
Plane reduced(const Plane& in, int factor)
{
    Plane out((in.width + factor - 1) / factor, (in.height + factor - 1) / factor);
    std::vector<quint32> sums(size_t(out.width));
    for (int oy = 0; oy < out.height; ++oy) {
        std::fill(sums.begin(), sums.end(), 0);
        const int y0 = oy * factor;
        const int y1 = std::min(in.height, y0 + factor);
        for (int y = y0; y < y1; ++y) {
            const uchar* row = in.row(y);
            for (int ox = 0; ox < out.width; ++ox) {
                quint32 sum = 0;
                for (int x = ox * factor; x < std::min(in.width, (ox + 1) * factor); ++x)
                    sum += row[x];
                sums[size_t(ox)] += sum;
            }
        }
        uchar* out_row = out.row(oy);
        for (int ox = 0; ox < out.width; ++ox) {
            const int count = (std::min(in.width, (ox + 1) * factor) - ox * factor) * (y1 - y0);
            out_row[ox] = uchar((sums[size_t(ox)] + quint32(count) / 2) / quint32(count));
        }
    }
    return out;
}

// The reduced plane enlarged back to width x height, by linear interpolation between pixel centres.
Plane enlarged(const Plane& small, int width, int height, int factor)
{
    Plane out(width, height);
    // Where each output column falls between two reduced columns, in 1/256ths.
    std::vector<int> left(static_cast<size_t>(width));
    std::vector<int> weight(static_cast<size_t>(width));
    const auto place = [factor](int i, int last, int& lo, int& w) {
        const double at = std::clamp((i + 0.5) / factor - 0.5, 0.0, double(last));
        lo = std::min(int(at), std::max(0, last - 1));
        w = int(std::lround((at - lo) * 256));
    };
    for (int x = 0; x < width; ++x)
        place(x, small.width - 1, left[size_t(x)], weight[size_t(x)]);
    std::vector<int> row(static_cast<size_t>(small.width));
    for (int y = 0; y < height; ++y) {
        int top = 0;
        int wy = 0;
        place(y, small.height - 1, top, wy);
        const uchar* a = small.row(top);
        const uchar* b = small.row(std::min(top + 1, small.height - 1));
        for (int x = 0; x < small.width; ++x)
            row[size_t(x)] = a[x] * (256 - wy) + b[x] * wy;
        uchar* out_row = out.row(y);
        const int last = small.width - 1;
        for (int x = 0; x < width; ++x) {
            const int l = left[size_t(x)];
            const int w = weight[size_t(x)];
            const int v = row[size_t(l)] * (256 - w) + row[size_t(std::min(l + 1, last))] * w;
            out_row[x] = uchar((v + (1 << 15)) >> 16);
        }
    }
    return out;
}

// Paints a shadow: every pixel becomes `color` (premultiplied) at the strength of its coverage blurred
// with standard deviation `sigma` (pixels). The drawing's own colours do not matter, only how much of
// each pixel it covered. Wide blurs run on a plane reduced by a power of two and are enlarged again:
// the result is as smooth and many times cheaper.
void paintShadow(QImage& img, double sigma, const QColor& color)
{
    const int w = img.width();
    const int h = img.height();
    Plane coverage(w, h);
    for (int y = 0; y < h; ++y) {
        const auto* __restrict in = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        uchar* __restrict out = coverage.row(y);
        for (int x = 0; x < w; ++x)
            out[x] = uchar(in[x] >> 24);
    }
    const auto radiusFor = [](double s) {
        const double width = std::sqrt(4.0 * s * s + 1.0);
        return std::max(1, static_cast<int>(std::lround((width - 1.0) / 2.0)));
    };
    int factor = 1;
    while (factor < 8 && sigma / (factor * 2) >= 3.0)
        factor *= 2;
    if (factor > 1) {
        Plane small = reduced(coverage, factor);
        boxBlur(small, radiusFor(sigma / factor));
        coverage = enlarged(small, coverage.width, coverage.height, factor);
    } else if (sigma > 0.25) {
        boxBlur(coverage, radiusFor(sigma));
    }
    // The premultiplied colour scaled by each coverage, two channels per multiplication.
    const quint32 c = qPremultiply(color.rgba());
    const quint32 rb = c & 0x00ff00ffu;
    const quint32 ag = (c >> 8) & 0x00ff00ffu;
    const auto scale = [](quint32 pair, quint32 a) {
        quint32 t = pair * a + 0x00800080u;
        return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    };
    for (int y = 0; y < h; ++y) {
        auto* __restrict out = reinterpret_cast<QRgb*>(img.scanLine(y));
        const uchar* __restrict a = coverage.row(y);
        for (int x = 0; x < w; ++x)
            out[x] = scale(rb, a[x]) | (scale(ag, a[x]) << 8);
    }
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
                }
                // CG's blur is about twice the Gaussian's standard deviation.
                paintShadow(coverage, shadow_.blur * ratio / 2.0, shadow_.color);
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
