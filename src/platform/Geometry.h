#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Points, sizes and rectangles in doubles with y growing upward, as every view and picture frame in
// the program uses them.
namespace platform {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
    Rect(Point o, Size s) : origin(o), size(s) {}

    double minX() const { return size.width >= 0 ? origin.x : origin.x + size.width; }
    double minY() const { return size.height >= 0 ? origin.y : origin.y + size.height; }
    double maxX() const { return size.width >= 0 ? origin.x + size.width : origin.x; }
    double maxY() const { return size.height >= 0 ? origin.y + size.height : origin.y; }
    double midX() const { return (minX() + maxX()) / 2; }
    double midY() const { return (minY() + maxY()) / 2; }
    double width() const { return maxX() - minX(); }
    double height() const { return maxY() - minY(); }
    bool isEmpty() const { return size.width == 0 || size.height == 0; }
    Rect standardized() const { return Rect(minX(), minY(), width(), height()); }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// minX <= x < maxX and minY <= y < maxY.
bool pointInRect(Point p, const Rect& r);
bool rectContainsRect(const Rect& outer, const Rect& inner);
bool rectIntersectsRect(const Rect& a, const Rect& b);
Rect rectIntersection(const Rect& a, const Rect& b);
Rect rectUnion(const Rect& a, const Rect& b);
Rect insetRect(const Rect& r, double dx, double dy);
Rect offsetRect(const Rect& r, double dx, double dy);
Rect integralRect(const Rect& r);

// The rectangle-string form "{{x, y}, {w, h}}" and the point and size forms "{x, y}", "{w, h}".
// Parsing reads the numbers in order and takes missing ones as 0, so any text gives a rectangle.
QString stringFromRect(const Rect& r);
Rect rectFromString(const QString& text);
QString stringFromPoint(Point p);
Point pointFromString(const QString& text);
QString stringFromSize(Size s);
Size sizeFromString(const QString& text);

// Conversions to Qt's types, keeping the numbers as they are (no flip).
inline QPointF toQt(Point p)
{
    return {p.x, p.y};
}
inline QSizeF toQt(Size s)
{
    return {s.width, s.height};
}
inline QRectF toQt(const Rect& r)
{
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}
inline Point fromQt(QPointF p)
{
    return {p.x(), p.y()};
}
inline Size fromQt(QSizeF s)
{
    return {s.width(), s.height()};
}
inline Rect fromQt(const QRectF& r)
{
    return Rect(r.x(), r.y(), r.width(), r.height());
}

} // namespace platform
