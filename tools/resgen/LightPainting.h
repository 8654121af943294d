/*
 * Paints the light overlays at a fixed 2048 by 1536, on black, so that laid with screen the black
 * parts leave the photograph unchanged. Most painters start from blackCanvas, set up an additive
 * painter so overlapping light sums, and draw with the glow and bokehDisc shapes; a seeded Rng
 * makes each picture the same on every run. Positions passed in as fractions of the frame are
 * scaled by kLightWidth and kLightHeight. filmBurn works differently: it writes every pixel
 * itself, mapping fractal noise through burnColour.
 */
#pragma once

#include "Noise.h"
#include "TonalTexture.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

// The pictures of the lights laid with screen: light on black, so black leaves the photograph as it is.
namespace resgen {

inline constexpr int kLightWidth = 2048;
inline constexpr int kLightHeight = 1536;

inline QImage blackCanvas()
{
    QImage image(kLightWidth, kLightHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

// Light adds up where it overlaps, as it does on film.
inline void additivePainter(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Plus adds source to destination, clamping each channel, so two discs that overlap come out
    // brighter than either; on black the first shape drawn is just its own colour.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
}

inline QColor withAlpha(QColor c, double alpha)
{
    // Callers pass products such as strength * 0.85; any alpha outside [0, 1] is clamped rather
    // than passed on.
    c.setAlphaF(float(clamp01(alpha)));
    return c;
}

// A soft glow: an ellipse whose light falls off from the centre to nothing at its rim.
inline void glow(QPainter& p, QPointF centre, double rx, double ry, const QColor& colour, double strength)
{
    // The translate and scale must not carry over to later shapes, so they are undone by restore.
    p.save();
    p.translate(centre);
    // The gradient and ellipse are drawn as a circle of radius rx, and this scale squashes or
    // stretches it to height ry; for example rx 400 and ry 800 double it vertically.
    p.scale(1, ry / rx);
    QRadialGradient g(QPointF(0, 0), rx);
    g.setColorAt(0, withAlpha(colour, strength));
    g.setColorAt(0.45, withAlpha(colour, strength * 0.55));
    g.setColorAt(1, withAlpha(colour, 0));
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.restore();
}

// An out-of-focus highlight: a disc with a slightly brighter rim and a soft edge.
inline void bokehDisc(QPainter& p, QPointF centre, double r, const QColor& colour, double strength)
{
    QRadialGradient g(centre, r);
    g.setColorAt(0, withAlpha(colour, strength * 0.7));
    g.setColorAt(0.82, withAlpha(colour, strength * 0.85));
    g.setColorAt(0.93, withAlpha(colour, strength));
    g.setColorAt(1, withAlpha(colour, 0));
    p.setBrush(g);
    p.drawEllipse(centre, r, r);
}

inline QImage bokeh(std::uint32_t seed, const std::vector<QColor>& palette, int count)
{
    QImage image = blackCanvas();
    QPainter p(&image);
    additivePainter(p);
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Centres may lie up to 5% outside the frame, so some discs are cut by the edge.
        const QPointF c(rng.range(-0.05, 1.05) * kLightWidth, rng.range(-0.05, 1.05) * kLightHeight);
        const double r = rng.range(28, 120);
        // below returns 0 to size - 1, so the palette must hold at least one colour.
        const QColor colour = palette[std::size_t(rng.below(int(palette.size())))];
        bokehDisc(p, c, r, colour, rng.range(0.18, 0.55));
    }
    return image;
}

// Light spilling in from one side: large warm glows that fade into the frame.
inline QImage leak(std::uint32_t seed, QPointF origin, const std::vector<QColor>& colours)
{
    QImage image = blackCanvas();
    QPainter p(&image);
    additivePainter(p);
    Rng rng(seed);
    const double h = kLightHeight;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Both offsets are scaled by the height: the horizontal jitter is about ±123 px, so an
        // origin x of -0.04 keeps the glow near the left edge.
        const QPointF c(origin.x() * kLightWidth + rng.range(-0.08, 0.08) * h,
                        origin.y() * h + rng.range(-0.25, 0.25) * h);
        // There is one glow per colour, so the list's length sets how many glows are drawn.
        glow(p, c, rng.range(0.35, 0.75) * h, rng.range(0.6, 1.1) * h, colours[i], rng.range(0.55, 0.9));
    }
    return image;
}

inline QImage rainbowLeak()
{
    QImage image = blackCanvas();
    QPainter p(&image);
    additivePainter(p);
    const double x0 = 0.62 * kLightWidth;
    // The band covers x from about 1270 to 1966, and its gradient is clear at both ends so it has
    // no hard sides.
    const double span = 0.34 * kLightWidth;
    QLinearGradient band(x0, 0, x0 + span, 0);
    band.setColorAt(0, QColor(0, 0, 0, 0));
    band.setColorAt(0.2, QColor(220, 40, 40, 150));
    band.setColorAt(0.4, QColor(255, 150, 30, 170));
    band.setColorAt(0.55, QColor(250, 230, 80, 150));
    band.setColorAt(0.72, QColor(60, 200, 160, 110));
    band.setColorAt(0.88, QColor(70, 90, 230, 90));
    band.setColorAt(1, QColor(0, 0, 0, 0));
    p.setBrush(band);
    p.drawRect(QRectF(x0, 0, span, kLightHeight));
    // Strongest at the top, where the light got in.
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    QLinearGradient fade(0, 0, 0, kLightHeight);
    fade.setColorAt(0, Qt::white);
    fade.setColorAt(1, QColor(70, 70, 70));
    p.setBrush(fade);
    p.drawRect(QRectF(0, 0, kLightWidth, kLightHeight));
    return image;
}

inline QImage sunFlare(QPointF sun, const QColor& core, const QColor& haze, std::uint32_t seed)
{
    QImage image = blackCanvas();
    QPainter p(&image);
    additivePainter(p);
    const double w = kLightWidth;
    const double h = kLightHeight;
    const QPointF s(sun.x() * w, sun.y() * h);
    // Three glows share a centre: a wide haze, the coloured core, and a near-white hot spot.
    glow(p, s, 0.9 * h, 0.9 * h, haze, 0.55);
    glow(p, s, 0.22 * h, 0.22 * h, core, 1.0);
    glow(p, s, 0.07 * h, 0.07 * h, QColor(255, 255, 250), 1.0);
    Rng rng(seed);
    for (int i = 0; i < 14; ++i) {
        p.save();
        p.translate(s);
        // The 14 rays sit 360/14, about 25.7 degrees, apart, each turned by up to ±6 degrees.
        p.rotate(i * 360.0 / 14 + rng.range(-6, 6));
        const double length = rng.range(0.35, 0.7) * h;
        QLinearGradient ray(0, 0, length, 0);
        ray.setColorAt(0, withAlpha(core, 0.5));
        ray.setColorAt(1, withAlpha(core, 0));
        p.setBrush(ray);
        QPainterPath spike;
        // Each spike is 12 px wide at the sun and narrows to a point at its length.
        spike.moveTo(0, -6);
        spike.lineTo(length, 0);
        spike.lineTo(0, 6);
        spike.closeSubpath();
        p.drawPath(spike);
        p.restore();
    }
    // Reflections inside the lens lie on the line from the sun through the centre of the frame.
    const QPointF centre(w / 2, h / 2);
    const std::vector<QColor> ghosts{QColor(120, 255, 160), QColor(200, 120, 255), QColor(255, 180, 90),
                                     QColor(120, 200, 255)};
    for (int i = 0; i < 4; ++i) {
        // t runs 0.7, 1.05, 1.4, 1.75; t = 1 is the centre of the frame, so the later ghosts land
        // past it, on the side away from the sun.
        const double t = 0.7 + 0.35 * i;
        const QPointF g = s + (centre - s) * t;
        bokehDisc(p, g, (0.03 + 0.025 * i) * h, ghosts[std::size_t(i)], 0.2);
    }
    return image;
}

inline QImage dust(std::uint32_t seed, int specks, int fibres, int scratches)
{
    QImage image = blackCanvas();
    QPainter p(&image);
    additivePainter(p);
    Rng rng(seed);
    for (int i = 0; i < specks; ++i) {
        const QPointF c(rng.unit() * kLightWidth, rng.unit() * kLightHeight);
        // The product of two uniform numbers favours small values, so most specks are near the 1.4
        // px minimum and few reach 6.4.
        const double r = 1.4 + 5.0 * rng.unit() * rng.unit();
        p.setBrush(withAlpha(QColor(235, 230, 220), rng.range(0.25, 0.9)));
        p.drawEllipse(c, r, r * rng.range(0.6, 1.0));
    }
    // Fibres and scratches are strokes only; a brush would fill the curves.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < fibres; ++i) {
        const QPointF a(rng.unit() * kLightWidth, rng.unit() * kLightHeight);
        const QPointF b = a + QPointF(rng.range(-90, 90), rng.range(-90, 90));
        QPainterPath hair(a);
        hair.cubicTo(a + QPointF(rng.range(-60, 60), rng.range(-60, 60)),
                     b + QPointF(rng.range(-60, 60), rng.range(-60, 60)), b);
        p.setPen(QPen(withAlpha(QColor(230, 225, 215), rng.range(0.45, 0.8)), rng.range(2.0, 4.0)));
        p.drawPath(hair);
    }
    for (int i = 0; i < scratches; ++i) {
        const double x = rng.unit() * kLightWidth;
        // Scratches start 10 px above the frame and end 10 px below it, so no ends show.
        QPainterPath line(QPointF(x, -10));
        line.cubicTo(QPointF(x + rng.range(-14, 14), kLightHeight * 0.33),
                     QPointF(x + rng.range(-14, 14), kLightHeight * 0.66),
                     QPointF(x + rng.range(-10, 10), kLightHeight + 10));
        p.setPen(QPen(withAlpha(QColor(240, 236, 226), rng.range(0.3, 0.6)), rng.range(1.6, 3.2)));
        p.drawPath(line);
    }
    return image;
}

