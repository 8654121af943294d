#pragma once

#include "Noise.h"
#include "TonalTexture.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QTransform>
#include <array>
#include <cmath>
#include <functional>

// Square frame textures for the nine-piece compositor. Every texture is a band of width `band` round
// a transparent centre; the top edge is one tile of length `tile` repeated (so its piece, right of the
// top-left corner, tiles seamlessly), and the other sides are the same tile and corner turned.
namespace resgen {

inline constexpr int kNineSide = 600;

// Pixel (x, y) of a top-edge tile: x along the edge in [0, tile), y from the outer edge in [0, band).
using TilePixel = std::function<QRgb(int x, int y)>;
// Pixel of the top-left corner, x and y from its outer edges in [0, band).
using CornerPixel = std::function<QRgb(int x, int y)>;

struct NinePieceDesign {
    int band;
    int tile;
    TilePixel edge;
    CornerPixel corner;
};

inline QImage renderPixels(int w, int h, const std::function<QRgb(int, int)>& pixel)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = pixel(x, y);
    }
    return image;
}

inline QImage ninePieceTexture(const NinePieceDesign& d)
{
    const int b = d.band;
    const int t = d.tile;
    const QImage tile = renderPixels(t, b, d.edge);
    const QImage corner = renderPixels(b, b, d.corner);
    const auto turned = [](const QImage& img, int degrees) { return img.transformed(QTransform().rotate(degrees)); };

    QImage image(kNineSide, kNineSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QImage left = turned(tile, -90);
    const QImage right = turned(tile, 90);
    const QImage bottom = turned(tile, 180);
    for (int at = b; at + t <= kNineSide - b; at += t) {
        p.drawImage(at, 0, tile);
        p.drawImage(at, kNineSide - b, bottom);
        p.drawImage(0, at, left);
        p.drawImage(kNineSide - b, at, right);
    }
    p.drawImage(0, 0, corner);
    p.drawImage(kNineSide - b, 0, turned(corner, 90));
    p.drawImage(kNineSide - b, kNineSide - b, turned(corner, 180));
    p.drawImage(0, kNineSide - b, turned(corner, -90));
    return image;
}

// Where a corner pixel lies along the tile of the edge it continues. The top tile starts right of the
// corner; the left edge is the tile turned anticlockwise, so its tile runs upward from the bottom.
inline int topAlong(int x, int band, int tile)
{
    return ((x - band) % tile + tile) % tile;
}

inline int leftAlong(int y, int band, int tile)
{
    return ((band - 1 - y) % tile + tile) % tile;
}

inline QRgb argb(double r, double g, double b, double a = 1)
{
    return qPremultiply(qRgba(channel(r), channel(g), channel(b), channel(a * 255)));
}

// Band depth where the inner edge gets a thin shadow (tiles and corners share it).
inline double innerShade(int depth, int band)
{
    const int fromInner = band - 1 - depth;
    return fromInner < 3 ? 0.75 + 0.08 * fromInner : 1.0;
}

inline NinePieceDesign filmStrip()
{
    const int b = 90, t = 60;
    const auto hole = [=](int x, int y) {
        const double dx = std::max(0.0, std::abs(x + 0.5 - t / 2.0) - 9);
        const double dy = std::max(0.0, std::abs(y + 0.5 - 40.0) - 14);
        return dx * dx + dy * dy < 36;
    };
    return {b, t, [=](int x, int y) { return hole(x, y) ? argb(228, 224, 212) : argb(16, 14, 12); },
            [](int, int) { return argb(16, 14, 12); }};
}

inline NinePieceDesign paperBand(int b, int t, double r, double g, double bl, std::uint32_t seed)
{
    const auto grain = std::make_shared<PeriodicNoise>(seed, t / 2, b / 2);
    const auto pixel = [=](int x, int y, int depth) {
        const double n = 5 * grain->at(double(x) / t, double(y) / b);
        const double k = innerShade(depth, b);
        return argb((r + n) * k, (g + n) * k, (bl + n) * k);
    };
    return {b, t, [=](int x, int y) { return pixel(x, y, y); },
            [=](int x, int y) { return pixel(topAlong(x, b, t), y, std::min(x, y)); }};
}

// Wood along each side, with a mitre joint in the corners: grain runs parallel to each edge.
inline NinePieceDesign wood(int b, int t, double r, double g, double bl, std::uint32_t seed)
{
    const auto warp = std::make_shared<Fractal>(seed, 2, 2, 3);
    const auto grain = [=](int x, int y) {
        const double u = double(x) / t;
        const double v = double(y) / b;
        const double ring = std::sin((v * 9 + 1.6 * warp->at(u, v)) * 2 * std::numbers::pi);
        const double k =
            (0.86 + 0.1 * ring) * (y < 3 ? 0.7 : 1.0) * (y > b - 8 && y < b - 4 ? 1.18 : 1.0) * innerShade(y, b);
        return argb(r * k, g * k, bl * k);
    };
    return {b, t, grain,
            [=](int x, int y) { return x >= y ? grain(topAlong(x, b, t), y) : grain(leftAlong(y, b, t), x); }};
}

inline NinePieceDesign tornPaper(std::uint32_t seed)
{
    const int b = 75, t = 150;
    const auto tear = std::make_shared<PeriodicNoise>(seed, 6, 1);
    const auto fine = std::make_shared<PeriodicNoise>(seed + 1, 30, 1);
    const auto depthAt = [=](int x) { return 44 + 14 * tear->at(double(x) / t, 0) + 4 * fine->at(double(x) / t, 0); };
    const auto paper = [=](double inside) {
        if (inside < -1)
            return QRgb(0);
        return inside < 4 ? argb(222, 222, 216, clamp01(inside + 1)) : argb(250, 249, 244);
    };
    // The corner continues the tear of the top edge to its right and of the left edge below it.
    return {
        b, t, [=](int x, int y) { return paper(depthAt(x) - y); },
        [=](int x, int y) { return paper(std::max(depthAt(topAlong(x, b, t)) - y, depthAt(leftAlong(y, b, t)) - x)); }};
}

// A band of `colour` `thickness` deep whose inner corner is rounded.
inline NinePieceDesign roundedBand(int b, int t, int thickness, QRgb colour)
{
    const auto edge = [=](int, int y) { return y < thickness ? colour : QRgb(0); };
    const auto corner = [=](int x, int y) {
        if (x < thickness || y < thickness)
            return colour;
        const double dx = b - (x + 0.5);
        const double dy = b - (y + 0.5);
        const double outside = std::sqrt(dx * dx + dy * dy) - (b - thickness);
        return outside > 0 ? qPremultiply(qRgba(qRed(colour), qGreen(colour), qBlue(colour), channel(outside * 255)))
                           : QRgb(0);
    };
    return {b, t, edge, corner};
}

inline NinePieceDesign stamp()
{
    const int b = 40, t = 40;
    const double r = 11;
    const auto pixel = [=](double x, double y, bool corner) {
        const auto inHole = [=](double hx, double hy) { return (x - hx) * (x - hx) + (y - hy) * (y - hy) < r * r; };
        const bool hole = corner ? (inHole(t / 2.0, 0) || inHole(0, t / 2.0) || inHole(0, 0)) : inHole(t / 2.0, 0);
        if (hole)
            return argb(52, 54, 60);
        return argb(250, 247, 238);
    };
    return {b, t, [=](int x, int y) { return pixel(x + 0.5, y + 0.5, false); },
            [=](int x, int y) { return pixel(x + 0.5, y + 0.5, true); }};
}

// Plain bands by depth from the outer edge, meeting square in the corners: stretched to any shape,
// every side keeps its width. Depths past the last layer are clear.
struct BandLayer {
    int from, to; // depth range [from, to)
    QRgb colour;
};

inline NinePieceDesign layeredBand(int b, int t, std::vector<BandLayer> layers)
{
    const auto at = [layers](int depth) {
        for (const BandLayer& layer : layers)
            if (depth >= layer.from && depth < layer.to)
                return layer.colour;
        return QRgb(0);
    };
    return {b, t, [=](int, int y) { return at(y); }, [=](int x, int y) { return at(std::min(x, y)); }};
}

// Two thin lines that meet at right angles in the corners.
inline NinePieceDesign simpleLines(QRgb colour)
{
    const int b = 45, t = 30;
    const auto onLine = [](int d) { return (d >= 10 && d < 13) || (d >= 20 && d < 21); };
    return {b, t, [=](int, int y) { return onLine(y) ? colour : QRgb(0); },
            [=](int x, int y) {
                const bool horizontal = onLine(y) && x >= y;
                const bool vertical = onLine(x) && y >= x;
                return horizontal || vertical ? colour : QRgb(0);
            }};
}

inline NinePieceDesign goldBeads()
{
    const int b = 60, t = 40;
    const auto gold = [=](int y) {
        const double k = 0.75 + 0.35 * std::sin(double(y) / b * std::numbers::pi);
        return argb(212 * k, 168 * k, 82 * k);
    };
    const auto bead = [=](double dx, double dy, double radius, QRgb base) {
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d > radius)
            return base;
        const double light = 1.15 - 0.5 * (d / radius) - 0.25 * (dx + dy) / radius;
        return argb(235 * light, 190 * light, 96 * light);
    };
    return {b, t, [=](int x, int y) { return bead(x + 0.5 - t / 2.0, y + 0.5 - 30, 11, gold(y)); },
            [=](int x, int y) { return bead(x + 0.5 - 30, y + 0.5 - 30, 18, gold(std::min(x, y))); }};
}

} // namespace resgen
