// Writes the window chrome pictures and the tool icons into a resources folder:
//   generate_chrome <resources folder>
// Everything is drawn here from code, so the output is the same on every run and every machine. Icons
// are drawn on a 24-point grid at 1x and 2x, in three tones: normal, hover (brighter) and disabled
// (dimmed).
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Icon shapes are given in points on this 24 x 24 grid and scaled per size, so renderIcon makes
// 24- and 48-pixel pictures.
constexpr double Grid = 24;
// The plain tone: the icons' normal files, the unlit hover button's glyph and the pop-up arrow.
const QColor Normal(0xd4, 0xd6, 0xda);
// The bright tone: the icons' hover files, the lit hover button's glyph and the check mark.
const QColor Hover(0xff, 0xff, 0xff);
// Used only for the icons' disabled files.
const QColor Disabled(0x5d, 0x60, 0x66);

// A small linear congruential generator: the same grain on every machine.
class Grain {
public:
    // Returns a value from 0 to range - 1, taken from the state's upper bits, which in this kind
    // of generator repeat less often than the lowest ones; range must be above zero.
    int next(int range)
    {
        // Unsigned arithmetic wraps on overflow by the language's rules, so with the usual 32-bit
        // unsigned every build steps through the same sequence.
        state_ = state_ * 1103515245u + 12345u;
        return int((state_ >> 16) % unsigned(range));
    }

private:
    // Each Grain starts from this fixed state, so two generators give the same values in the same
    // order.
    unsigned state_ = 20261214u;
};

// Premultiplied pixels back to straight colour, rounded to the nearest value. Qt's own conversion picks
// a routine for the processor it runs on, and those round some half-covered edge pixels differently,
// so the files would change from one machine to the next.
QImage unpremultiplied(const QImage& image)
{
    // The dots-per-metre settings are copied so the saved file keeps the source's resolution.
    QImage straight(image.size(), QImage::Format_ARGB32);
    straight.setDotsPerMeterX(image.dotsPerMeterX());
    straight.setDotsPerMeterY(image.dotsPerMeterY());
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(straight.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(in[x]);
            // Rounds c * 255 / a to the nearest value by adding a / 2: red 64 at alpha 128 gives
            // (16320 + 64) / 128 = 128. A fully transparent pixel becomes transparent black, and
            // min caps a channel that would pass 255.
            const auto channel = [a](int c) { return a == 0 ? 0 : std::min(255, (c * 255 + a / 2) / a); };
            out[x] = qRgba(channel(qRed(in[x])), channel(qGreen(in[x])), channel(qBlue(in[x])), a);
        }
    }
    return straight;
}

bool save(const QImage& image, const QString& path, int quality = -1)
{
    // Only premultiplied images are converted; the opaque RGB32 ones are written as they are.
    const QImage written = image.format() == QImage::Format_ARGB32_Premultiplied ? unpremultiplied(image) : image;
    // A null format lets Qt pick the file type from the name's suffix; quality -1 keeps the
    // writer's default.
    if (written.save(path, nullptr, quality))
        return true;
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    return false;
}

// The window background: near-black with a faint grain that tiles without seams, since every pixel
// is independent of its neighbours.
QImage windowBackground()
{
    // 256 x 256 pixels, each drawn from one generator in row order, so the grain is the same on
    // every run.
    QImage image(256, 256, QImage::Format_RGB32);
    Grain grain;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // v runs from -2 to 2, so each channel moves at most two steps from the base colour,
            // with the same step on all three to keep the tint.
            const int v = grain.next(5) - 2;
            image.setPixel(x, y, qRgb(0x1c + v, 0x1d + v, 0x21 + v));
        }
    }
    return image;
}

