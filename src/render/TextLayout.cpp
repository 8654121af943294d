#include "render/TextLayout.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The text's paragraphs: every kind of line break ends one.
QStringList paragraphs(QString text)
{
    const QChar separator(0x2028);
    text.replace(QStringLiteral("\r\n"), QString(separator));
    text.replace(QChar('\r'), separator);
    text.replace(QChar('\n'), separator);
    text.replace(QChar(0x2029), separator);
    return text.split(separator);
}

// A device of 72 dots per inch, so that a point is one unit.
const QImage& pointDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return device;
}

// Lines are padded by 5 points on each side, as the platform's text containers pad them.
constexpr double kLinePadding = 10;

float alignOffset(int align, float maxW, double w)
{
    if (align == 0)
        return 2.0f;
    if (align == 1)
        return float((maxW - w) / 2 + 2);
    return float(maxW - w + 2);
}

int elementCount(std::vector<QPainterPath>::const_iterator from, std::vector<QPainterPath>::const_iterator to)
{
    int count = 0;
    for (; from != to; ++from)
        count += from->elementCount();
    return count;
}

} // namespace

std::optional<TextLayoutResult> layoutText(const QString& text, const QFont& font, int align, double maxWidth)
{
    const double pointSize = font.pointSizeF();
    if (!(pointSize > 0) || !std::isfinite(pointSize))
        return std::nullopt;

    QFont f(font, &pointDevice());
    f.setHintingPreference(QFont::PreferNoHinting);
    // Qt sets glyphs at a whole pixel size: bring its units back to the asked point size.
    const double pixelSize = QRawFont::fromFont(f).pixelSize();
    const double s = pixelSize > 0 ? pointSize / pixelSize : 1.0;

    // The natural width is the widest line + its padding + 2; a line is never narrower than an em.
    const double lineWidth = maxWidth >= kTextLayoutWidth || !std::isfinite(maxWidth)
                                 ? kTextLayoutWidth
                                 : std::max(pointSize, maxWidth - kLinePadding - 2);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    // One layout per paragraph, so that each finds its own direction.
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    std::vector<QTextLine> lines;
    for (const QString& paragraph : paragraphs(text)) {
        auto& layout = *layouts.emplace_back(std::make_unique<QTextLayout>(paragraph, f, &pointDevice()));
        layout.setTextOption(option);
        layout.beginLayout();
        double y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth / s);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i)
            lines.push_back(layout.lineAt(i));
    }
    // A trailing line break opens a paragraph of no text: it is not a line of the text.
    if (lines.size() > 1 && lines.back().textLength() == 0)
        lines.pop_back();

    TextLayoutResult r;
    r.numberofLines = int(lines.size());
    std::vector<double> widths;
    float maxW = 0;
    for (const QTextLine& line : lines) {
        widths.push_back(line.naturalTextWidth() * s + kLinePadding);
        maxW = std::max(maxW, float(widths.back()));
    }
    double usedWidth = 0;
    for (double w : widths)
        usedWidth = std::max(usedWidth, w);
    const QTextLine& first = lines.front();
    const double lh = (first.ascent() + first.descent() + first.leading()) * s + 1;
    const double glyph0Y = first.ascent() * s;
    double height = r.numberofLines * lh;
    height += float(glyph0Y * 0.25) * 0.5;
    height += lh * 0.25;
    r.bound = platform::Rect(0, 0, usedWidth + 2, height);
    r.lineHeight = lh;
    r.firstBaseline = glyph0Y;

    r.letters.setFillRule(Qt::WindingFill);
    QHash<QString, QHash<quint32, QPainterPath>> outlinesByFont;
    for (int k = 0; k < r.numberofLines; ++k) {
        const QList<QGlyphRun> runs = lines[size_t(k)].glyphRuns();
        const float t = float(lh * 0.25 + (r.numberofLines - 1 - k) * lh);
        const float offset = alignOffset(align, maxW, widths[size_t(k)]);
        // The line starts at its leftmost glyph, whichever its direction puts there.
        double x0 = std::numeric_limits<double>::infinity();
        for (const QGlyphRun& run : runs)
            for (const QPointF& p : run.positions())
                x0 = std::min(x0, p.x());
        const size_t firstGlyph = r.glyphs.size();
        for (const QGlyphRun& run : runs) {
            const QRawFont raw = run.rawFont();
            // A long text repeats a few dozen glyphs: each outline is asked of the font once.
            QHash<quint32, QPainterPath>& outlines =
                outlinesByFont[raw.familyName() + raw.styleName() + QString::number(raw.pixelSize())];
            // Fallback runs carry their own font, possibly at another pixel size.
            const double rs = raw.pixelSize() > 0 ? pointSize / raw.pixelSize() : s;
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < indexes.size(); ++i) {
                const double x = offset + (positions[i].x() - x0) * s;
                const QTransform place(rs, 0, 0, -rs, x, t);
                auto outline = outlines.find(indexes[i]);
                if (outline == outlines.end())
                    outline = outlines.insert(indexes[i], raw.pathForGlyph(indexes[i]));
                r.glyphs.push_back(place.map(*outline));
            }
        }
        QPainterPath& line = r.lineLetters.emplace_back();
        line.setFillRule(Qt::WindingFill);
        line.reserve(elementCount(r.glyphs.begin() + qsizetype(firstGlyph), r.glyphs.end()));
        for (size_t i = firstGlyph; i < r.glyphs.size(); ++i)
            line.addPath(r.glyphs[i]);
    }
    // Room for every outline at once: a path grown line by line copies itself over and over.
    r.letters.reserve(elementCount(r.lineLetters.begin(), r.lineLetters.end()));
    for (const QPainterPath& line : r.lineLetters)
        r.letters.addPath(line);
    return r;
}
