/*
 * Checks that the banded screen cache for text art ends up matching a full render from
 * renderTextArt, and that renderTextArtRegion matches the same region cut from a whole render.
 * Each test builds a snapshot and its glyph outlines with laidOut, feeds them to
 * TextArtScreenCache::update with a version number, a scale and a time budget, then compares
 * pixels with largestDifference. A comparison passes within kSeams, because the cache draws the
 * picture in bands whose blurred edges can round differently. One test uses a one-millisecond
 * budget to force the redraw into several calls.
 */
#include "render/TextArtScreenCache.h"

#include "modal/TextureCache.h"
#include "render/TextArtRenderer.h"
#include "render/TextLayout.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFont>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// Glow with a tint ring and a drop shadow: the passes that reach furthest from their glyphs.
TextArtStyle glowing()
{
    // Turns on glow, tint, shadow and stroke together, with a glow blur of 14.
    TextArtStyle s;
    s.isShadowOrGlow_t = true;
    s.isGlow_t = true;
    s.isTint_t = true;
    s.glowBlur_t = 14;
    s.isShadow_t = true;
    s.isStroke_t = true;
    return s;
}

TextArtStyle gradient()
{
    TextArtStyle s = glowing();
    s.colorMode_t = 2;
    s.linerGradientAngle_t = 30;
    return s;
}

// A sharp shadow carried far below and to the right of its glyphs.
TextArtStyle farShadow()
{
    TextArtStyle s;
    s.xOffset_t = 60;
    s.yOffset_t = -45;
    s.blur_t = 3;
    return s;
}

// Pairs a snapshot with the per-glyph outlines, which update takes as a separate argument.
struct Laid {
    TextArtSnapshot snapshot;
    std::vector<QPainterPath> glyphs;
};

Laid laidOut(const QString& text, const TextArtStyle& style, double width = 500)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(30);
    // The layout is expected to succeed here: the font is given a point size, so value() is only
    // reached with a result.
    const TextLayoutResult r = layoutText(text, font, 0, width).value();
    Laid l;
    l.snapshot.style = style;
    l.snapshot.letters = r.letters;
    // The object's box starts at the origin and is the laid-out text's natural size plus 25 points
    // in each direction.
    l.snapshot.boundRect = platform::Rect(0, 0, r.bound.size.width + 25, r.bound.size.height + 25);
    l.glyphs = r.glyphs;
    return l;
}

// The largest difference of any channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    // 256 is above any one-channel difference, which is at most 255, so pictures of different
    // sizes always fail a kSeams bound.
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {0, 8, 16, 24})
                worst = std::max(worst, std::abs(int((p[x] >> shift) & 0xff) - int((q[x] >> shift) & 0xff)));
    }
    return worst;
}

// Bands drawn apart round their blurred edges a little differently from one whole picture.
constexpr int kSeams = 3;

// Long enough to wrap into several lines at the default width of 500, so edits move glyphs across
// more than one line.
const QString kText = QStringLiteral("the quick brown fox jumps over a lazy dog while seven wizards quietly hex "
                                     "the quick brown fox jumps over a lazy dog");

} // namespace

TEST(TextArtScreenCache, EveryEditLeavesTheArtAFreshRenderWouldDraw)
{
    TextureCache fills;
    // Each edit builds a new layout from the current style, changing text, line count or width.
    const struct {
        const char* what;
        std::function<Laid(const TextArtStyle&)> next;
    } edits[] = {
        {"typed at the end", [](const TextArtStyle& s) { return laidOut(kText + "s", s); }},
        {"taken back", [](const TextArtStyle& s) { return laidOut(kText, s); }},
        {"typed in the middle", [](const TextArtStyle& s) { return laidOut("X" + kText, s); }},
        {"a new line", [](const TextArtStyle& s) { return laidOut(kText + "\nnew", s); }},
        {"a wider line", [](const TextArtStyle& s) { return laidOut(kText + "\nnew", s, 700); }},
        {"shorter", [](const TextArtStyle& s) { return laidOut("fox", s); }},
    };
    // The gradient fill follows the text's box, so a wider or taller text draws it all again.
    for (const TextArtStyle& style : {glowing(), gradient(), farShadow()}) {
        // A fresh cache for each style, so no style starts from another's bands.
        TextArtScreenCache cache;
        quint64 version = 1;
        Laid now = laidOut(kText, style);
        // With a budget of 0 each update is expected to finish in one call and so to return false.
        EXPECT_FALSE(cache.update(now.snapshot, now.glyphs, version, 1, fills, 0));
        EXPECT_LE(largestDifference(cache.image(), renderTextArt(now.snapshot, 1, 1, fills)), kSeams);
        for (const auto& edit : edits) {
            now = edit.next(style);
            // The version goes up with each edit, so the cache sees the new snapshot as changed
            // content.
            EXPECT_FALSE(cache.update(now.snapshot, now.glyphs, ++version, 1, fills, 0));
            EXPECT_LE(largestDifference(cache.image(), renderTextArt(now.snapshot, 1, 1, fills)), kSeams) << edit.what;
        }
        // A new style redraws everything.
        now.snapshot.style.glowColor_t = TextArtColor::rgb(1, 0, 1);
        // The version is left as it was: the cache has to notice the changed glow colour through
        // the style alone.
        cache.update(now.snapshot, now.glyphs, version, 1, fills, 0);
        EXPECT_LE(largestDifference(cache.image(), renderTextArt(now.snapshot, 1, 1, fills)), kSeams);
    }
}

