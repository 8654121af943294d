#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>

// The "no effect" cell picture and the placeholder shown before a picture is open. No text in either.
namespace resgen {

// A small picture glyph: a frame with a sun and two mountains.
inline void pictureGlyph(QPainter& p, const QRectF& r, const QColor& ink, double line)
{
    p.setPen(QPen(ink, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, line * 1.5, line * 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.3), r.height() * 0.1, r.height() * 0.1);
    QPainterPath hills;
    hills.moveTo(r.left() + line, r.bottom() - line);
    hills.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.42);
    hills.lineTo(r.left() + r.width() * 0.55, r.top() + r.height() * 0.65);
    hills.lineTo(r.left() + r.width() * 0.7, r.top() + r.height() * 0.52);
    hills.lineTo(r.right() - line, r.bottom() - line);
    hills.closeSubpath();
    p.drawPath(hills);
}

inline QImage originalIcon()
{
    QImage image(120, 94, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(58, 60, 64));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    pictureGlyph(p, QRectF(34, 22, 52, 44), QColor(200, 204, 210), 3);
    // A thin diagonal: the picture as it is, nothing laid over it.
    p.setPen(QPen(QColor(200, 204, 210, 150), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(26, 76), QPointF(94, 14));
    return image;
}

inline QImage dragImage()
{
    QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(150, 154, 162, 220);
    QPen dashed(ink, 3, Qt::CustomDashLine, Qt::RoundCap, Qt::RoundJoin);
    dashed.setDashPattern({4, 3});
    p.setPen(dashed);
    p.setBrush(QColor(255, 255, 255, 18));
    p.drawRoundedRect(QRectF(6, 6, 308, 228), 22, 22);
    pictureGlyph(p, QRectF(116, 112, 88, 70), ink, 4);
    // An arrow pointing down into the picture: drop a file here.
    p.setPen(QPen(ink, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(160, 30), QPointF(160, 92));
    p.drawLine(QPointF(140, 72), QPointF(160, 92));
    p.drawLine(QPointF(180, 72), QPointF(160, 92));
    return image;
}

} // namespace resgen
