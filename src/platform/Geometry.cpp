/*
 * Implements the rectangle tests and set operations on Rect, plus the text forms of rectangles,
 * points and sizes. Every edge is read through minX/maxX/minY/maxY, so a negative width or height
 * counts as extending the other way. Parsing picks out the numbers with a regular expression in
 * order and pads any missing ones with zero. Formatting writes each number in its shortest form.
 */
#include "platform/Geometry.h"

#include "platform/Numbers.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

bool pointInRect(Point p, const Rect& r)
{
    // Half-open on both axes: a point on the max edge lies outside.
    return p.x >= r.minX() && p.x < r.maxX() && p.y >= r.minY() && p.y < r.maxY();
}

bool rectContainsRect(const Rect& outer, const Rect& inner)
{
    // An empty rectangle neither contains nor is contained.
    return !outer.isEmpty() && !inner.isEmpty() && inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

bool rectIntersectsRect(const Rect& a, const Rect& b)
{
    // Rectangles that only share an edge do not intersect. For example, (0,0,10,10) and (10,0,5,5)
    // give x0 = x1 = 10, and so an empty result.
    return !rectIntersection(a, b).isEmpty();
}

Rect rectIntersection(const Rect& a, const Rect& b)
{
    const double x0 = std::max(a.minX(), b.minX());
    const double y0 = std::max(a.minY(), b.minY());
    const double x1 = std::min(a.maxX(), b.maxX());
    const double y1 = std::min(a.maxY(), b.maxY());
    if (x1 <= x0 || y1 <= y0)
        return Rect();
    // The result always has a positive width and height.
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect rectUnion(const Rect& a, const Rect& b)
{
    // An empty rectangle adds nothing, wherever its origin lies.
    if (a.isEmpty())
        return b.standardized();
    if (b.isEmpty())
        return a.standardized();
    const double x0 = std::min(a.minX(), b.minX());
    const double y0 = std::min(a.minY(), b.minY());
    const double x1 = std::max(a.maxX(), b.maxX());
    const double y1 = std::max(a.maxY(), b.maxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect insetRect(const Rect& r, double dx, double dy)
{
    const Rect s = r.standardized();
    // Positive insets shrink both sides. An inset over half the size gives a negative size, which
    // reads as flipped: width 10 with dx 6 gives -2.
    return Rect(s.origin.x + dx, s.origin.y + dy, s.size.width - 2 * dx, s.size.height - 2 * dy);
}

Rect offsetRect(const Rect& r, double dx, double dy)
{
    // The size keeps its sign; nothing is standardized here.
    return Rect(r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height);
}

Rect integralRect(const Rect& r)
{
    if (r.isEmpty())
        return Rect();
    // Rounds outward. For example, minX 1.2 and maxX 3.5 become 1 and 4, a width of 3.
    const double x0 = std::floor(r.minX());
    const double y0 = std::floor(r.minY());
    const double x1 = std::ceil(r.maxX());
    const double y1 = std::ceil(r.maxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

namespace {

std::vector<double> numbersIn(const QString& text, size_t wanted)
{
    // A number is an optional sign, then digits with an optional point or a leading point, then an
    // optional exponent. The braces and commas between numbers are skipped. For example, "{{1,
    // -2.5}, {3e2}}" reads as 1, -2.5, 300.
    static const QRegularExpression number(QStringLiteral("[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?"));
    std::vector<double> values;
    auto it = number.globalMatch(text);
    while (it.hasNext() && values.size() < wanted)
        values.push_back(doubleValue(it.next().captured(0)));
    // Missing numbers become 0, so the example above gives a height of 0. Numbers past the wanted
    // count are never read.
    values.resize(wanted, 0.0);
    return values;
}

QString g(double v)
{
    return formatShortest(v);
}

} // namespace

QString stringFromRect(const Rect& r)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(g(r.origin.x), g(r.origin.y), g(r.size.width), g(r.size.height));
}

Rect rectFromString(const QString& text)
{
    const auto v = numbersIn(text, 4);
    return Rect(v[0], v[1], v[2], v[3]);
}

QString stringFromPoint(Point p)
{
    return QStringLiteral("{%1, %2}").arg(g(p.x), g(p.y));
}

Point pointFromString(const QString& text)
{
    const auto v = numbersIn(text, 2);
    return {v[0], v[1]};
}

QString stringFromSize(Size s)
{
    return QStringLiteral("{%1, %2}").arg(g(s.width), g(s.height));
}

Size sizeFromString(const QString& text)
{
    const auto v = numbersIn(text, 2);
    return {v[0], v[1]};
}

} // namespace platform
