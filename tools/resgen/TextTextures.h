/*
 * Each entry pairs a file name with a function that paints one square tile, either by evaluating a
 * colour at every pixel centre through fromField or by drawing repeated shapes through
 * tiledShapes; nothing is painted until the function is called. Most patterns turn a noise or wave
 * value into a blend of two or three colours with mix, which clamps its fraction, so values
 * outside the intended range just saturate. Each Fractal gets its own seed.
 */
#pragma once

#include "Noise.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cmath>
#include <functional>
#include <vector>

// The fill textures of text objects: 512 x 512 tiles that repeat without a seam. Every pattern is a
// function of (u, v) in [0, 1) that is periodic over the tile (noise on a wrapping lattice, waves with
// whole numbers of periods), or shapes drawn once more beyond each edge.
namespace resgen {

struct TextTexture {
    QString file; // lower-case ".jpg": style files name only that extension in the texture folder
    std::function<QImage()> paint;
};

namespace texture {

constexpr int kSide = 512;
constexpr double kTau = 6.283185307179586;

inline QRgb mix(QColor a, QColor b, double t)
{
    t = clamp01(t);
    // Blends channel by channel and rounds: mix(black, white, 0.5) gives 127.5, which lround makes
    // 128. Alpha is ignored, and the result is opaque.
    return qRgb(int(std::lround(a.red() + (b.red() - a.red()) * t)),
                int(std::lround(a.green() + (b.green() - a.green()) * t)),
                int(std::lround(a.blue() + (b.blue() - a.blue()) * t)));
}

inline QImage fromField(const std::function<QRgb(double, double)>& field)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x)
            row[x] = field((x + 0.5) / kSide, (y + 0.5) / kSide);
    }
    return image;
}

// Draws `shape` at every lattice point and again one tile away where it crosses an edge.
inline QImage tiledShapes(QColor ground, int perRow, const std::function<void(QPainter&, QPointF, int)>& shape)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double step = double(kSide) / perRow;
    int index = 0;
    for (int j = 0; j < perRow; ++j) {
        for (int i = 0; i < perRow; ++i, ++index) {
            // Odd rows shift half a step. With perRow = 8 (step 64), the last centre of an odd row
            // lands on x = 512 and its copy one tile left lands on x = 0. An even perRow carries
            // the row alternation across the top and bottom seam; an odd one puts two unshifted
            // rows side by side.
            const QPointF centre((i + 0.5 + 0.5 * (j % 2)) * step, (j + 0.5) * step);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    shape(p, centre + QPointF(dx * kSide, dy * kSide), index);
        }
    }
    return image;
}

