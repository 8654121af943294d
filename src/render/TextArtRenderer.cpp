/*
 * Draws a text object's outlines into a fresh bitmap at a pixel scale, pass by pass.
 * textArtMargins widens the picture for a shadow carried past the bound, pixelSize turns the bound
 * and the margins into pixels, and renderTextArtRegion sets up the coordinate map for any
 * rectangle of that picture and runs the chosen passes into it. renderTextArt is that region taken
 * as the whole picture.
 */
#include "render/TextArtRenderer.h"

#include "modal/TextureCache.h"
#include "platform/io/BitmapContext.h"
#include "platform/io/ImageIO.h"
#include "render/TextArtFill.h"

#include <algorithm>
#include <cmath>

namespace {

using platform::Graphics;
using platform::Rect;
using platform::Size;

// NaN fails v > 0, so one test rejects NaN, infinities, zero and negatives.
bool positive(double v)
{
    return std::isfinite(v) && v > 0;
}

// Strokes as the platform draws them: butt caps, mitred corners bevelled past ten line widths.
void strokeLetters(Graphics& g, const QPainterPath& letters, const QColor& color, double width)
{
    g.strokePath(letters, color, width, Qt::FlatCap, Qt::SvgMiterJoin, 10);
}

// Glow and shadow draw the outlines one bitmap (w x h points) away, so only their shadows, moved back
// by the bitmap's size, reach it.
void drawGlow(Graphics& g, const TextArtSnapshot& s, double w, double h, float sx, float sy)
{
    const TextArtStyle& st = s.style;
    const QColor black(Qt::black);
    g.save();
    // With a whole width of 300 points, xScale 1.5 and sx 2, the outlines move 200 user units,
    // which is 600 pixels, and a shadow offset of 300 × 2 = 600 pixels brings the glow back.
    g.translate(-w / s.xScale, -h / s.yScale);
    const Size offset{w * sx, h * sy};
    g.setShadow(offset, st.glowBlur_t * sx, st.glowColor_t.toQColor());
    const double width = st.isStroke_t ? double(st.strokeWidth_t) + st.glowWidth_t : double(st.glowWidth_t);
    // With a tint, a ring at least 4 wide, blurred 10 more, is drawn in the tint colour, then a
    // half-width stroke in the glow colour; without one the glyphs are filled as well, so the glow
    // comes from the whole letter.
    if (st.isTint_t) {
        g.setShadow(offset, (st.glowBlur_t + 10) * sx, st.tintColor_t.toQColor());
        strokeLetters(g, s.letters, black, std::max(4.0, width));
        g.setShadow(offset, st.glowBlur_t * sx, st.glowColor_t.toQColor());
        strokeLetters(g, s.letters, black, width * 0.5);
    } else {
        g.fillPath(s.letters, black);
        strokeLetters(g, s.letters, black, width);
    }
    g.restore();
}

void drawShadow(Graphics& g, const TextArtSnapshot& s, double w, double h, float sx, float sy)
{
    const TextArtStyle& st = s.style;
    const QColor black(Qt::black);
    g.save();
    g.translate(-w / s.xScale, -h / s.yScale);
    // The style's own offsets are added to the move back, so the shadow lands displaced by them;
    // without a stroke the outline is stroked at width 1.
    g.setShadow(Size{(st.xOffset_t + w) * sx, (st.yOffset_t + h) * sy}, st.blur_t * sx, st.shadowColor_t.toQColor());
    g.fillPath(s.letters, black);
    strokeLetters(g, s.letters, black, st.isStroke_t ? double(st.strokeWidth_t) : 1.0);
    g.restore();
}

} // namespace

QImage renderTextArt(const TextArtSnapshot& snapshot, float sx, float sy)
{
    return renderTextArt(snapshot, sx, sy, TextureCache::shared());
}

namespace {

QSize pixelSize(const TextArtSnapshot& s, float sx, float sy, const TextArtMargins& m)
{
    const double w = s.boundRect.size.width;
    const double h = s.boundRect.size.height;
    if (!positive(sx) || !positive(sy) || !positive(s.xScale) || !positive(s.yScale) || !positive(w) || !positive(h))
        return {};
    if (!std::isfinite(s.boundRect.origin.x) || !std::isfinite(s.boundRect.origin.y))
        return {};
    const double pw = (w + m.left + m.right) * sx;
    const double ph = (h + m.bottom + m.top) * sy;
    // Checked in doubles, before any conversion to int can overflow.
    if (!(pw >= 1 && ph >= 1 && pw <= platform::kMaxImageSide && ph <= platform::kMaxImageSide))
        return {};
    // A 100 x 40 bound with a right margin of 3 at sx = sy = 2 gives 206 x 80 pixels; 206.6 would
    // truncate to 206.
    const QSize pixels{int(pw), int(ph)};
    if (!platform::imageSizeAllowed(pixels))
        return {};
    return pixels;
}

// What the offset carries the shadow past a side whose margin is `margin` points, with a blur of `blur`.
double overflow(double offset, double blur, double margin)
{
    if (!(offset > 0) || !std::isfinite(offset))
        return 0;
    // With offset 12, blur 6 and margin 10 the shadow passes the side by 8; with offset 3, blur 20
    // and margin 10 it is capped at the offset, 3.
    return std::ceil(std::clamp(offset + blur - margin, 0.0, offset));
}

} // namespace

