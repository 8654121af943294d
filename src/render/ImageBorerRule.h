#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <array>

class EffectStep;

// The nine-piece border: corners and edge tiles cut from a square frame texture scaled to a third of
// the picture's shorter side, drawn along the picture's sides. Edges tile whole pieces and end with
// one cut piece where the length does not divide evenly.

// The eight piece sizes of a border, in frame-texture pixels, in the catalogue's key order: top-left,
// top, top-right, left, right, bottom-left, bottom, bottom-right.
using NinePieceSizes = std::array<QSize, 8>;

// A piece size written "W/H": the width before the last "/", the height after it, each read from its
// leading digits; a missing part, or one that is not a positive number, counts as 0.
QSize parsePieceSize(const QString& text);
NinePieceSizes pieceSizes(const EffectStep& border);

// A piece's size in the texture scaled to a third of the picture's shorter side: each side becomes
// ceil(length * shorterSide / (3 * frameWidth)), exactly.
QSize scaledPieceSize(QSize piece, int shorterSide, int frameWidth);

// The framed picture, of the picture's size or, with `trimToTiles`, trimmed so that the top and left
// edges need no cut tile (never larger than the picture). A null or empty frame, or a picture too
// small to hold a scaled texture, gives the picture unchanged. Pure: reads nothing else.
QImage composeNinePieceBorder(const QImage& picture, const QImage& frame, const NinePieceSizes& sizes,
                              bool trimToTiles);

// The render chain's entry: `dic` is the border's catalogue step. `index`, `name` and `ratio` are
// what the callers pass along (35, the border's name, 1.0) and change nothing.
QImage doImageBorerRule(const QImage& picture, const QImage& secondimage, const EffectStep& dic, int index,
                        const QString& name, double ratio, bool iswantresizeimg);