inline QPainterPath star(QPointF c, double outer, double inner)
{
    QPainterPath path;
    // Ten vertices alternate outer and inner radius, 36 degrees apart, starting at -90 degrees,
    // which in y-down image coordinates is the top point.
    for (int k = 0; k < 10; ++k) {
        const double r = k % 2 ? inner : outer;
        const double a = -kTau / 4 + k * kTau / 10;
        const QPointF point(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        k == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

} // namespace texture

inline std::vector<TextTexture> textTextures()
{
    using namespace texture;
    return {
        {"01-gold-foil.jpg",
         [] {
             const Fractal crinkle(101, 6, 6, 5);
             const Fractal sheen(102, 2, 2, 2);
             return fromField([&](double u, double v) {
                 // 1 - |noise| peaks where the noise crosses zero, and the cube narrows those
                 // peaks to thin crinkles.
                 const double ridge = 1 - std::fabs(crinkle.at(u, v));
                 const double t = 0.35 + 0.45 * std::pow(ridge, 3) + 0.2 * sheen.at(u, v);
                 // Below t = 0.6 the blend runs from dark to mid gold, above it from mid to pale
                 // gold; t = 0.3 lands halfway along the first blend.
                 return t < 0.6 ? mix(QColor(120, 84, 18), QColor(214, 172, 62), t / 0.6)
                                : mix(QColor(214, 172, 62), QColor(255, 240, 170), (t - 0.6) / 0.4);
             });
         }},
        {"02-wood-grain.jpg",
         [] {
             const Fractal warp(201, 3, 12, 4);
             const Fractal fibre(202, 64, 4, 2);
             return fromField([&](double u, double v) {
                 // Five whole ring periods across u keep the left and right edges matching before
                 // the warp shifts them.
                 const double rings = 0.5 + 0.5 * std::sin(kTau * (5 * u + 1.4 * warp.at(u, v)));
                 const double t = 0.65 * std::pow(rings, 2.5) + 0.2 * (fibre.at(u, v) + 1) / 2;
                 return mix(QColor(196, 146, 92), QColor(110, 64, 30), t);
             });
         }},
        {"03-marble.jpg",
         [] {
             const Fractal turbulence(301, 4, 4, 6);
             return fromField([&](double u, double v) {
                 // The whole-number factors in u + 2v keep the veins periodic; the 0.35 power
                 // pulls most values towards the pale end, leaving only thin dark veins.
                 const double vein = std::fabs(std::sin(kTau * (u + 2 * v) + 6 * turbulence.at(u, v)));
                 return mix(QColor(92, 96, 104), QColor(238, 236, 232), std::pow(vein, 0.35));
             });
         }},
        {"04-brushed-metal.jpg",
         [] {
             const Fractal streaks(401, 2, 128, 3);
             const Fractal cloud(402, 2, 2, 2);
             return fromField([&](double u, double v) {
                 return mix(QColor(128, 132, 138), QColor(222, 226, 230),
                            0.55 + 0.3 * streaks.at(u, v) + 0.15 * cloud.at(u, v));
             });
         }},
        {"05-denim.jpg",
         [] {
             const Fractal slub(501, 16, 64, 2);
             return fromField([&](double u, double v) {
                 // 96 and 192 periods along the diagonals fit the tile a whole number of times.
                 const double twill = 0.5 + 0.5 * std::sin(kTau * 96 * (u + v));
                 const double weft = 0.5 + 0.5 * std::sin(kTau * 192 * (u - v));
                 const double t = 0.55 * twill + 0.15 * weft + 0.3 * (slub.at(u, v) + 1) / 2;
                 return mix(QColor(24, 42, 82), QColor(112, 146, 196), t);
             });
         }},
        {"06-carbon-fibre.jpg",
         [] {
             // 32 cells divide 512 into 16-pixel squares. sin(along·τ/2) is 0 at a cell's edges
             // and 1 at its middle, so t runs from 0.15 to 0.7.
             constexpr int kCells = 32;
             return fromField([](double u, double v) {
                 const int i = int(u * kCells);
                 const int j = int(v * kCells);
                 const double fu = u * kCells - i;
                 const double fv = v * kCells - j;
                 // Alternate cells run across and down, each a woven tow lit from above.
                 const bool across = (i + j) % 2 == 0;
                 const double along = across ? fv : fu;
                 const double t = 0.15 + 0.55 * std::sin(along * kTau / 2);
                 return mix(QColor(18, 18, 20), QColor(96, 98, 104), t);
             });
         }},
        {"07-stripes.jpg",
         [] {
             return fromField([](double u, double v) {
                 const double s = std::sin(kTau * 8 * (u + v));
                 // tanh(6s) pushes the eight diagonal stripes almost to hard edges while keeping a
                 // short soft ramp between them.
                 return mix(QColor(196, 28, 46), QColor(250, 246, 240), 0.5 + 0.5 * std::tanh(6 * s));
             });
         }},
        {"08-polka-dots.jpg",
         [] {
             // 8 per row gives a 64-pixel step for dots of radius 17.
             return tiledShapes(QColor(24, 96, 168), 8, [](QPainter& p, QPointF c, int) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(255, 250, 235));
                 p.drawEllipse(c, 17, 17);
             });
         }},
        {"09-stars.jpg",
         [] {
             return tiledShapes(QColor(16, 22, 64), 6, [](QPainter& p, QPointF c, int index) {
                 p.setPen(Qt::NoPen);
                 // Every third index, counted row by row, is a larger gold star.
                 p.setBrush(index % 3 == 0 ? QColor(255, 214, 90) : QColor(240, 240, 255));
                 p.drawPath(star(c, index % 3 == 0 ? 24 : 16, index % 3 == 0 ? 10 : 7));
             });
         }},
        {"10-camouflage.jpg",
         [] {
             const Fractal a(1001, 5, 5, 4);
             const Fractal b(1002, 7, 7, 4);
             return fromField([&](double u, double v) {
                 const double x = a.at(u, v);
                 const double y = b.at(u, v);
                 // The first threshold that matches wins, so the x layer's patches lie over the y
                 // layer's.
                 if (x > 0.18)
                     return qRgb(58, 44, 30);
                 if (y > 0.12)
                     return qRgb(70, 88, 46);
                 if (x < -0.2)
                     return qRgb(146, 132, 92);
                 return qRgb(104, 118, 70);
             });
         }},
        {"11-water.jpg",
         [] {
             const Fractal waves(1101, 4, 4, 5);
             const Fractal deep(1102, 2, 2, 3);
             return fromField([&](double u, double v) {
                 // The eighth power keeps only values very near the noise's zero crossings, giving
                 // thin bright lines over the blue base.
                 const double caustic = std::pow(1 - std::fabs(waves.at(u, v)), 8);
                 const QRgb base = mix(QColor(10, 70, 130), QColor(30, 150, 190), 0.5 + 0.5 * deep.at(u, v));
                 return mix(QColor(base), QColor(225, 250, 255), caustic);
             });
         }},
        {"12-lava.jpg",
         [] {
             const Fractal flow(1201, 4, 4, 5);
             return fromField([&](double u, double v) {
                 const double heat = std::pow(1 - std::fabs(flow.at(u, v)), 5);
                 // heat is split at 0.5: below it the blend runs from dark to red, above it from
                 // red to yellow.
                 return heat < 0.5 ? mix(QColor(28, 8, 6), QColor(200, 40, 10), heat / 0.5)
                                   : mix(QColor(200, 40, 10), QColor(255, 210, 60), (heat - 0.5) / 0.5);
             });
         }},
    };
}

} // namespace resgen
