/*
 * A view-drawn push button whose setters each store a value and mark the view for redrawing.
 * mouseDown starts tracking and highlights the button, and mouseDragged follows whether the
 * pointer is still inside. mouseUp ends tracking and sends the action only when the button is
 * enabled and the release is inside. draw shows the alternate image or the image, or else the
 * title elided on a rounded face. toolTip repeats the title only when the face cuts it short.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Graphics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace platform {

namespace {
// Multiplied into the current alpha, so a disabled button inside a faded parent fades further.
constexpr double DisabledAlpha = 0.35;
const QColor Face(0x3a, 0x3c, 0x41);
const QColor PressedFace(0x2f, 0x6f, 0xb8);
const QColor Edge(0x55, 0x58, 0x5e);
const QColor TitleColour(0xe6, 0xe7, 0xea);
// Room kept clear between the title and the face's rounded ends.
constexpr double TitlePadding = 6;
} // namespace

Button::Button(const Rect& frame) : View(frame) {}

void Button::setImage(const QImage& image)
{
    image_ = image;
    setNeedsDisplay();
}

void Button::setAlternateImage(const QImage& image)
{
    alternateImage_ = image;
    setNeedsDisplay();
}

void Button::setTitle(const QString& title)
{
    title_ = title;
    setNeedsDisplay();
}

void Button::setState(int state)
{
    state_ = state;
    setNeedsDisplay();
}

void Button::setEnabled(bool enabled)
{
    enabled_ = enabled;
    // Disabling the button during a press drops the highlight and the tracking, so the coming
    // mouseUp sends nothing.
    if (!enabled) {
        highlighted_ = false;
        tracking_ = false;
    }
    setNeedsDisplay();
}

void Button::mouseDown(const Event&)
{
    if (!enabled_)
        return;
    tracking_ = true;
    highlighted_ = true;
    setNeedsDisplay();
}

void Button::mouseDragged(const Event& event)
{
    if (!tracking_)
        return;
    const bool in = inside(event);
    // Redraws only when the pointer crosses the button's edge.
    if (in != highlighted_) {
        highlighted_ = in;
        setNeedsDisplay();
    }
}

void Button::mouseUp(const Event& event)
{
    if (!tracking_)
        return;
    // Cleared on every release, so pressing, dragging out and releasing cancels the click.
    tracking_ = false;
    highlighted_ = false;
    setNeedsDisplay();
    if (enabled_ && inside(event))
        sendAction();
}

void Button::draw(Graphics& g, Rect)
{
    g.save();
    if (!enabled_)
        g.setAlpha(g.alpha() * DisabledAlpha);
    // Needs an alternate image. Without one, the plain image shows even while pressed, and a
    // title-only button shows the press through its face colour.
    const bool alternate = (highlighted_ || state_ != 0) && !alternateImage_.isNull();
    const QImage& shown = alternate ? alternateImage_ : image_;
    if (!shown.isNull()) {
        drawCentred(g, shown, bounds());
    } else if (!title_.isEmpty()) {
        // Inset by half a point on each side, the same rectangle that shownTitle measures against.
        const Rect face = insetRect(bounds(), 0.5, 0.5);
        drawFace(g, face);
        QPainter& p = g.painter();
        p.save();
        // Text runs downward, so it is laid out in a locally unflipped frame.
        p.translate(face.minX(), face.maxY());
        p.scale(1, -1);
        p.setPen(TitleColour);
        p.drawText(QRectF(0, 0, face.width(), face.height()), Qt::AlignCenter, shownTitle(p.font()));
        p.restore();
    }
    g.restore();
}

void Button::drawFace(Graphics& g, const Rect& face) const
{
    QPainterPath path;
    path.addRoundedRect(toQt(face), 4, 4);
    g.fillPath(path, highlighted_ ? PressedFace : Face);
    g.strokePath(path, Edge);
}

void Button::drawCentred(Graphics& g, const QImage& image, const Rect& area)
{
    // A pixel ratio of zero or below is treated as 1.
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    const double w = image.width() / ratio;
    const double h = image.height() / ratio;
    // Whole points keep a 1x icon on the pixel grid.
    const double x = area.minX() + std::floor((area.width() - w) / 2);
    const double y = area.minY() + std::floor((area.height() - h) / 2);
    g.drawImage(Rect(x, y, w, h), image);
}

QString Button::shownTitle(const QFont& font) const
{
    // A button 100 points wide leaves 99 − 12 = 87 points for the title. A negative room is
    // clamped to 0, which elides the whole title.
    const double room = insetRect(bounds(), 0.5, 0.5).width() - 2 * TitlePadding;
    return QFontMetricsF(font).elidedText(title_, Qt::ElideRight, std::max(0.0, room));
}

QString Button::toolTip() const
{
    // A button with an image draws no title, so it gets no tip.
    if (title_.isEmpty() || !image_.isNull())
        return {};
    // Measured in a default-constructed QFont.
    return shownTitle(QFont()) == title_ ? QString() : title_;
}

bool Button::inside(const Event& event) const
{
    // The event's window location, converted into this view's coordinates and tested against its
    // bounds.
    return pointInRect(convertPoint(event.locationInWindow, nullptr), bounds());
}

} // namespace platform