// The option panels' background, stretched over each panel: a soft vertical shade under a thin
// highlight along the top edge.
QImage panelBackground()
{
    // The gradient covers every pixel, so the image needs no fill first.
    QImage image(512, 128, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient shade(0, 0, 0, image.height());
    shade.setColorAt(0, QColor(0x2e, 0x30, 0x35));
    shade.setColorAt(1, QColor(0x24, 0x25, 0x29));
    p.fillRect(image.rect(), shade);
    // A one-pixel light line at the top and a dark one at the bottom.
    p.fillRect(QRect(0, 0, image.width(), 1), QColor(0x44, 0x47, 0x4d));
    p.fillRect(QRect(0, image.height() - 1, image.width(), 1), QColor(0x17, 0x18, 0x1b));
    return image;
}

// Two S-curves cross between x 4 and 20 on the 24-point grid, each ending in an open arrow head at
// the right. They are drawn with the painter's current pen, and both callers leave the brush
// empty, so only the outline shows.
void shuffleGlyph(QPainter& p)
{
    QPainterPath path;
    path.moveTo(4, 7);
    path.cubicTo(11, 7, 13, 17, 20, 17);
    path.moveTo(4, 17);
    path.cubicTo(11, 17, 13, 7, 20, 7);
    path.moveTo(17, 4);
    path.lineTo(20, 7);
    path.lineTo(17, 10);
    path.moveTo(17, 14);
    path.lineTo(20, 17);
    path.lineTo(17, 20);
    p.drawPath(path);
}

// The hover button's faces: a square tile with a soft bevel and the shuffle glyph, plain, lit while
// the pointer is over it.
QImage hoverFace(int size, bool lit)
{
    // An opaque format, covered in full by the gradient below.
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, size);
    face.setColorAt(0, lit ? QColor(0x3f, 0x6f, 0xa8) : QColor(0x34, 0x36, 0x3b));
    face.setColorAt(1, lit ? QColor(0x2f, 0x58, 0x8a) : QColor(0x2a, 0x2c, 0x30));
    p.fillRect(image.rect(), face);
    // The top highlight is stronger on the lit face; the bottom edge gets a dark line on both
    // faces.
    p.setPen(QColor(255, 255, 255, lit ? 60 : 28));
    p.drawLine(0, 0, size - 1, 0);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawLine(0, size - 1, size - 1, size - 1);
    // Scaling by size / 24 lets the glyph keep its grid coordinates: at 40 pixels the factor is 40
    // / 24, so the 1.8-point pen is 3 pixels wide.
    p.scale(size / Grid, size / Grid);
    p.setPen(QPen(lit ? Hover : Normal, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    shuffleGlyph(p);
    return image;
}

using Draw = std::function<void(QPainter&, const QColor&)>;

// Binds an output name to a drawing function. The function gets the painter, already set up by
// renderIcon, and the tone, which filled parts use.
struct Icon {
    const char* name;
    Draw draw;
};

// Clears the brush so a closed path is only outlined; the brush stays empty for the rest of that
// painter's drawing.
void strokePath(QPainter& p, const QPainterPath& path)
{
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Returns two strokes of the given length meeting at tip, each 40 degrees to either side of the
// reverse of the heading. Angles are y-down, so 90 points down and -90 up. With 90 and 3.5, the
// ends sit about 2.25 to either side and 2.68 above the tip.
QPainterPath arrowHead(QPointF tip, double angleDegrees, double length = 3.5)
{
    QPainterPath path;
    const double a = angleDegrees * M_PI / 180;
    const double spread = 40 * M_PI / 180;
    path.moveTo(tip.x() - length * std::cos(a - spread), tip.y() - length * std::sin(a - spread));
    path.lineTo(tip);
    path.lineTo(tip.x() - length * std::cos(a + spread), tip.y() - length * std::sin(a + spread));
    return path;
}

// An icon made of open strokes, each a list of points on the grid.
Draw polylines(std::vector<std::vector<QPointF>> strokes)
{
    // The strokes are moved into the returned function, which keeps them for every call.
    return [strokes = std::move(strokes)](QPainter& p, const QColor&) {
        QPainterPath path;
        for (const auto& stroke : strokes) {
            // Each stroke begins a new subpath, so strokes are not joined to one another. The tone
            // argument goes unused, since these icons are outlines only.
            path.moveTo(stroke.front());
            for (auto point = stroke.begin() + 1; point != stroke.end(); ++point)
                path.lineTo(*point);
        }
        strokePath(p, path);
    };
}

// A left-right mirror: a solid and an outlined triangle facing each other across a dashed upright axis.
void leftRightMirrorGlyph(QPainter& p, const QColor& c)
{
    QPainterPath left;
    left.moveTo(10, 5);
    left.lineTo(3, 19);
    left.lineTo(10, 19);
    left.closeSubpath();
    // The solid half takes the tone's colour, so it dims and brightens with the icon.
    p.setBrush(c);
    p.drawPath(left);
    QPainterPath right;
    right.moveTo(14, 5);
    right.lineTo(21, 19);
    right.lineTo(14, 19);
    right.closeSubpath();
    strokePath(p, right);
    // Four short segments along x = 12 draw the axis as dashes.
    p.drawLine(QPointF(12, 3), QPointF(12, 4.5));
    p.drawLine(QPointF(12, 8), QPointF(12, 10.5));
    p.drawLine(QPointF(12, 14), QPointF(12, 16.5));
    p.drawLine(QPointF(12, 20), QPointF(12, 21.5));
}

std::vector<Icon> icons()
{
    return {
        {"open", polylines({{{3, 18.5}, {3, 6}, {9, 6}, {11, 8}, {19, 8}, {19, 10.5}},
                            {{3, 18.5}, {6, 10.5}, {21.5, 10.5}, {18.5, 18.5}, {3, 18.5}}})},
        {"save",
         [](QPainter& p, const QColor& c) {
             // A shaft down to y 14 over an open tray, then a head at the shaft's foot pointing
             // down.
             polylines({{{12, 3.5}, {12, 14}}, {{4, 14}, {4, 20}, {20, 20}, {20, 14}}})(p, c);
             strokePath(p, arrowHead({12, 14.5}, 90, 4.5));
         }},
        {"crop", polylines({{{7, 3}, {7, 17}, {21, 17}}, {{3, 7}, {17, 7}, {17, 21}}})},
        {"rotate",
         [](QPainter& p, const QColor&) {
             QPainterPath path;
             path.arcMoveTo(QRectF(4.5, 4.5, 15, 15), 110);
             // A negative sweep runs clockwise: it starts at 110 degrees and turns 290 to end at
             // 180, the circle's left point, where the head below goes.
             path.arcTo(QRectF(4.5, 4.5, 15, 15), 110, -290);
             strokePath(p, path);
             const double a = 180 * M_PI / 180;
             // The cosine and sine of 180 degrees put the end at (4.5, 12), and the -90 heading
             // points the head up.
             const QPointF end(12 + 7.5 * std::cos(a), 12 - 7.5 * std::sin(a));
             strokePath(p, arrowHead(end, -90, 3.5));
         }},
        // Flip turns the picture upside down, flop mirrors it left to right.
        {"flip",
         [](QPainter& p, const QColor& c) {
             // The same mirror, about the horizontal axis.
             p.translate(Grid / 2, Grid / 2);
             // Turning -90 degrees about the grid's centre makes the left-right mirror a
             // top-bottom one. renderIcon makes a fresh painter per picture, so the turn does not
             // carry over.
             p.rotate(-90);
             p.translate(-Grid / 2, -Grid / 2);
             leftRightMirrorGlyph(p, c);
         }},
        {"flop", leftRightMirrorGlyph},
        {"compare",
         [](QPainter& p, const QColor& c) {
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
             p.setBrush(c);
             // The left half is filled in the tone, with a divider that reaches past the frame
             // above and below.
             p.drawRect(QRectF(3.5, 4.5, 8.5, 15));
             p.drawLine(QPointF(12, 2), QPointF(12, 22));
         }},
        {"text", polylines({{{5, 7}, {5, 4.5}, {19, 4.5}, {19, 7}}, {{12, 4.5}, {12, 19.5}}, {{9, 19.5}, {15, 19.5}}})},
        {"share",
         [](QPainter& p, const QColor& c) {
             // Like save, but the arrow leaves an open box upward.
             polylines({{{12, 15}, {12, 3.5}}, {{8, 9}, {5, 9}, {5, 20.5}, {19, 20.5}, {19, 9}, {16, 9}}})(p, c);
             strokePath(p, arrowHead({12, 3}, -90, 4.5));
         }},
        {"print", polylines({{{7, 9}, {7, 3.5}, {17, 3.5}, {17, 9}},
                             {{7, 16.5}, {3.5, 16.5}, {3.5, 9}, {20.5, 9}, {20.5, 16.5}, {17, 16.5}},
                             {{7, 13.5}, {17, 13.5}, {17, 20.5}, {7, 20.5}, {7, 13.5}}})},
        {"random", [](QPainter& p, const QColor&) { shuffleGlyph(p); }},
        {"tiltshift",
         [](QPainter& p, const QColor&) {
             p.setBrush(Qt::NoBrush);
             // A frame crossed by two horizontal lines that mark the sharp band.
             p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
             p.drawLine(QPointF(3.5, 9.5), QPointF(20.5, 9.5));
             p.drawLine(QPointF(3.5, 14.5), QPointF(20.5, 14.5));
         }},
        // The tilt-shift panel's shape toggle: the ellipse focus area, then the band.
        {"tiltshifttap1",
         [](QPainter& p, const QColor&) {
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(2.5, 5.5, 19, 13));
             p.drawEllipse(QRectF(7, 9, 10, 6));
         }},
        {"tiltshifttap2",
         [](QPainter& p, const QColor&) {
             p.drawLine(QPointF(3, 9.5), QPointF(21, 9.5));
             p.drawLine(QPointF(3, 14.5), QPointF(21, 14.5));
             QPen dashed = p.pen();
             // Dash lengths are in pen widths, so the dashes keep their proportions at both
             // scales.
             dashed.setDashPattern({2.5, 1.5});
             p.setPen(dashed);
             p.drawLine(QPointF(3, 5.5), QPointF(21, 5.5));
             p.drawLine(QPointF(3, 18.5), QPointF(21, 18.5));
         }},
        {"vignette",
         [](QPainter& p, const QColor&) {
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
             p.drawEllipse(QRectF(7, 7.5, 10, 9));
         }},
        {"adjust",
         [](QPainter& p, const QColor& c) {
             p.drawLine(QPointF(4, 6), QPointF(20, 6));
             p.drawLine(QPointF(4, 12), QPointF(20, 12));
             p.drawLine(QPointF(4, 18), QPointF(20, 18));
             p.setBrush(c);
             // Three knobs at different places along the three lines, filled in the tone.
             p.drawEllipse(QPointF(15, 6), 2, 2);
             p.drawEllipse(QPointF(8, 12), 2, 2);
             p.drawEllipse(QPointF(13, 18), 2, 2);
         }},
        {"ok", polylines({{{5, 12.5}, {10, 17.5}, {19.5, 6.5}}})},
        {"cancel", polylines({{{6, 6}, {18, 18}}, {{18, 6}, {6, 18}}})},
        {"ratio_direction",
         [](QPainter& p, const QColor&) {
             p.setBrush(Qt::NoBrush);
             // A landscape and a portrait rectangle side by side, touching at x 14.5.
             p.drawRect(QRectF(3.5, 8.5, 11, 7));
             p.drawRect(QRectF(14.5, 4.5, 6, 15));
         }},
        {"ratio",
         [](QPainter& p, const QColor&) {
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(3.5, 6.5, 17, 11));
             p.drawLine(QPointF(9, 6.5), QPointF(9, 17.5));
         }},
        {"close",
         [](QPainter& p, const QColor&) {
             p.setBrush(Qt::NoBrush);
             // A circle of radius 8 with a cross; minimize below uses the same circle with a bar.
             p.drawEllipse(QPointF(12, 12), 8, 8);
             p.drawLine(QPointF(9, 9), QPointF(15, 15));
             p.drawLine(QPointF(15, 9), QPointF(9, 15));
         }},
        {"minimize",
         [](QPainter& p, const QColor&) {
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(12, 12), 8, 8);
             p.drawLine(QPointF(8.5, 12), QPointF(15.5, 12));
         }},
    };
}