TEST(TextArtScreenCache, ALargeRedrawGoesInPiecesWithinItsBudget)
{
    TextureCache fills;
    QString text;
    for (int i = 0; i < 5; ++i)
        text += kText + ' ';
    // Five copies of the text make a redraw too large to finish in one band.
    const Laid l = laidOut(text, glowing());
    TextArtScreenCache cache;
    // A budget of one millisecond stops after the first band.
    EXPECT_TRUE(cache.update(l.snapshot, l.glyphs, 1, 1, fills, 1));
    const QImage expected = renderTextArt(l.snapshot, 1, 1, fills);
    // After the first call the picture still differs from a full render by more than the seam
    // allowance, so the cache has drawn only part of it.
    EXPECT_GT(largestDifference(cache.image(), expected), kSeams);
    int calls = 1;
    // Each call continues the same redraw, and the 1000-call bound stops the test if update never
    // reports that it is done.
    while (cache.update(l.snapshot, l.glyphs, 1, 1, fills, 1))
        ASSERT_LT(++calls, 1000);
    // More than two calls means the redraw was split into at least three pieces.
    EXPECT_GT(calls, 2);
    EXPECT_LE(largestDifference(cache.image(), expected), kSeams);
}

TEST(TextArtScreenCache, NothingToDrawGivesNoPicture)
{
    TextureCache fills;
    TextArtScreenCache cache;
    Laid l = laidOut(kText, glowing());
    cache.update(l.snapshot, l.glyphs, 1, 1, fills, 0);
    ASSERT_FALSE(cache.image().isNull());
    l.snapshot.letters = QPainterPath();
    // Without any letters or glyphs, update reports no remaining work and drops the earlier
    // picture.
    EXPECT_FALSE(cache.update(l.snapshot, {}, 2, 1, fills, 0));
    EXPECT_TRUE(cache.image().isNull());
}

TEST(TextArtRenderer, ARegionIsThatPartOfTheWholePicture)
{
    TextureCache fills;
    QTemporaryDir dir;
    // Every pixel has its own colour, so a tile placed at the wrong offset in a region shows up as
    // a difference: x * 6 reaches 234 and y * 8 reaches 232, both within 0 to 255.
    QImage texture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            texture.setPixel(x, y, qRgb(x * 6, y * 8, 90));
    const QString path = dir.filePath("tile.png");
    ASSERT_TRUE(texture.save(path));
    TextArtStyle tiled = glowing();
    tiled.disPlayMode_t = 1;
    tiled.imagePath_t = path;
    tiled.isPattern_t = true;
    for (const TextArtStyle& style : {glowing(), gradient(), tiled}) {
        const Laid l = laidOut(kText, style);
        const QImage whole = renderTextArt(l.snapshot, 1.5, 1.5, fills);
        ASSERT_FALSE(whole.isNull());
        // The whole picture, the top-left corner, a region in the interior, and the 90 x 60
        // bottom-right corner.
        for (const QRect& region : {whole.rect(), QRect(0, 0, 64, 40), QRect(37, 51, 200, 77),
                                    QRect(whole.width() - 90, whole.height() - 60, 90, 60)}) {
            const QImage part = renderTextArtRegion(l.snapshot, 1.5, 1.5, region, fills);
            EXPECT_LE(largestDifference(part, whole.copy(region)), kSeams)
                << region.x() << "," << region.y() << " " << region.width() << "x" << region.height();
        }
        // A region that starts one pixel left of the picture, or reaches one pixel past its width,
        // gives a null image.
        EXPECT_TRUE(renderTextArtRegion(l.snapshot, 1.5, 1.5, QRect(-1, 0, 10, 10), fills).isNull());
        EXPECT_TRUE(renderTextArtRegion(l.snapshot, 1.5, 1.5, QRect(0, 0, whole.width() + 1, 10), fills).isNull());
    }
}