TextArtMargins textArtMargins(const TextArtSnapshot& s, float sx, float sy)
{
    const TextArtStyle& st = s.style;
    // Only a drop shadow widens the picture; a glow never does.
    if (!st.isShadowOrGlow_t || !st.isShadow_t)
        return {};
    const double blur = positive(st.blur_t) ? double(st.blur_t) : 0.0;
    const double x = st.xOffset_t;
    const double y = st.yOffset_t;
    // A negative x offset grows the left side and a positive one the right, and y likewise the
    // bottom and the top, each against that side's own margin.
    const TextArtMargins m{overflow(-x, blur, 15), overflow(-y, blur, 20), overflow(x, blur, 10), overflow(y, blur, 5)};
    if (pixelSize(s, sx, sy, m).isEmpty())
        return {};
    return m;
}

QSize textArtPixelSize(const TextArtSnapshot& s, float sx, float sy)
{
    return pixelSize(s, sx, sy, textArtMargins(s, sx, sy));
}

QImage renderTextArt(const TextArtSnapshot& s, float sx, float sy, TextureCache& fills)
{
    return renderTextArtRegion(s, sx, sy, QRect(QPoint(0, 0), textArtPixelSize(s, sx, sy)), fills);
}

QImage renderTextArtRegion(const TextArtSnapshot& s, float sx, float sy, const QRect& region, TextureCache& fills,
                           int passes)
{
    const QSize pixels = textArtPixelSize(s, sx, sy);
    if (pixels.isEmpty() || s.letters.isEmpty() || region.isEmpty() || !QRect(QPoint(0, 0), pixels).contains(region))
        return {};
    const TextArtMargins m = textArtMargins(s, sx, sy);
    const double w = s.boundRect.size.width;
    const double h = s.boundRect.size.height;
    auto context = platform::BitmapContext::create(region.width(), region.height());
    if (!context)
        return {};
    Graphics& g = context->graphics();
    const double xs = s.xScale;
    const double ys = s.yScale;
    // The whole picture's lower-left corner in the region's own y-up pixels.
    const QPointF corner(-region.x(), region.bottom() + 1 - pixels.height());
    // The bound's own lower-left corner, which the text, its fill and the fill's tiles keep to.
    const QPointF bound = corner + QPointF(m.left * sx, m.bottom * sy);
    QTransform toPixels;
    // The same moves and scales go into toPixels and into g, so the fill knows where natural
    // coordinates land in device pixels; the two must change together.
    toPixels.translate(bound.x(), bound.y());
    toPixels.translate(15.0 * sx, 20.0 * sy);
    toPixels.scale(xs * sx, ys * sy);
    g.translate(bound.x(), bound.y());
    g.translate(15.0 * sx, 20.0 * sy);
    g.scale(xs * sx, ys * sy);

    const TextArtStyle& st = s.style;
    const double wholeWidth = w + m.left + m.right;
    const double wholeHeight = h + m.bottom + m.top;
    if (st.isShadowOrGlow_t) {
        if (st.isGlow_t && (passes & TextArtGlow))
            drawGlow(g, s, wholeWidth, wholeHeight, sx, sy);
        if (st.isShadow_t && (passes & TextArtShadow))
            drawShadow(g, s, wholeWidth, wholeHeight, sx, sy);
    }
    if (!(passes & TextArtBody))
        return context->finish();
    if (st.isStroke_t)
        strokeLetters(g, s.letters, st.strokeColor_t.toQColor(), st.strokeWidth_t);
    // The clip goes on after the stroke, so the stroke is drawn whole while the fill stays inside
    // the glyphs.
    g.clipToPath(s.letters);
    if (st.isFill_t) {
        const Rect& b = s.boundRect;
        TextArtFillFrame frame;
        // Both boxes are divided by the text scales because g already multiplies by xs × sx and ys
        // × sy.
        frame.textBox = Rect(b.origin.x / xs, b.origin.y / ys, (w - 25) / xs, (h - 25) / ys);
        frame.colourBox = Rect(b.origin.x / xs, b.origin.y / ys, w / xs, h / ys);
        frame.sx = sx;
        frame.sy = sy;
        frame.toPixels = toPixels;
        frame.pixelOrigin = platform::Point{double(bound.x()), double(bound.y())};
        drawTextArtFill(g, st, frame, fills);
    }
    return context->finish();
}