QImage renderIcon(const Draw& draw, const QColor& colour, int scale)
{
    // A new image's memory is not cleared, so it is filled transparent before drawing.
    QImage image(int(Grid) * scale, int(Grid) * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // Every icon starts with a 1.75-point round-capped pen in the tone; draw functions change the
    // brush or pen themselves where they need to.
    p.setPen(QPen(colour, 1.75, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(p, colour);
    return image;
}

// The check box's mark and the pop-up button's arrow, white and light grey on transparent.
QImage smallMark(bool check, int scale)
{
    // The check mark is 14 x 14 points and the pop-up arrow 10 x 6, both doubled at scale 2.
    const QSize size = check ? QSize(14, 14) : QSize(10, 6);
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // The check gets a 2-point pen in the bright tone, the arrow a 1.5-point pen in the plain one.
    p.setPen(QPen(check ? Hover : Normal, check ? 2 : 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    if (check) {
        path.moveTo(3.5, 7.5);
        path.lineTo(6, 10);
        path.lineTo(10.5, 4);
    } else {
        path.moveTo(1.5, 1);
        path.lineTo(5, 4.5);
        path.lineTo(8.5, 1);
    }
    p.drawPath(path);
    return image;
}

// The crop rectangle's resize cursors: a white-edged black double arrow on 11 x 11 points, centred on
// the middle pixel, which is the hot spot. Angles are y-down degrees from the horizontal.
struct ResizeCursor {
    const char* name;
    double angle;
};
// The name becomes the file name. 0 makes the horizontal arrow, 90 the upright one, and 45 and -45
// the two diagonals.
constexpr ResizeCursor ResizeCursors[] = {{"1", 45}, {"2", 90}, {"3", 0}, {"5", -45}};

QImage resizeCursor(double angle, int scale)
{
    constexpr int Side = 11;
    QImage image(Side * scale, Side * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // Moving to 5.5, the middle pixel's centre, makes the rotation turn about the hot spot.
    p.translate(Side / 2.0, Side / 2.0);
    p.rotate(angle);
    // In points: the half-length to each tip, the x where the heads begin, the head's half-width
    // and the shaft's half-thickness.
    const double tip = 4.6, base = 1.9, head = 2.5, shaft = 0.6;
    QPainterPath arrow;
    arrow.moveTo(-tip, 0);
    arrow.lineTo(-base, -head);
    arrow.lineTo(-base, -shaft);
    arrow.lineTo(base, -shaft);
    arrow.lineTo(base, -head);
    arrow.lineTo(tip, 0);
    arrow.lineTo(base, head);
    arrow.lineTo(base, shaft);
    arrow.lineTo(-base, shaft);
    arrow.lineTo(-base, head);
    arrow.closeSubpath();
    // The edge first, then the arrow over its inner half, so it shows on dark and light pictures.
    p.strokePath(arrow, QPen(Qt::white, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The black fill covers the inner half of the 1.3-point white stroke, leaving about 0.65 point
    // of white rim.
    p.fillPath(arrow, Qt::black);
    return image;
}

// The focus editor's turn cursor "4": a white-edged black arrow bent three quarters round the middle
// pixel, its head pointing anticlockwise, on the resize cursors' 11 x 11 points.
QImage turnCursor(int scale)
{
    constexpr int Side = 11;
    QImage image(Side * scale, Side * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.translate(Side / 2.0, Side / 2.0);
    constexpr double R = 3.4;
    QPainterPath arc;
    arc.arcMoveTo(QRectF(-R, -R, 2 * R, 2 * R), -60);
    // Starting at -60 degrees, the arc sweeps 270 anticlockwise and ends at 210.
    arc.arcTo(QRectF(-R, -R, 2 * R, 2 * R), -60, 270);
    // The head at the arc's end (30 degrees above the left, y down), pointing along the turn.
    const double end = 210 * M_PI / 180;
    const QPointF tip(R * std::cos(end), -R * std::sin(end));
    const QPointF along(std::sin(end), std::cos(end));
    const QPointF across(std::cos(end), -std::sin(end));
    QPainterPath head;
    head.moveTo(tip + along * 2.2);
    head.lineTo(tip - along * 0.6 + across * 2.0);
    head.lineTo(tip - along * 0.6 - across * 2.0);
    head.closeSubpath();
    // White goes under both parts first, then a narrower black on top, as with the resize cursors.
    // Flat caps keep the arc from reaching past its ends.
    p.strokePath(arc, QPen(Qt::white, 2.6, Qt::SolidLine, Qt::FlatCap));
    p.strokePath(head, QPen(Qt::white, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(arc, QPen(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap));
    p.fillPath(head, Qt::black);
    return image;
}

bool saveResizeCursors(const QDir& out)
{
    // A failure to make the folder is recorded, but every file is still attempted.
    bool ok = out.mkpath(QStringLiteral("cursors"));
    for (const ResizeCursor& cursor : ResizeCursors) {
        const QString base = QStringLiteral("cursors/") + QLatin1String(cursor.name);
        // &= records each failure without stopping the loop, so one bad file does not keep the
        // rest from being written.
        ok &= save(resizeCursor(cursor.angle, 1), out.filePath(base + QStringLiteral(".png")));
        ok &= save(resizeCursor(cursor.angle, 2), out.filePath(base + QStringLiteral("@2x.png")));
    }
    // The turn cursor has no angle, so it is written apart from the list, as 4.
    ok &= save(turnCursor(1), out.filePath(QStringLiteral("cursors/4.png")));
    ok &= save(turnCursor(2), out.filePath(QStringLiteral("cursors/4@2x.png")));
    return ok;
}

// The selection outline's five handle icons on 28 x 28 points: a dark disk with a white rim and a
// white glyph, the delete handle red.
struct HandleIcon {
    const char* name;
    bool warning;
    std::function<void(QPainter&)> glyph;
};

std::vector<HandleIcon> handleIcons()
{
    // Draws two strokes from back plus and minus side to tip; unlike the file-level arrowHead, it
    // takes points rather than an angle.
    const auto arrowHead = [](QPainterPath& path, QPointF tip, QPointF back, QPointF side) {
        path.moveTo(back + side);
        path.lineTo(tip);
        path.lineTo(back - side);
    };
    return {
        {"movedelete", true,
         [](QPainter& p) {
             // A cross for deleting.
             p.drawLine(QPointF(9.5, 9.5), QPointF(18.5, 18.5));
             p.drawLine(QPointF(18.5, 9.5), QPointF(9.5, 18.5));
         }},
        {"horizonbtn", false,
         [](QPainter& p) {
             // A level line with an arch above it.
             p.drawLine(QPointF(7.5, 17), QPointF(20.5, 17));
             QPainterPath level;
             level.moveTo(9, 12.5);
             level.quadTo(14, 7.5, 19, 12.5);
             p.drawPath(level);
         }},
        {"moveedit", false,
         [](QPainter& p) {
             // A closed pencil outline, with its point at the lower left.
             QPainterPath pencil;
             pencil.moveTo(9, 19);
             pencil.lineTo(9.8, 15.6);
             pencil.lineTo(17.4, 8);
             pencil.lineTo(20, 10.6);
             pencil.lineTo(12.4, 18.2);
             pencil.closeSubpath();
             p.drawPath(pencil);
         }},
        {"movedownup", false,
         [arrowHead](QPainter& p) {
             QPainterPath path;
             path.moveTo(14, 7.5);
             path.lineTo(14, 20.5);
             // Both ends of the upright shaft get a head.
             arrowHead(path, {14, 7.5}, {14, 11}, {3.2, 0});
             arrowHead(path, {14, 20.5}, {14, 17}, {3.2, 0});
             p.drawPath(path);
         }},
        {"moveandrotation", false,
         [arrowHead](QPainter& p) {
             QPainterPath path;
             path.arcMoveTo(QRectF(8, 8, 12, 12), 200);
             // Starting at 200 degrees, a -250 sweep runs clockwise and ends at -50.
             path.arcTo(QRectF(8, 8, 12, 12), 200, -250);
             // The head follows the arc's clockwise turn at its end.
             const double end = -50 * M_PI / 180;
             const QPointF at(14 + 6 * std::cos(end), 14 - 6 * std::sin(end));
             // For a point (14 + 6 cos t, 14 - 6 sin t), decreasing t moves along (sin t, cos t),
             // so this is the direction of the clockwise turn at the arc's end.
             const QPointF along(std::sin(end), std::cos(end));
             const QPointF across(-along.y(), along.x());
             // The tip sits 2 points past the end and the back 1.5 behind it, with the head
             // spanning 3 to either side.
             arrowHead(path, at + along * 2.0, at - along * 1.5, across * 3.0);
             p.drawPath(path);
         }},
    };
}

QImage handleIcon(const HandleIcon& icon, int scale)
{
    constexpr int Side = 28;
    QImage image(Side * scale, Side * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(QPen(Qt::white, 1.5));
    // Only movedelete sets warning, so it alone gets the red disk; the others are blue, all with a
    // 1.5-point white rim.
    p.setBrush(icon.warning ? QColor(0xc4, 0x32, 0x2b) : QColor(0x24, 0x4f, 0x86));
    p.drawEllipse(QRectF(2.5, 2.5, 23, 23));
    p.setBrush(Qt::NoBrush);
    // The glyph pen is 2 points with no brush, so glyph paths are outlined, not filled.
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    icon.glyph(p);
    return image;
}

bool saveHandleIcons(const QDir& out)
{
    bool ok = true;
    // Files go under icons/, which main makes before calling; this function does not make the
    // folder.
    for (const HandleIcon& icon : handleIcons()) {
        const QString base = QStringLiteral("icons/") + QLatin1String(icon.name);
        ok &= save(handleIcon(icon, 1), out.filePath(base + QStringLiteral(".png")));
        ok &= save(handleIcon(icon, 2), out.filePath(base + QStringLiteral("@2x.png")));
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Made first because most files go under icons/; a failure here stops before anything is
    // written.
    if (!out.mkpath(QStringLiteral("icons"))) {
        std::fprintf(stderr, "cannot make %s/icons\n", argv[1]);
        return 1;
    }
    // Each save runs whatever happened before it; ok turns false on any failure, and the exit code
    // is then 1.
    bool ok = save(windowBackground(), out.filePath(QStringLiteral("mainbgpro.png")));
    ok &= save(panelBackground(), out.filePath(QStringLiteral("2jiview.png")));
    // The two faces are saved as JPEG at quality 95; the unlit face is also written losslessly as
    // shuffle.png.
    ok &= save(hoverFace(40, false), out.filePath(QStringLiteral("bg1.jpg")), 95);
    ok &= save(hoverFace(40, true), out.filePath(QStringLiteral("bg2.jpg")), 95);
    ok &= save(hoverFace(40, false), out.filePath(QStringLiteral("shuffle.png")));

    const struct {
        const char* suffix;
        QColor colour;
    } tones[] = {{"", Normal}, {"_hover", Hover}, {"_disabled", Disabled}};
    for (const Icon& icon : icons()) {
        for (const auto& tone : tones) {
            // For example, icons/save_hover with ".png" and "@2x.png"; each icon gives six files
            // over three tones and two scales.
            const QString base = QStringLiteral("icons/%1%2").arg(QLatin1String(icon.name), QLatin1String(tone.suffix));
            ok &= save(renderIcon(icon.draw, tone.colour, 1), out.filePath(base + QStringLiteral(".png")));
            ok &= save(renderIcon(icon.draw, tone.colour, 2), out.filePath(base + QStringLiteral("@2x.png")));
        }
    }
    for (const bool check : {true, false}) {
        // The check mark and the pop-up arrow, each at 1x and 2x.
        const QString base = check ? QStringLiteral("icons/check") : QStringLiteral("icons/popup_arrow");
        ok &= save(smallMark(check, 1), out.filePath(base + QStringLiteral(".png")));
        ok &= save(smallMark(check, 2), out.filePath(base + QStringLiteral("@2x.png")));
    }
    ok &= saveResizeCursors(out);
    ok &= saveHandleIcons(out);
    return ok ? 0 : 1;
}
