#include "render/TextArtRenderer.h"
#include "modal/TextureCache.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>
#include <sys/stat.h>

namespace {

// A style with every pass off; each test turns on what it looks at.
TextArtStyle bare()
{
    TextArtStyle s;
    s.isShadowOrGlow_t = false;
    s.isStroke_t = false;
    s.isFill_t = false;
    return s;
}

// Synthetic outlines: one rectangle of w x h natural points at the natural origin, in a bound that
// holds it at scales (xs, ys) with the margins.
TextArtSnapshot box(const TextArtStyle& style, double w = 100, double h = 40, float xs = 1, float ys = 1)
{
    TextArtSnapshot s;
    s.style = style;
    s.letters.addRect(0, 0, w, h);
    s.letters.setFillRule(Qt::WindingFill);
    s.boundRect = platform::Rect(0, 0, w * xs + 25, h * ys + 25);
    s.xScale = xs;
    s.yScale = ys;
    return s;
}

// A pixel at (x, y) counted y up from the bottom row.
QColor at(const QImage& image, int x, int yUp)
{
    return QColor::fromRgba(image.pixel(x, image.height() - 1 - yUp));
}

// The alpha-weighted centre of the picture, y up.
QPointF centroid(const QImage& image)
{
    double sum = 0, sx = 0, sy = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double a = qAlpha(image.pixel(x, y));
            sum += a;
            sx += a * (x + 0.5);
            sy += a * (image.height() - y - 0.5);
        }
    }
    return sum > 0 ? QPointF(sx / sum, sy / sum) : QPointF(-1, -1);
}

bool near(const QColor& c, const QColor& expected, int tolerance = 8)
{
    return std::abs(c.red() - expected.red()) <= tolerance && std::abs(c.green() - expected.green()) <= tolerance &&
           std::abs(c.blue() - expected.blue()) <= tolerance && std::abs(c.alpha() - expected.alpha()) <= tolerance;
}

TextArtStyle filledWith(const TextArtColor& c)
{
    TextArtStyle s = bare();
    s.isFill_t = true;
    s.noGradientColor_t = c;
    return s;
}

} // namespace

TEST(TextArtRenderer, RendersNothingForEmptyOrBrokenInput)
{
    TextArtSnapshot empty = box(filledWith(TextArtColor::rgb(1, 0, 0)));
    empty.letters = QPainterPath();
    EXPECT_TRUE(renderTextArt(empty, 1, 1).isNull());
    const TextArtSnapshot good = box(filledWith(TextArtColor::rgb(1, 0, 0)));
    for (float s : {0.0f, -1.0f, NAN, INFINITY, 1e-4f})
        EXPECT_TRUE(renderTextArt(good, s, 1).isNull()) << s;
    for (double size : {0.0, -10.0, double(NAN), double(INFINITY), 1e12}) {
        TextArtSnapshot odd = good;
        odd.boundRect.size.width = size;
        EXPECT_TRUE(renderTextArt(odd, 1, 1).isNull()) << size;
    }
    TextArtSnapshot noScale = good;
    noScale.xScale = NAN;
    EXPECT_TRUE(renderTextArt(noScale, 1, 1).isNull());
}

TEST(TextArtRenderer, ScaleGrowsTheBitmapMarginsAndShadow)
{
    TextArtStyle style = bare();
    style.isShadowOrGlow_t = true; // the default shadow: (2, -1), blur 6, black
    for (float s : {1.0f, 2.0f}) {
        const QImage image = renderTextArt(box(style), s, s);
        ASSERT_EQ(image.size(), QSize(int(125 * s), int(65 * s))) << s;
        // The text box lies 15 s from the left and 20 s from the bottom; its shadow (2 s, -1 s) from it.
        const QPointF c = centroid(image);
        EXPECT_NEAR(c.x(), (15 + 50 + 2) * s, 0.35 * s) << s;
        EXPECT_NEAR(c.y(), (20 + 20 - 1) * s, 0.35 * s) << s;
    }
}

TEST(TextArtRenderer, WithTheFillOnOnlyTheStrokesOuterHalfShows)
{
    TextArtStyle style = filledWith(TextArtColor::rgb(0, 0, 0));
    style.isStroke_t = true;
    style.strokeWidth_t = 10;
    style.strokeColor_t = TextArtColor::rgb(1, 0, 0);
    const QImage image = renderTextArt(box(style), 1, 1);
    EXPECT_TRUE(near(at(image, 15 - 3, 40), Qt::red)) << "outside the left edge";
    EXPECT_TRUE(near(at(image, 15 + 3, 40), Qt::black)) << "inside the left edge";
    EXPECT_EQ(at(image, 15 - 7, 40).alpha(), 0);
    // Mitred corners: the stroke's square corner is filled to the outer corner.
    EXPECT_TRUE(near(at(image, 15 - 4, 20 - 4), Qt::red));
}

