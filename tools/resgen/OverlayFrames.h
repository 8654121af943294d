#pragma once

#include "Noise.h"
#include "TonalTexture.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

// Frames laid over the whole picture (rule "0"): RGBA with a fully transparent centre, stretched to
// the picture, so they are made of bands, rounded corners and ragged edges rather than shapes that
// would look wrong stretched.
namespace resgen {

inline constexpr int kFrameWidth = 1200;
inline constexpr int kFrameHeight = 900;

inline QImage clearFrame()
{
    QImage image(kFrameWidth, kFrameHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The area between the frame's outline and `inner`.
inline QPainterPath band(const QPainterPath& inner)
{
    QPainterPath outer;
    outer.addRect(0, 0, kFrameWidth, kFrameHeight);
    return outer.subtracted(inner);
}

inline QPainterPath insetRect(double left, double top, double right, double bottom, double radius = 0)
{
    QPainterPath p;
    const QRectF r(left, top, kFrameWidth - left - right, kFrameHeight - top - bottom);
    if (radius > 0)
        p.addRoundedRect(r, radius, radius);
    else
        p.addRect(r);
    return p;
}

inline QImage paintFrame(const std::function<void(QPainter&)>& paint)
{
    QImage image = clearFrame();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    paint(p);
    return image;
}

inline QImage filmFrame()
{
    return paintFrame([](QPainter& p) {
        p.fillPath(band(insetRect(28, 110, 28, 110)), QColor(14, 12, 10));
        p.setBrush(QColor(226, 222, 210));
        for (double x = 22; x < kFrameWidth - 20; x += 56) {
            p.drawRoundedRect(QRectF(x, 30, 30, 44), 6, 6);
            p.drawRoundedRect(QRectF(x, kFrameHeight - 74, 30, 44), 6, 6);
        }
    });
}

inline QImage instantFrame()
{
    return paintFrame([](QPainter& p) {
        p.fillPath(band(insetRect(56, 56, 56, 190)), QColor(248, 246, 240));
        p.setPen(QPen(QColor(0, 0, 0, 40), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(56, 56, kFrameWidth - 112, kFrameHeight - 246));
    });
}

inline QImage cinemaFrame()
{
    return paintFrame([](QPainter& p) {
        p.fillRect(QRectF(0, 0, kFrameWidth, 118), Qt::black);
        p.fillRect(QRectF(0, kFrameHeight - 118, kFrameWidth, 118), Qt::black);
    });
}

// Paper with a torn inner edge: the tear wanders by periodic noise along each side.
inline QImage tornFrame(std::uint32_t seed)
{
    QImage image = clearFrame();
    const PeriodicNoise tearH(seed, 40, 1);
    const PeriodicNoise tearV(seed + 1, 30, 1);
    const PeriodicNoise fine(seed + 2, 160, 1);
    for (int y = 0; y < kFrameHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kFrameWidth; ++x) {
            const double u = double(x) / kFrameWidth;
            const double v = double(y) / kFrameHeight;
            const double top = 46 + 16 * tearH.at(u, 0) + 4 * fine.at(u, 0);
            const double bottom = 46 + 16 * tearH.at(u, 0.5) + 4 * fine.at(u, 0.5);
            const double left = 46 + 16 * tearV.at(v, 0) + 4 * fine.at(v, 0.25);
            const double right = 46 + 16 * tearV.at(v, 0.5) + 4 * fine.at(v, 0.75);
            const double depth =
                std::min({y - top, kFrameHeight - 1 - y - bottom, x - left, kFrameWidth - 1 - x - right});
            if (depth >= 1.5)
                continue;
            // The torn fibres show a little grey just at the tear.
            const double edge = clamp01(1.5 - depth);
            const int shade = depth > -5 ? 222 : 250;
            row[x] = qPremultiply(qRgba(shade, shade, shade - 6, channel(edge * 255)));
        }
    }
    return image;
}

// Dark, ragged edges as from an old print's decay.
inline QImage grungeFrame(std::uint32_t seed)
{
    QImage image = clearFrame();
    const Fractal noise(seed, 6, 5, 5);
    for (int y = 0; y < kFrameHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kFrameWidth; ++x) {
            const double u = double(x) / kFrameWidth;
            const double v = double(y) / kFrameHeight;
            const double edge = std::min({u * 1.33, (1 - u) * 1.33, v, 1 - v});
            const double a = clamp01(1 - (edge - 0.02) / 0.11 + 0.55 * noise.at(u, v));
            if (edge > 0.2 || a <= 0)
                continue;
            row[x] = qPremultiply(qRgba(28, 22, 16, channel(a * a * 255)));
        }
    }
    return image;
}

} // namespace resgen
