#include "canvas/ShapeView.h"

#include "canvas/ToolIcon.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Window.h"

#include <QColor>
#include <array>
#include <cmath>

using platform::Point;
using platform::Rect;

namespace {
constexpr double Margin = 40;
constexpr double IconSide = 28;
// An icon's lower-left corner lies this far left of and below its handle point.
constexpr double IconInset = 10;
constexpr int Period = 10;
constexpr int Dash = 5;
constexpr int CounterWrap = 100;

// The dashes of one side, from `from` towards `to`, at shift s: on where (d - s) mod 10 < 5.
void strokeAnts(platform::Graphics& g, Point from, Point to, int s, const QColor& colour)
{
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (length <= 0)
        return;
    const double ux = (to.x - from.x) / length;
    const double uy = (to.y - from.y) / length;
    for (double start = s - Period; start < length; start += Period) {
        const double a = std::max(0.0, start);
        const double b = std::min(length, start + Dash);
        if (b > a)
            g.strokeLine({from.x + ux * a, from.y + uy * a}, {from.x + ux * b, from.y + uy * b}, colour, 1);
    }
}

struct HandleIcon {
    const char* name;
    // The handle point as fractions of the outline's inner rectangle.
    double fx;
    double fy;
};
constexpr std::array<HandleIcon, 5> Icons{{{"moveandrotation", 1, 1},
                                           {"moveedit", 0, 1},
                                           {"movedelete", 0, 0},
                                           {"movedownup", 0.5, 1},
                                           {"horizonbtn", 1, 0}}};

const QImage& icon(size_t index)
{
    // Read once; a missing picture stays null and draws nothing.
    static const std::array<QImage, 5> images = [] {
        std::array<QImage, 5> loaded;
        for (size_t k = 0; k < Icons.size(); ++k)
            loaded[k] = toolIcon(QString::fromLatin1(Icons[k].name));
        return loaded;
    }();
    return images[index];
}
} // namespace

ShapeView::ShapeView(const Rect& frame) : View(frame) {}

void ShapeView::awakeFromNib()
{
    setWantsLayer(true);
    colorChange_ = true;
    isTansParent_ = false;
    if (platform::Window* w = window())
        w->setAcceptsMouseMovedEvents(true);
}

bool ShapeView::antPainted(double d, int s)
{
    const double m = std::fmod(d - s, double(Period));
    return (m < 0 ? m + Period : m) < Dash;
}

void ShapeView::draw(platform::Graphics& g, Rect)
{
    if (isTansParent_)
        return;
    if (i_ >= CounterWrap)
        i_ = 0;
    const int t = i_ % Dash;
    if (t == 0)
        change_ = !change_;
    const Rect b = bounds();
    const Rect r(Margin, Margin, b.width() - 2 * Margin, b.height() - 2 * Margin);
    g.strokeRect(r, Qt::white, 1);
    if (wj_) {
        const int s = change_ ? t + Dash : t;
        const QColor colour = colorChange_ ? QColor(Qt::black) : QColor(Qt::blue);
        const Point bl{r.minX(), r.minY()}, tl{r.minX(), r.maxY()}, tr{r.maxX(), r.maxY()}, br{r.maxX(), r.minY()};
        strokeAnts(g, bl, tl, s, colour);
        strokeAnts(g, tl, tr, s, colour);
        strokeAnts(g, tr, br, s, colour);
        strokeAnts(g, br, bl, s, colour);
    } else {
        g.strokeRect(r, Qt::yellow, 3);
    }
    ++i_;
    if (!wj_)
        return;
    for (size_t k = 0; k < Icons.size(); ++k) {
        const QImage& image = icon(k);
        if (image.isNull())
            continue;
        const Point handle{r.minX() + Icons[k].fx * r.width(), r.minY() + Icons[k].fy * r.height()};
        g.drawImage(Rect(handle.x - IconInset, handle.y - IconInset, IconSide, IconSide), image);
    }
}
