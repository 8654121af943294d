/*
 * Builds the scene from layered fills painted back to front (sky, sun, far hills, near hill, lake,
 * tree, then a darkened foreground), each later shape covering the earlier ones. Every coordinate
 * is a fraction of the enlarged width or height, so the scene stretches to any aspect ratio rather
 * than keeping its proportions.
 */
#pragma once

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

// A small photograph-like landscape (sky, sun, hills, lake, a tree) on which thumbnails show what a
// light or a frame does. Drawn at four times the size and scaled down for smooth edges.
namespace resgen {

inline QImage sampleScene(int width, int height)
{
    const int w = width * 4;
    const int h = height * 4;
    // The enlarged image starts uninitialised; the sky fill over big.rect() is what gives every
    // pixel a defined value, so it has to stay the first layer.
    QImage big(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // The gradient ends at 0.6 of the height; below that Qt's default pad spread repeats the last
    // warm colour, and the hills then mostly cover it.
    QLinearGradient sky(0, 0, 0, h * 0.6);
    sky.setColorAt(0, QColor(62, 118, 186));
    sky.setColorAt(0.7, QColor(170, 200, 225));
    sky.setColorAt(1, QColor(238, 214, 178));
    p.fillRect(big.rect(), sky);

    // The rim colour has alpha 0, so the disc, drawn with the same radius as the gradient, fades
    // out instead of showing an edge.
    QRadialGradient sun(w * 0.72, h * 0.28, h * 0.18);
    sun.setColorAt(0, QColor(255, 250, 225));
    sun.setColorAt(0.35, QColor(255, 236, 180, 230));
    sun.setColorAt(1, QColor(255, 220, 160, 0));
    p.setBrush(sun);
    p.drawEllipse(QPointF(w * 0.72, h * 0.28), h * 0.18, h * 0.18);

    QPainterPath far;
    far.moveTo(0, h * 0.55);
    far.cubicTo(w * 0.2, h * 0.32, w * 0.35, h * 0.38, w * 0.5, h * 0.46);
    far.cubicTo(w * 0.65, h * 0.36, w * 0.85, h * 0.4, w, h * 0.5);
    far.lineTo(w, h);
    far.lineTo(0, h);
    p.setBrush(QColor(104, 122, 150));
    p.drawPath(far);

    // The near hill ends at 0.6 of the width, exactly where the lake rectangle starts, so the two
    // meet without a gap.
    QLinearGradient hillShade(0, h * 0.5, 0, h);
    hillShade.setColorAt(0, QColor(98, 150, 70));
    hillShade.setColorAt(1, QColor(44, 88, 38));
    QPainterPath hill;
    hill.moveTo(0, h * 0.62);
    hill.cubicTo(w * 0.25, h * 0.5, w * 0.45, h * 0.58, w * 0.6, h * 0.66);
    hill.lineTo(w * 0.6, h);
    hill.lineTo(0, h);
    p.setBrush(hillShade);
    p.drawPath(hill);

    QLinearGradient water(0, h * 0.66, 0, h);
    water.setColorAt(0, QColor(120, 160, 200));
    water.setColorAt(1, QColor(40, 80, 120));
    p.setBrush(water);
    p.drawRect(QRectF(w * 0.6, h * 0.66, w * 0.4, h * 0.34));
    p.setBrush(QColor(255, 240, 200, 120));
    p.drawRect(QRectF(w * 0.68, h * 0.7, w * 0.08, h * 0.012));
    p.drawRect(QRectF(w * 0.66, h * 0.76, w * 0.12, h * 0.012));

    p.setBrush(QColor(70, 48, 32));
    p.drawRect(QRectF(w * 0.22, h * 0.5, w * 0.025, h * 0.22));
    p.setBrush(QColor(30, 74, 34));
    p.drawEllipse(QPointF(w * 0.232, h * 0.46), w * 0.08, h * 0.12);
    p.setBrush(QColor(46, 96, 44));
    p.drawEllipse(QPointF(w * 0.215, h * 0.43), w * 0.05, h * 0.07);

    QLinearGradient foreground(0, h * 0.8, 0, h);
    foreground.setColorAt(0, QColor(0, 0, 0, 0));
    foreground.setColorAt(1, QColor(20, 30, 10, 120));
    p.setBrush(foreground);
    p.drawRect(QRectF(0, h * 0.8, w, h * 0.2));
    // The painter must end before the image is scaled. For a 160 x 120 thumbnail, the scene was
    // drawn at 640 x 480.
    p.end();
    return big.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace resgen