// A burn: black through deep red and orange to near white, from the edge inward, ragged by noise.
inline QRgb burnColour(double t)
{
    struct Stop {
        double at;
        Rgb c;
    };
    static const Stop stops[] = {
        {0, {0, 0, 0}}, {0.3, {110, 8, 0}}, {0.6, {225, 75, 10}}, {0.85, {250, 160, 60}}, {1.0, {255, 215, 150}}};
    // t is interpolated between the two stops around it; for example t = 0.45 lies halfway from
    // 0.3 to 0.6 and gives about (168, 42, 5).
    for (std::size_t i = 1; i < std::size(stops); ++i) {
        if (t <= stops[i].at) {
            const double k = (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
            const Rgb& a = stops[i - 1].c;
            const Rgb& b = stops[i].c;
            return qRgb(channel(a.r + (b.r - a.r) * k), channel(a.g + (b.g - a.g) * k), channel(a.b + (b.b - a.b) * k));
        }
    }
    // Only a t above the last stop reaches this line, and it gets the last stop's colour.
    return qRgb(255, 215, 150);
}

// `depth` is how far into the frame the burn reaches from the left (and, with `bottom`, from the
// bottom edge too), as a fraction of the width or height.
inline QImage filmBurn(std::uint32_t seed, double depth, bool bottom)
{
    // No fill is needed, because the loop writes every pixel and every colour is opaque.
    QImage image(kLightWidth, kLightHeight, QImage::Format_ARGB32_Premultiplied);
    const Fractal ragged(seed, 3, 4, 5);
    for (int y = 0; y < kLightHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double v = (y + 0.5) / kLightHeight;
        for (int x = 0; x < kLightWidth; ++x) {
            const double u = (x + 0.5) / kLightWidth;
            // reach is 1 at the left edge and 0 at u = depth; with depth 0.3, u = 0.15 gives 0.5,
            // and further in it goes negative.
            double reach = 1 - u / depth;
            if (bottom)
                reach = std::max(reach, 1 - (1 - v) / (depth * 1.2));
            // The noise shifts the boundary by up to ±0.45, which makes the edge ragged; the clamp
            // keeps t in [0, 1].
            const double t = clamp01(reach + 0.45 * ragged.at(u, v));
            // Squaring darkens the middle tones, for example t = 0.5 becomes 0.25, so the bright
            // part stays close to the edge.
            row[x] = burnColour(t * t);
        }
    }
    return image;
}

} // namespace resgen
