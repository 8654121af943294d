/*
 * Fits one size into half the free width and the height left by the tool bar, header and a
 * 20-point gutter, caps it with updateSize, then splits the leftover width into fifths. Most
 * intermediate figures pass through float.
 */
#include "canvas/CompareGeometry.h"

namespace comparegeometry {

namespace {
constexpr double BrowserGap = 12;
constexpr double Gutter = 20;

double f32(double v)
{
    return double(float(v));
}
} // namespace

platform::Size updateSize(platform::Size a, platform::Size picture)
{
    const double g = picture.width;
    const double h = picture.height;
    // Wider and taller than the picture gives its own size. Wider only fits to a.height. Otherwise
    // the size fits to a.width.
    if (a.width > g) {
        if (a.height > h)
            return {g, h};
        return {g * a.height / h, a.height};
    }
    return {a.width, a.width * h / g};
}

CompareRects compareRects(const CanvasLayout& l, platform::Size picture)
{
    const double g = picture.width;
    const double h = picture.height;
    if (!(g > 0) || !(h > 0))
        return {};
    const double m = f32((l.bounds.width - l.browserWidth - BrowserGap - Gutter) * 0.5);
    const double t = f32(l.bounds.height - l.toolbarHeight - l.headerHeight - Gutter);
    const double o = f32(h * m / g);
    // Example: m = 300 for a 600 x 400 picture gives o = 200; t = 250 keeps 300 x 200, while t =
    // 150 gives 225 x 150.
    const platform::Size a = t > o ? platform::Size{m, o} : platform::Size{f32(g * t / h), t};
    const platform::Size s = updateSize(a, picture);
    const double fw = f32((l.bounds.width - l.browserWidth - BrowserGap) - 2 * s.width);
    const double fh = f32(l.bounds.height - l.toolbarHeight - l.headerHeight - s.height);
    const double y = f32(l.toolbarHeight + f32(fh * 0.5));
    return {platform::Rect(f32(fw / 5), y, s.width, s.height),
            platform::Rect(f32(f32(fw * 4) / 5) + s.width, y, s.width, s.height)};
}

} // namespace comparegeometry
