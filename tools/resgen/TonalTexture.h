#pragma once

#include "Noise.h"

#include <QImage>
#include <cmath>
#include <vector>

// Low-frequency tonal textures: a colour that changes from the centre to the corners, soft glows of
// added colour, blotches and grain. Laid with overlay or soft light they are neutral at grey 128, with
// multiply at white, so every colour here is a small step away from the neutral value. Stretched to
// any picture they still look right: nothing in them has a shape.
namespace resgen {

struct Rgb {
    double r, g, b;
};

struct Glow {
    double x, y;   // centre, 0..1 of width and height
    double radius; // 0..1 of the diagonal half-length
    Rgb delta;     // added at the centre, falling off like a Gaussian
};

struct TonalLook {
    Rgb centre;
    Rgb edge;
    double falloff; // exponent of the centre-to-corner distance
    std::vector<Glow> glows;
    double blotches; // amplitude of low-frequency noise, in 8-bit steps
    double grain;    // amplitude of per-pixel noise
    int scratches;   // thin vertical lines, for film
    std::uint32_t seed;
};

inline int channel(double v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : int(std::lround(v)));
}

inline QImage tonalTexture(const TonalLook& look, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    const Fractal blotch(look.seed, 4, 3, 4);
    Rng grain(look.seed ^ 0x9e3779b9u);
    Rng lines(look.seed + 17);
    std::vector<double> scratchShade(std::size_t(width), 0.0);
    for (int i = 0; i < look.scratches; ++i) {
        const int x = lines.below(width);
        const double shade = lines.range(-40, -12);
        scratchShade[std::size_t(x)] += shade;
        if (x + 1 < width)
            scratchShade[std::size_t(x + 1)] += shade * 0.4;
    }
    const double aspect = double(width) / height;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double v = (y + 0.5) / height;
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width;
            const double dx = (u - 0.5) * aspect;
            const double dy = v - 0.5;
            const double d = std::sqrt((dx * dx + dy * dy) / (0.25 * aspect * aspect + 0.25));
            const double t = std::pow(d, look.falloff);
            double r = look.centre.r + (look.edge.r - look.centre.r) * t;
            double g = look.centre.g + (look.edge.g - look.centre.g) * t;
            double b = look.centre.b + (look.edge.b - look.centre.b) * t;
            for (const Glow& glow : look.glows) {
                const double gx = (u - glow.x) * aspect;
                const double gy = v - glow.y;
                const double q = (gx * gx + gy * gy) / (glow.radius * glow.radius * (aspect * aspect + 1) * 0.25);
                const double k = std::exp(-q);
                r += glow.delta.r * k;
                g += glow.delta.g * k;
                b += glow.delta.b * k;
            }
            const double n =
                look.blotches * blotch.at(u, v) + look.grain * (grain.unit() * 2 - 1) + scratchShade[std::size_t(x)];
            row[x] = qRgb(channel(r + n), channel(g + n), channel(b + n));
        }
    }
    return image;
}

} // namespace resgen
