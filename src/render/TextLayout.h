#pragma once

#include "platform/Geometry.h"

#include <QFont>
#include <QPainterPath>
#include <QString>
#include <optional>
#include <vector>

// The glyph outlines and natural size of a text: the lines broken and measured by Qt's text layout in
// a box 10000 points wide (1 point = 1 unit, hinting off), each glyph's outline placed on its line
// with the alignment. Every line break ends a paragraph, and each paragraph takes its own direction
// from its first strong character, so a Hebrew line after a Latin one reads right to left and a mixed
// line after an Arabic one keeps its Latin order. Lines are placed by their visual extent. Natural
// coordinates: points, y up, origin at the lower left of the text box. GUI-free and reentrant.
struct TextLayoutResult {
    QPainterPath letters;                  // the outlines (non-zero winding)
    std::vector<QPainterPath> lineLetters; // the same outlines line by line, the top line first
    std::vector<QPainterPath> glyphs;      // and one by one, line after line, left to right
    int numberofLines = 0;                 // lines of text, a trailing line break adding none
    platform::Rect bound;                  // (0, 0, widest line + 12, lines x line height + the baseline terms)
    double lineHeight = 0;                 // lh: the first line's height + 1
    double firstBaseline = 0;              // glyph 0's distance below the top of its line
};

// The width lines are broken at when nothing narrower is asked for.
inline constexpr double kTextLayoutWidth = 10000;

// Lays `text` out in `font` with `align` (0 left, 1 centre, anything else right), breaking lines so
// that the natural width stays within `maxWidth` points where words allow (never wider than
// kTextLayoutWidth). A font whose size is not a positive finite number counts as no font: nothing.
// `text` must not be empty.
std::optional<TextLayoutResult> layoutText(const QString& text, const QFont& font, int align,
                                           double maxWidth = kTextLayoutWidth);