TEST(TextArtRenderer, LinearGradientsRunAsAngleAndStopsSay)
{
    struct Case {
        float angle;
        float rep;
        bool three;
        QPoint probe; // natural coordinates inside the 100 x 40 box
        QColor expected;
    };
    const QColor red(Qt::red), green(Qt::green), blue(Qt::blue);
    const Case cases[] = {
        {0, 0.5f, false, {1, 20}, red},    {0, 0.5f, false, {99, 20}, blue},   {180, 0.5f, false, {1, 20}, blue},
        {180, 0.5f, false, {99, 20}, red}, {90, 0.5f, false, {50, 0}, red},    {90, 0.5f, false, {50, 35}, blue},
        {-10, 0.5f, false, {1, 15}, red},  {-10, 0.5f, false, {99, 15}, blue}, {0, 0.25f, false, {60, 20}, blue},
        {0, 0.25f, false, {1, 20}, red},   {90, 1.0f, true, {50, 38}, blue},   {90, 1.0f, true, {50, 34}, green},
        {0, 0.0f, true, {2, 20}, green},   {0, 0.0f, true, {99, 20}, blue},
    };
    for (const Case& c : cases) {
        TextArtStyle style = bare();
        style.isFill_t = true;
        style.colorMode_t = 2;
        style.linerGradientAngle_t = c.angle;
        style.gradientColor3Rep_t = c.rep;
        style.isHaveColor3_t = c.three;
        style.gradientColor1_t = TextArtColor::rgb(1, 0, 0);
        style.gradientColor2_t = TextArtColor::rgb(0, 0, 1);
        style.gradientColor3_t = TextArtColor::rgb(0, 1, 0);
        const QImage image = renderTextArt(box(style), 1, 1);
        const QColor got = at(image, 15 + c.probe.x(), 20 + c.probe.y());
        EXPECT_TRUE(near(got, c.expected, 40)) << "angle " << c.angle << " rep " << c.rep << " at " << c.probe.x()
                                               << "," << c.probe.y() << ": " << got.name().toStdString();
    }
}

TEST(TextArtRenderer, RadialGradientsOutsideTheEndCircle)
{
    // A tall box: its top lies beyond the end circle (radius 0.7 x the width) about its centre.
    for (bool three : {false, true}) {
        TextArtStyle style = bare();
        style.isFill_t = true;
        style.colorMode_t = 2;
        style.isLiner_t = false;
        style.isHaveColor3_t = three;
        style.gradientColor2_t = TextArtColor::rgb(0, 0, 1);
        const QImage image = renderTextArt(box(style, 40, 200), 1, 1);
        const QColor top = at(image, 15 + 20, 20 + 195);
        const QColor middle = at(image, 15 + 20, 20 + 100);
        EXPECT_GT(middle.alpha(), 250) << three;
        if (three)
            EXPECT_TRUE(near(top, Qt::blue)) << top.name().toStdString();
        else
            EXPECT_EQ(top.alpha(), 0);
    }
}

TEST(TextArtRenderer, TilesLieInThePixelGridFromTheBottomLeft)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tile.png");
    // Quadrants: top-left red, top-right blue, bottom-left green, bottom-right yellow.
    QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, y < 4 ? (x < 4 ? 0xffff0000 : 0xff0000ff) : (x < 4 ? 0xff00ff00 : 0xffffff00));
    ASSERT_TRUE(tile.save(path));
    for (float xs : {1.0f, 2.0f}) {
        TextArtStyle style = bare();
        style.isFill_t = true;
        style.disPlayMode_t = 1;
        style.imagePath_t = path;
        style.isPattern_t = true; // 50 % of a natural width of 200: 100 px tiles at sx 1
        TextureCache cache;
        const QImage image = renderTextArt(box(style, 200, 180, xs, 1), 1, 1, cache);
        // Tiles of 100 x 100 px from the bitmap's lower-left corner, whatever xs.
        EXPECT_TRUE(near(at(image, 25, 25), Qt::green, 30)) << xs;
        EXPECT_TRUE(near(at(image, 75, 25), Qt::yellow, 30)) << xs;
        EXPECT_TRUE(near(at(image, 25, 75), Qt::red, 30)) << xs;
        EXPECT_TRUE(near(at(image, 125, 125), Qt::green, 30)) << xs;
        EXPECT_TRUE(near(at(image, 175, 175), Qt::blue, 30)) << xs;
    }
}

TEST(TextArtRenderer, UnreadableFillPicturesLeaveTheGlyphsEmpty)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString text = dir.filePath("notes.png");
    testsupport::writeFile(text, "not a picture");
    for (const QString& path : {dir.filePath("missing.png"), fifo, dir.path(), text, QString()}) {
        for (bool tiled : {false, true}) {
            TextArtStyle style = bare();
            style.isFill_t = true;
            style.isStroke_t = true;
            style.disPlayMode_t = 1;
            style.imagePath_t = path;
            style.isPattern_t = tiled;
            QElapsedTimer timer;
            timer.start();
            const QImage image = renderTextArt(box(style), 1, 1);
            EXPECT_LT(timer.elapsed(), 5000);
            EXPECT_EQ(at(image, 15 + 50, 20 + 20).alpha(), 0) << path.toStdString();
            EXPECT_TRUE(near(at(image, 15, 40), Qt::white, 60)) << "stroke still drawn " << path.toStdString();
        }
    }
}

TEST(TextArtRenderer, TheTintRingReachesBeyondTheGlow)
{
    // Glow width 1, no stroke: a tint ring 4 wide blurred by 30, under a glow line 0.5 wide blurred by 20.
    auto glowing = [](bool tint) {
        TextArtStyle style = bare();
        style.isShadowOrGlow_t = true;
        style.isShadow_t = false;
        style.isGlow_t = true;
        style.isTint_t = tint;
        return renderTextArt(box(style, 100, 40), 1, 1);
    };
    const QImage plain = glowing(false);
    const QImage tinted = glowing(true);
    ASSERT_EQ(tinted.size(), plain.size());
    // Right of the box, inside the bitmap's margin: the tint colour, where the plain glow is green.
    const QColor far = at(tinted, 15 + 100 + 9, 40);
    EXPECT_GT(far.alpha(), 0);
    EXPECT_GT(far.blue(), 3 * far.green());
    const QColor glow = at(plain, 15 + 100 + 9, 40);
    EXPECT_GT(glow.green(), 3 * glow.blue());
    // The glow line still shows over the ring along the outline.
    EXPECT_GT(at(tinted, 15 + 100, 40).green(), 0);
}
