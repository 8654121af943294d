#include "render/TiltShiftMask.h"

#include "pixels/MaskBlend.h"
#include "pixels/PixelRows.h"
#include "platform/Rotation.h"
#include "platform/ui/Graphics.h"
#include "render/TiltShiftGeometryModel.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

const QColor kSharp = Qt::black;
const QColor kBlurred = Qt::white;

// Local coordinates of a child view to editor coordinates, as the view tree maps them.
QTransform viewTransform(const TiltShiftFrame& view)
{
    const Point x = platform::rotated({1, 0}, view.rotation);
    const Point y = platform::rotated({0, 1}, view.rotation);
    return QTransform(x.x, x.y, y.x, y.y, view.frame.origin.x, view.frame.origin.y);
}

// A band transition: white at `from` to black at `to`, painted only between the lines through the two
// points across the gradient, and only when they lie more than a point apart upwards (a band close to
// upright has a hard edge).
void bandTransition(platform::Graphics& g, Point from, Point to, double reach)
{
    if (std::abs(from.y - to.y) <= 1)
        return;
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const Point across{-(to.y - from.y) / length * reach, (to.x - from.x) / length * reach};
    QPainterPath strip;
    strip.moveTo(from.x - across.x, from.y - across.y);
    strip.lineTo(from.x + across.x, from.y + across.y);
    strip.lineTo(to.x + across.x, to.y + across.y);
    strip.lineTo(to.x - across.x, to.y - across.y);
    strip.closeSubpath();
    // The strip's edges meet white (the background) and black (the inner band drawn over it), so
    // they need no smoothing.
    g.painter().setRenderHint(QPainter::Antialiasing, false);
    g.fillLinearGradient(strip, from, to, {{0, kBlurred}, {1, kSharp}});
    g.painter().setRenderHint(QPainter::Antialiasing, true);
}

void drawBand(platform::Graphics& g, const TiltShiftGeometryModel& geometry)
{
    const TiltShiftFrame& inner = geometry.innerView();
    const TiltShiftFrame& outer = geometry.outerView();
    const double iw = inner.size().width, ih = inner.size().height;
    const double ow = outer.size().width, oh = outer.size().height;
    const Point c = geometry.grdientPoint();
    // Far enough along the lines to cross the whole editor from wherever the area sits.
    const double reach = geometry.bounds().width + geometry.bounds().height + std::hypot(c.x, c.y) + ow + oh;
    bandTransition(g, outer.toEditor({ow / 2, 0}), inner.toEditor({iw / 2, 2}), reach);
    bandTransition(g, outer.toEditor({ow / 2, oh}), inner.toEditor({iw / 2, ih - 2}), reach);
    // The inner band drawn as its view's strip: the same region as the quadrilateral of the line ends,
    // without coordinates that run off to the far ends of a nearly upright line.
    g.save();
    g.concat(viewTransform(inner));
    g.fillRect(Rect(-reach, 0, iw + 2 * reach, ih), kSharp);
    g.restore();
}

void drawEllipse(platform::Graphics& g, const TiltShiftGeometryModel& geometry, const QImage& radialTile)
{
    const TiltShiftFrame& outer = geometry.outerView();
    const QImage tile =
        radialTile.isNull() ? tiltShiftRadialTile(geometry.innerView().size(), outer.size()) : radialTile;
    const double ow = outer.size().width, oh = outer.size().height;
    if (!tile.isNull() && ow > 6 && oh > 6) {
        g.save();
        g.concat(viewTransform(outer));
        g.drawImage(Rect(3, 3, ow - 6, oh - 6), tile);
        g.restore();
    }
    g.fillPath(geometry.outlines().innerPath, kSharp);
}

} // namespace

QImage tiltShiftRadialTile(platform::Size innerSize, platform::Size outerSize)
{
    const float iw = float(innerSize.width / 2), ih = float(innerSize.height / 2);
    const float ow = float(outerSize.width / 2), oh = float(outerSize.height / 2);
    if (!(iw > 0 && ih > 0 && ow > 0 && oh > 0))
        return {};
    float r = std::min(iw, ih);
    float R = 0;
    if (oh > ow) {
        R = oh;
        r = std::min(r * oh / ow, ih);
    } else {
        R = ow;
        r = r * ow / oh;
    }
    const int side = int(2 * R);
    QImage tile(side, side, QImage::Format_ARGB32_Premultiplied);
    if (tile.isNull())
        return {};
    tile.fill(Qt::transparent);
    if (r >= R)
        return tile;
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(R, R);
    QRadialGradient ramp(centre, R, centre, r);
    ramp.setColorAt(0, kSharp);
    ramp.setColorAt(1, kBlurred);
    QPainterPath ring;
    ring.addEllipse(centre, R, R);
    ring.addEllipse(centre, r, r);
    ring.setFillRule(Qt::OddEvenFill);
    p.fillPath(ring, ramp);
    return tile;
}

QImage tiltShiftMask(const TiltShiftGeometryModel& geometry, const QImage& radialTile)
{
    const int w = int(geometry.bounds().width);
    const int h = int(geometry.bounds().height);
    if (w <= 0 || h <= 0)
        return {};
    QImage mask(w, h, QImage::Format_Grayscale8);
    if (mask.isNull())
        return {};
    mask.fill(kBlurred);
    QPainter painter(&mask);
    platform::Graphics g(painter, h);
    if (geometry.isLiner())
        drawBand(g, geometry);
    else
        drawEllipse(g, geometry, radialTile);
    return mask;
}

QImage tiltShiftComposition(const QImage& sharp, const QImage& blurred, const QImage& mask)
{
    if (mask.isNull())
        return {};
    const QSize size = blurred.isNull() ? mask.size() : blurred.size();
    auto fitted = [&size](const QImage& image) {
        const QImage scaled =
            image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return scaled.format() == QImage::Format_ARGB32_Premultiplied
                   ? scaled
                   : scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    QImage out;
    if (sharp.isNull()) {
        out = QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (!out.isNull())
            out.fill(Qt::transparent);
    } else {
        out = fitted(sharp);
        out.detach();
    }
    if (out.isNull() || blurred.isNull())
        return out;
    const QImage from = fitted(blurred);
    const QImage share =
        mask.format() == QImage::Format_Grayscale8 ? mask : mask.convertToFormat(QImage::Format_Grayscale8);
    if (from.isNull() || share.isNull())
        return {};
    pixels::blendThroughMask(pixels::pixelsOf(out), pixels::constPixelsOf(from),
                             {share.constBits(), share.width(), share.height(), share.bytesPerLine()});
    return out;
}
