#include "render/ImageBorerRule.h"

#include "modal/Utilities.h"
#include "platform/Numbers.h"
#include "render/EffectStep.h"

#include <QPainter>

namespace {

// ceil(length * m / (3 * F)) in integers. The same value through reals (k = (m * 900.0 / 2700) / F)
// lands a hair above a whole number in ordinary cases (m 504, F 600, 50 px gives 14.000000000000002)
// and would round up to one pixel too many.
int scaledLength(int length, int shorterSide, int frameWidth)
{
    const qint64 numerator = qint64(length) * shorterSide;
    const qint64 denominator = 3 * qint64(frameWidth);
    return int((numerator + denominator - 1) / denominator);
}

// Whole tiles along a span and the length of the cut tile after them. A zero tile or a span that the
// corners already fill (or overfill) gets neither.
struct Run {
    int count = 0;
    int rest = 0;
};

Run tileRun(int span, int tile)
{
    if (tile <= 0 || span <= 0)
        return {};
    return {span / tile, span % tile};
}

enum Piece { TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight };

} // namespace

QSize parsePieceSize(const QString& text)
{
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    const QString width = slash < 0 ? text : text.left(slash);
    const QString height = slash < 0 ? QString() : text.mid(slash + 1);
    return {qMax(0, platform::intValue(width)), qMax(0, platform::intValue(height))};
}

QSize scaledPieceSize(QSize piece, int shorterSide, int frameWidth)
{
    return {scaledLength(piece.width(), shorterSide, frameWidth),
            scaledLength(piece.height(), shorterSide, frameWidth)};
}

NinePieceSizes pieceSizes(const EffectStep& border)
{
    NinePieceSizes sizes;
    for (std::size_t i = 0; i < effectkey::pieceSizeKeys.size(); ++i)
        sizes[i] = parsePieceSize(border.value(effectkey::pieceSizeKeys[i]));
    return sizes;
}

QImage composeNinePieceBorder(const QImage& picture, const QImage& frame, const NinePieceSizes& sizes, bool trimToTiles)
{
    if (picture.isNull() || frame.isNull() || frame.width() <= 0)
        return picture;
    const int W = picture.width();
    const int H = picture.height();
    const int m = qMin(W, H);
    const float side = float(m * 900.0 / 2700);
    const QImage texture = CreateScaledCGImage(frame, side, side);
    if (texture.isNull() || texture.width() <= 0 || texture.height() <= 0)
        return picture;
    const int S = texture.width();

    NinePieceSizes p;
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = scaledPieceSize(sizes[i], m, frame.width());
    const int ltw = p[TopLeft].width(), lth = p[TopLeft].height();
    const int tw = p[Top].width(), th = p[Top].height();
    const int rtw = p[TopRight].width(), rth = p[TopRight].height();
    const int lw = p[Left].width(), lh = p[Left].height();
    const int rw = p[Right].width(), rh = p[Right].height();
    const int lbw = p[BottomLeft].width(), lbh = p[BottomLeft].height();
    const int bw = p[Bottom].width(), bh = p[Bottom].height();
    const int rbw = p[BottomRight].width(), rbh = p[BottomRight].height();

    // Trimming takes half the remainder off each side (the odd pixel on the right or bottom), so the
    // top and left edges end on whole tiles.
    int rx = 0;
    int ry = 0;
    if (trimToTiles) {
        rx = tileRun(W - ltw - rtw, tw).rest;
        ry = tileRun(H - lth - lbh, lh).rest;
    }
    const int B = W - rx;
    const int C = H - ry;
    QImage output = picture.copy(rx / 2, ry / 2, B, C).convertToFormat(QImage::Format_ARGB32_Premultiplied);

    const auto piece = [&](int x, int y, int w, int h) { return texture.copy(x, y, w, h); };
    const QImage topLeft = piece(0, 0, ltw, lth);
    const QImage top = piece(ltw, 0, tw, th);
    const QImage topRight = piece(S - rtw, 0, rtw, rth);
    const QImage left = piece(0, lth, lw, lh);
    const QImage right = piece(S - rw, rth, rw, rh);
    const QImage bottomLeft = piece(0, S - lbh, lbw, lbh);
    const QImage bottom = piece(lbw, S - bh, bw, bh);
    const QImage bottomRight = piece(S - rbw, S - rbh, rbw, rbh);

    QPainter painter(&output);
    // A cut piece is the first `length` columns (or rows) of its tile, drawn at its own pixel size.
    const auto drawCut = [&](const QImage& tile, int x, int y, int w, int h) {
        painter.drawImage(QRect(x, y, w, h), tile, QRect(0, 0, w, h));
    };

    painter.drawImage(QPoint(0, 0), topLeft);
    const Run topRun = tileRun(B - ltw - rtw, tw);
    for (int i = 0; i < topRun.count; ++i)
        painter.drawImage(QPoint(ltw + i * tw, 0), top);
    if (topRun.rest > 0)
        drawCut(top, ltw + topRun.count * tw, 0, topRun.rest, th);
    painter.drawImage(QPoint(B - rtw, 0), topRight);

    // Side edges stack upward from the bottom corners; the cut piece sits under the top corner.
    const Run leftRun = tileRun(C - lth - lbh, lh);
    for (int i = 0; i < leftRun.count; ++i)
        painter.drawImage(QPoint(0, C - lbh - (i + 1) * lh), left);
    if (leftRun.rest > 0)
        drawCut(left, 0, lth, lw, leftRun.rest);

    const Run rightRun = tileRun(C - rth - rbh, rh);
    for (int i = 0; i < rightRun.count; ++i)
        painter.drawImage(QPoint(B - rw, C - rbh - (i + 1) * rh), right);
    if (rightRun.rest > 0)
        drawCut(right, B - rw, rth, rw, rightRun.rest);

    painter.drawImage(QPoint(0, C - lbh), bottomLeft);
    const Run bottomRun = tileRun(B - lbw - rbw, bw);
    for (int i = 0; i < bottomRun.count; ++i)
        painter.drawImage(QPoint(lbw + i * bw, C - bh), bottom);
    if (bottomRun.rest > 0)
        drawCut(bottom, lbw + bottomRun.count * bw, C - bh, bottomRun.rest, bh);
    painter.drawImage(QPoint(B - rbw, C - rbh), bottomRight);
    painter.end();
    return output;
}

QImage doImageBorerRule(const QImage& picture, const QImage& secondimage, const EffectStep& dic, int index,
                        const QString& name, double ratio, bool iswantresizeimg)
{
    Q_UNUSED(index);
    Q_UNUSED(name);
    Q_UNUSED(ratio);
    return composeNinePieceBorder(picture, secondimage, pieceSizes(dic), iswantresizeimg);
}
