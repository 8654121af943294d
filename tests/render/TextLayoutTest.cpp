#include "render/TextLayout.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <cmath>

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
