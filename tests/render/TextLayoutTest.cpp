#include "render/TextLayout.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

QFont dejaVu(double points)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    return f;
}

TextLayoutResult laidOut(const QString& text, int align = 0, double points = 36)
{
    const auto r = layoutText(text, dejaVu(points), align);
    EXPECT_TRUE(r.has_value());
    return r.value_or(TextLayoutResult{});
}

// The outlines of line k (0 at the top), told apart by their baselines.
QRectF lineBox(const TextLayoutResult& r, int k)
{
    const double baseline = r.lineHeight * 0.25 + (r.numberofLines - 1 - k) * r.lineHeight;
    QRectF box;
    for (const QPolygonF& p : r.letters.toSubpathPolygons()) {
        const QRectF b = p.boundingRect();
        if (b.bottom() > baseline - 0.3 * r.lineHeight && b.top() < baseline + 0.7 * r.lineHeight)
            box = box.isNull() ? b : box.united(b);
    }
    return box;
}

// The boxes of a path's contours, moved so that the path's own box starts at (0, 0), left to right:
// two paths with the same list hold the same glyphs in the same visual order.
std::vector<QRectF> contourBoxes(const QPainterPath& path)
{
    const QPointF corner = path.boundingRect().topLeft();
    std::vector<QRectF> boxes;
    for (const QPolygonF& p : path.toSubpathPolygons())
        boxes.push_back(p.boundingRect().translated(-corner));
    std::sort(boxes.begin(), boxes.end(), [](const QRectF& a, const QRectF& b) {
        return std::tuple(std::round(a.left() * 100), a.top()) < std::tuple(std::round(b.left() * 100), b.top());
    });
    return boxes;
}

bool sameGlyphs(const QPainterPath& a, const QPainterPath& b)
{
    const std::vector<QRectF> x = contourBoxes(a);
    const std::vector<QRectF> y = contourBoxes(b);
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i) {
        const QRectF& p = x[i];
        const QRectF& q = y[i];
        if (std::abs(p.left() - q.left()) > 0.05 || std::abs(p.top() - q.top()) > 0.05 ||
            std::abs(p.width() - q.width()) > 0.05 || std::abs(p.height() - q.height()) > 0.05)
            return false;
    }
    return true;
}

} // namespace

TEST(TextLayout, DejaVuSansIsTheFontUnderTest)
{
    ASSERT_EQ(QFontInfo(dejaVu(36)).family(), "DejaVu Sans");
}

TEST(TextLayout, CountsLines)
{
    const std::pair<const char*, int> cases[] = {{"a", 1},      {"a\nb\nc", 3}, {"abc\n", 1},   {"a\n\nb", 3},
                                                 {"a\r\nb", 2}, {"a\rb", 2},    {"a\u2029b", 2}};
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(laidOut(QString::fromUtf8(text)).numberofLines, lines) << text;
}

TEST(TextLayout, NaturalSizeFollowsTheLineMetrics)
{
    const TextLayoutResult one = laidOut("HH");
    const TextLayoutResult three = laidOut("HH\nHH\nHH");
    // DejaVu Sans 36: ascent + descent + leading is about 41.9 points.
    EXPECT_NEAR(one.lineHeight, 42.9, 0.1);
    EXPECT_NEAR(one.bound.size.height, one.lineHeight * 1.25 + one.firstBaseline / 8, 1e-3);
    EXPECT_NEAR(three.bound.size.height, 3 * three.lineHeight + three.lineHeight / 4 + three.firstBaseline / 8, 1e-3);
    EXPECT_DOUBLE_EQ(three.bound.size.width, one.bound.size.width);
    EXPECT_EQ(one.bound.origin, platform::Point(0, 0));
    // Baselines: the bottom line lh/4 above 0, the top one 2 lh above that.
    EXPECT_NEAR(lineBox(three, 2).top(), three.lineHeight / 4, 0.05);
    EXPECT_NEAR(lineBox(three, 0).top(), 2 * three.lineHeight + three.lineHeight / 4, 0.05);
    // y up: the top of an H lies above its baseline.
    EXPECT_GT(lineBox(one, 0).bottom(), lineBox(one, 0).top() + 20);
}

