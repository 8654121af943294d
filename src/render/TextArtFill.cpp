/*
 * Fills the glyphs of one text-art render, which arrive as the clip of `g`. drawTextArtFill picks
 * the kind of fill from the style: a picture from the TextureCache, either tiled or drawn
 * stretched or covering; one colour; or a linear or radial gradient. A picture fill first asks the
 * cache for the picture's own size, then for pixels at the size the picture will take on the
 * device, measured through the frame's toPixels map. Every fill draws in natural coordinates
 * except tiling, which works in device pixels.
 */
#include "render/TextArtFill.h"

#include "modal/TextureCache.h"
#include "platform/ui/Graphics.h"

#include <QFileInfo>
#include <QPainterPath>
#include <cmath>

namespace {

using platform::Graphics;
using platform::Point;
using platform::Rect;

QPainterPath rectPath(const Rect& r)
{
    QPainterPath p;
    p.addRect(platform::toQt(r));
    return p;
}

// Rounds a drawn size up to whole pixels and caps each side at 20000 before the int conversion:
// 300.2 x 20500.7 becomes 301 x 20000.
QSize pixelsFor(double w, double h)
{
    return QSize(int(std::min(std::ceil(w), 20000.0)), int(std::min(std::ceil(h), 20000.0)));
}

// Tiles lie in the bitmap's own pixel grid from its lower-left corner, upright, whatever the scales.
void fillTiled(Graphics& g, const TextArtStyle& style, const TextArtFillFrame& f, QSize full, TextureCache& fills)
{
    const float wn = float(f.textBox.size.width);
    const float base = style.patternSize_t / 100 * wn;
    // The tile's height is its width divided by the picture's aspect ratio, so tiles keep the
    // picture's proportions: with base 50, sx = sy = 2 and a 400 x 200 picture, tw is 100 and th
    // is 2 × 50 / 2 = 50.
    const float tw = f.sx * base;
    const float th = f.sy * base / (float(full.width()) / float(full.height()));
    // A tile under a pixel would take for ever to lay and shows nothing.
    if (!(tw >= 1) || !(th >= 1) || !std::isfinite(tw) || !std::isfinite(th))
        return;
    const QImage tile = fills.covering(*style.imagePath_t, pixelsFor(tw, th));
    if (tile.isNull())
        return;
    // The pattern is laid with the transform reset, so the text box is mapped to device pixels
    // here; save and restore give the caller's transform back afterwards.
    const QPainterPath area = f.toPixels.map(rectPath(f.textBox));
    g.save();
    g.resetTransform();
    g.fillPattern(area, tile, {tw, th}, f.pixelOrigin);
    g.restore();
}

void fillPicture(Graphics& g, const TextArtStyle& style, const TextArtFillFrame& f, TextureCache& fills)
{
    const QString& path = *style.imagePath_t;
    const QSize full = fills.pictureSize(path);
    // A size that is not empty also keeps the aspect divisions below from dividing by zero.
    if (!full.isValid() || full.isEmpty())
        return;
    if (style.isPattern_t) {
        fillTiled(g, style, f, full, fills);
        return;
    }
    const float wn = float(f.textBox.size.width);
    const float hn = float(f.textBox.size.height);
    Rect target = f.textBox;
    if (!style.isStrech_t) {
        // Cover the box with the picture's proportions, centred on it.
        const float r = float(full.width()) / float(full.height());
        const float a = wn / hn;
        const float longer = a >= 1 ? wn : hn;
        // The picture's shorter side takes the box's longer side, so the target covers the box
        // both ways: a 200 x 100 box with a 400 x 100 picture gives 800 x 200 at (-300, -50).
        const double dw = r >= 1 ? double(longer) * r : longer;
        const double dh = r >= 1 ? double(longer) : longer / r;
        target = Rect((wn - dw) / 2, (hn - dh) / 2, dw, dh);
    }
    const QRectF onPixels = f.toPixels.mapRect(platform::toQt(target));
    const QImage picture = fills.covering(path, pixelsFor(onPixels.width(), onPixels.height()));
    if (!picture.isNull())
        g.drawImage(target, picture);
}

constexpr double kPi = 3.1415926;

double radians(double degrees)
{
    return degrees / 180 * kPi;
}

void fillLinear(Graphics& g, const TextArtStyle& style, const TextArtFillFrame& f,
                std::vector<Graphics::GradientStop> stops)
{
    const double wn = f.textBox.size.width;
    const double hl = f.textBox.size.height - (style.isHaveColor3_t ? 5 : 10);
    const double a = style.linerGradientAngle_t;
    const float slope = float(std::atan(hl / wn));
    // h is half the gradient's length along angle a (in degrees) through the box's middle: half
    // the diagonal for a ≥ 0, half the height near upright angles, half the width near level ones
    // or for a negative a. For a 200 x 110 box without a third colour, hl is 100; at 45° h is
    // about 111.8 and the gradient runs from about (20.9, -29.1) to (179.1, 129.1).
    double h = a >= 0 ? (wn / 2) / std::cos(slope) : wn / 2;
    if ((a >= 75 && a <= 115) || (a >= 265 && a <= 285))
        h = hl / 2;
    if (a < 15 || a > 345 || (a > 165 && a < 195))
        h = wn / 2;
    const Point m{wn / 2, hl / 2};
    const Point start{m.x + h * std::cos(radians(a + 180)), m.y + h * std::sin(radians(a + 180))};
    const Point end{m.x + h * std::cos(radians(a)), m.y + h * std::sin(radians(a))};
    g.fillLinearGradient(rectPath(f.colourBox), start, end, stops);
}

void fillGradient(Graphics& g, const TextArtStyle& style, const TextArtFillFrame& f)
{
    const double rep = style.gradientColor3Rep_t;
    const QColor c1 = style.gradientColor1_t.toQColor();
    const QColor c2 = style.gradientColor2_t.toQColor();
    const QColor c3 = style.gradientColor3_t.toQColor();
    if (style.isLiner_t) {
        if (style.isHaveColor3_t) {
            fillLinear(g, style, f, {{0, c1}, {rep, c3}, {1, c2}});
            return;
        }
        // With two colours, rep moves one stop: below 0.5 the end stop comes in to 2 × rep, above
        // it the start goes out to 2 × (rep − 0.5). Rep 0.3 gives stops 0 and 0.6; rep 0.8 gives
        // 0.6 and 1.
        double p0 = 0;
        double p1 = 1;
        if (rep < 0.5)
            p1 = 2 * rep;
        else if (rep > 0.5)
            p0 = 2 * (rep - 0.5);
        fillLinear(g, style, f, {{p0, c1}, {p1, c2}});
        return;
    }
    const double wn = f.textBox.size.width;
    const double hn = f.textBox.size.height;
    const Point startCentre{style.xRep_t * wn, style.yRep_t * hn};
    const Point endCentre{wn / 2, hn / 2};
    if (style.isHaveColor3_t)
        g.fillRadialGradient(rectPath(f.colourBox), startCentre, rep * wn / 4, endCentre, std::sqrt(2.0) * wn / 3,
                             {{0, c1}, {rep, c3}, {1, c2}}, true);
    else
        g.fillRadialGradient(rectPath(f.colourBox), startCentre, 0, endCentre, std::sqrt(2.0) * wn / 2,
                             {{0, c1}, {1, c2}}, false);
}

} // namespace

// Display mode 1 is a picture fill, mode 0 a colour or gradient as colorMode_t chooses; any other
// mode leaves the glyphs unfilled.
void drawTextArtFill(Graphics& g, const TextArtStyle& style, const TextArtFillFrame& frame, TextureCache& fills)
{
    if (style.disPlayMode_t == 1) {
        // A bare name is a style's picture that was found in none of its folders: it names no file,
        // least of all one in whatever folder the program was started from.
        if (style.imagePath_t && QFileInfo(*style.imagePath_t).isAbsolute())
            fillPicture(g, style, frame, fills);
        return;
    }
    if (style.disPlayMode_t != 0)
        return;
    if (style.colorMode_t == 0)
        g.fillRect(frame.colourBox, style.noGradientColor_t.toQColor());
    else
        fillGradient(g, style, frame);
}