TEST(TextLayout, AlignsEachLineInTheWidestOne)
{
    const double wide = laidOut("HHH").bound.size.width;
    const double narrow = laidOut("H").bound.size.width;
    const double difference = wide - narrow;
    const double shifts[] = {0, difference / 2, difference};
    for (int align = 0; align < 3; ++align) {
        const TextLayoutResult r = laidOut("HHH\nH", align);
        // The widest line always starts at the same place.
        EXPECT_NEAR(lineBox(r, 0).left(), lineBox(laidOut("HHH", 0), 0).left(), 1e-3) << align;
        EXPECT_NEAR(lineBox(r, 1).left() - lineBox(r, 0).left(), shifts[align], 1e-3) << align;
    }
}

TEST(TextLayout, FractionalPointSizesScaleTheOutlines)
{
    const TextLayoutResult a = laidOut("HHH", 0, 36);
    const TextLayoutResult b = laidOut("HHH", 0, 36.5);
    const double ratio = 36.5 / 36;
    EXPECT_NEAR((b.bound.size.width - 12) / (a.bound.size.width - 12), ratio, 1e-3);
    EXPECT_NEAR(lineBox(b, 0).height() / lineBox(a, 0).height(), ratio, 2e-3);
}

TEST(TextLayout, AFontWithoutAPointSizeGivesNothing)
{
    QFont f = dejaVu(36);
    f.setPixelSize(20); // its point size reads -1
    EXPECT_FALSE(layoutText("a", f, 0).has_value());
}

TEST(TextLayout, EachLineKeepsItsOwnDirectionAndStaysInsideTheText)
{
    const QString arabic = QStringLiteral("مرحبا بالعالم");
    const QString hebrew = QStringLiteral("שלום עולם");
    const QString mixed = QStringLiteral("Hello שלום world");
    const QString mixedRtl = QStringLiteral("שלום world");
    const QString latin = QStringLiteral("Hello world");
    // Each text's lines, every one of which must look as it does when laid out alone.
    const std::vector<QStringList> cases = {
        {arabic},
        {hebrew},
        {arabic, mixed},
        {latin, hebrew, arabic},
        {mixedRtl, latin},
        {hebrew, mixed, arabic},
        {arabic + QStringLiteral(" 2026"), latin},
    };
    for (const QStringList& lines : cases) {
        for (int align = 0; align < 3; ++align) {
            const QString text = lines.join(QLatin1Char('\n'));
            const TextLayoutResult r = laidOut(text, align);
            ASSERT_EQ(r.numberofLines, lines.size()) << text.toStdString();
            ASSERT_EQ(r.lineLetters.size(), size_t(lines.size()));
            for (int k = 0; k < lines.size(); ++k) {
                const std::string context =
                    QStringLiteral("%1 line %2 align %3").arg(text).arg(k).arg(align).toStdString();
                const QPainterPath& line = r.lineLetters[size_t(k)];
                // Every glyph inside the object's natural box.
                const QRectF box = line.boundingRect();
                EXPECT_GE(box.left(), 0) << context;
                EXPECT_LE(box.right(), r.bound.size.width) << context;
                // In visual order: the glyphs of the line laid out on its own, in the same places.
                EXPECT_TRUE(sameGlyphs(line, laidOut(lines[k], align).letters)) << context;
            }
            // Left aligned, every line's first glyph sits near the left edge, whatever its direction.
            if (align == 0) {
                for (const QPainterPath& line : r.lineLetters)
                    EXPECT_LT(line.boundingRect().left(), 6) << text.toStdString();
            }
        }
    }
}

TEST(TextLayout, BreaksLongLinesWithinTheWidthAsked)
{
    QString text;
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("words and more ");
    const std::pair<double, int> cases[] = {{kTextLayoutWidth, 1}, {600, 0}, {200, 0}, {10, 0}};
    for (const auto& [width, lines] : cases) {
        const TextLayoutResult r = layoutText(text, dejaVu(36), 1, width).value();
        if (lines)
            EXPECT_EQ(r.numberofLines, lines);
        else
            EXPECT_GT(r.numberofLines, 1) << width;
        // Never wider than asked, unless one glyph alone is: a line holds at least an em.
        EXPECT_LE(r.bound.size.width, std::max(width, 36.0 + 12) + 1e-6) << width;
        EXPECT_LE(r.letters.boundingRect().right(), r.bound.size.width) << width;
    }
    // A line break still ends a line inside a narrow box.
    EXPECT_EQ(layoutText(QStringLiteral("a\nb"), dejaVu(36), 0, 200)->numberofLines, 2);
}
