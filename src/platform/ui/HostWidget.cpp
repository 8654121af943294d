/*
 * Connects one Window to Qt. Qt's y-down widget and screen positions are flipped to the window's
 * y-up frame (y = height − qtY), and mouse, wheel and key input becomes Event values that
 * deliver() hands to the window before re-applying the cursor. A press fixes pressCount_ through
 * the click counter, and the drags and release that follow reuse it. Every mouse event updates
 * lastGlobal_ so the next one can report its movement. Painting wraps the QPainter in Graphics and
 * paints the content view's tree, while tooltips and drags ask the views and the optional
 * DropTarget at the flipped point.
 */
#include "platform/ui/HostWidget.h"

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/NativeView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

namespace platform {

namespace {

// Raises the native widget of each native view depth first, a view before its subviews and
// siblings in subview order, so a later or deeper one ends above the earlier ones.
void raiseNatives(View* view)
{
    if (auto* native = dynamic_cast<NativeViewBase*>(view); native && native->nativeWidget())
        native->nativeWidget()->raise();
    for (View* child : view->subviews())
        raiseNatives(child);
}

} // namespace

bool HostWidget::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    View* content = window_.contentView();
    // Flipped to y-up with the widget height: in a 400-pixel-high host, a tooltip at Qt y 100
    // hit-tests at y 300.
    View* hit = content ? content->hitTest({double(help->pos().x()), height() - double(help->pos().y())}) : nullptr;
    const auto* button = dynamic_cast<const Button*>(hit);
    const QString tip = button ? button->toolTip() : QString();
    // With no Button hit, or one without a tip, any shown tip is hidden and the event is marked
    // ignored.
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
}

HostWidget* HostWidget::attach(Window& window)
{
    auto* host = new HostWidget(window);
    // The window owns the host from here, so the caller must not delete the returned pointer.
    window.setBackend(std::unique_ptr<WindowBackend>(host));
    if (View* content = window.contentView()) {
        // Native views that joined before the host existed find it now.
        window.setContentView(nullptr);
        window.setContentView(content);
    }
    return host;
}

HostWidget::HostWidget(Window& window) : window_(window)
{
    setProperty(Application::HostWidgetProperty, true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    const QStyleHints* hints = QGuiApplication::styleHints();
    // Qt gives the double-click interval in milliseconds; it is turned into seconds to match the
    // event timestamps, which are divided by 1000 the same way.
    clicks_.setLimits(hints->mouseDoubleClickInterval() / 1000.0, hints->mouseDoubleClickDistance());
    const Rect frame = window.frame();
    setFixedSize(int(std::lround(frame.size.width)), int(std::lround(frame.size.height)));
    // The frame's origin is its bottom-left in y-up screen points, so Qt's top is the screen
    // height less the frame's top edge: on an 800-high screen, a frame at y 100 and 300 high goes
    // to top 400.
    moveTo(frame.origin.x, screenSize().height - frame.origin.y - frame.size.height);
}

// Floors the minimum edges and ceils the maximum ones so any partly covered pixel is included: in
// a 100-high widget, x 10.5 to 15.5 and y 20.2 to 30.2 become QRect(10, 69, 6, 11).
QRect HostWidget::toQtRect(const Rect& r) const
{
    const double h = height();
    const int left = int(std::floor(r.minX()));
    const int top = int(std::floor(h - r.maxY()));
    const int right = int(std::ceil(r.maxX()));
    const int bottom = int(std::ceil(h - r.minY()));
    return QRect(left, top, right - left, bottom - top);
}

void HostWidget::update(const Rect& inWindow)
{
    // Widened by a pixel on each side, covering antialiased edges that can touch the pixels just
    // outside the rectangle.
    QWidget::update(toQtRect(inWindow).adjusted(-1, -1, 1, 1));
}

void HostWidget::repaint(const Rect& inWindow)
{
    QWidget::repaint(toQtRect(inWindow).adjusted(-1, -1, 1, 1));
}

void HostWidget::moveTo(double qtX, double qtTop)
{
    move(int(std::lround(qtX)), int(std::lround(qtTop)));
}

void HostWidget::resizeTo(Size size)
{
    setFixedSize(int(std::lround(size.width)), int(std::lround(size.height)));
}

Size HostWidget::screenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen a 1280 by 800 size is assumed; this height is what every flip of a
    // screen position uses.
    return screen ? fromQt(QSizeF(screen->geometry().size())) : Size{1280, 800};
}

void HostWidget::focusHost()
{
    setFocus(Qt::MouseFocusReason);
}

void HostWidget::show()
{
    QWidget::show();
    raise();
    activateWindow();
}

void HostWidget::hide()
{
    QWidget::hide();
}

void HostWidget::minimize()
{
    showMinimized();
}

void HostWidget::close()
{
    QWidget::close();
}

void HostWidget::restackNativeViews()
{
    if (View* content = window_.contentView())
        raiseNatives(content);
}

void HostWidget::applyCursor()
{
    // Qt's cursor is set only when Cursor::generation() differs from the one last applied, so
    // deliver() can call this after every event.
    if (Cursor::generation() == cursorGeneration_)
        return;
    cursorGeneration_ = Cursor::generation();
    const Cursor& cursor = Cursor::current();
    switch (cursor.shape()) {
    case Cursor::Shape::OpenHand:
        setCursor(Qt::OpenHandCursor);
        break;
    case Cursor::Shape::ClosedHand:
        setCursor(Qt::ClosedHandCursor);
        break;
    case Cursor::Shape::Picture:
        // A Picture cursor with a null image falls through to the arrow; the hot spot is truncated
        // to whole pixels.
        if (!cursor.image().isNull()) {
            setCursor(QCursor(QPixmap::fromImage(cursor.image()), int(cursor.hotSpot().x), int(cursor.hotSpot().y)));
            break;
        }
        [[fallthrough]];
    case Cursor::Shape::Arrow:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

void HostWidget::paintEvent(QPaintEvent*)
{
    View* content = window_.contentView();
    if (!content)
        return;
    QPainter painter(this);
    // Declared after the painter, the Graphics is destroyed first, so it restores the painter's
    // state before the painter ends.
    Graphics g(painter, height());
    content->paintTree(g);
}

Event HostWidget::mouseEvent(EventType type, QMouseEvent* qt)
{
    Event e;
    e.type = type;
    e.timestamp = qt->timestamp() / 1000.0;
    e.locationInWindow = {qt->position().x(), height() - qt->position().y()};
    const QPointF global = qt->globalPosition();
    e.locationInScreen = {global.x(), screenSize().height - global.y()};
    // Deltas are the movement since the previous mouse event in Qt's y-down screen pixels, so
    // moving down gives a positive deltaY; the first mouse event has no predecessor and keeps
    // Event's default deltas.
    if (anyMouse_) {
        e.deltaX = global.x() - lastGlobal_.x();
        e.deltaY = global.y() - lastGlobal_.y();
    }
    anyMouse_ = true;
    lastGlobal_ = global;
    e.modifierFlags = modifierFlagsFromQt(qt->modifiers());
    return e;
}

void HostWidget::press(QMouseEvent* qt)
{
    // Only the left button produces events; its click count is kept in pressCount_ so the drags
    // and the release that follow report the same count.
    if (qt->button() != Qt::LeftButton)
        return;
    Event e = mouseEvent(EventType::LeftMouseDown, qt);
    pressCount_ = clicks_.press(e.timestamp, fromQt(qt->globalPosition()));
    e.clickCount = pressCount_;
    deliver(e);
}

void HostWidget::mousePressEvent(QMouseEvent* event)
{
    press(event);
}

void HostWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a double click this way; it is counted like any other press.
    press(event);
}

void HostWidget::mouseMoveEvent(QMouseEvent* event)
{
    // A move with the left button held is a drag even when other buttons are held too; a move with
    // only other buttons held produces no event.
    if (event->buttons() & Qt::LeftButton) {
        Event e = mouseEvent(EventType::LeftMouseDragged, event);
        e.clickCount = pressCount_;
        deliver(e);
    } else if (event->buttons() == Qt::NoButton) {
        deliver(mouseEvent(EventType::MouseMoved, event));
    }
}

void HostWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Event e = mouseEvent(EventType::LeftMouseUp, event);
    e.clickCount = pressCount_;
    deliver(e);
}

void HostWidget::wheelEvent(QWheelEvent* event)
{
    Event e;
    e.type = EventType::ScrollWheel;
    e.timestamp = event->timestamp() / 1000.0;
    e.locationInWindow = {event->position().x(), height() - event->position().y()};
    const QPointF global = event->globalPosition();
    e.locationInScreen = {global.x(), screenSize().height - global.y()};
    e.modifierFlags = modifierFlagsFromQt(event->modifiers());
    // Qt's deltas are positive when the content should move right or down, as ours are.
    const QPoint pixels = event->pixelDelta();
    // Pixel deltas, when the device gives them, take precedence over wheel angles.
    if (!pixels.isNull()) {
        e.hasPreciseScrollingDeltas = true;
        e.scrollingDeltaX = pixels.x();
        e.scrollingDeltaY = pixels.y();
    } else {
        // One notch is 120 eighths of a degree and scrolls one line.
        const QPoint angle = event->angleDelta();
        // For example, an angleDelta y of 240 gives a delta of 2 lines.
        e.scrollingDeltaX = angle.x() / 120.0;
        e.scrollingDeltaY = angle.y() / 120.0;
    }
    deliver(e);
    event->accept();
}

void HostWidget::keyPressEvent(QKeyEvent* event)
{
    const KeyTranslation t = translateKey(event->key(), event->modifiers(), event->text());
    Event e;
    // Pressing a modifier key alone sends FlagsChanged with the translated flags instead of
    // KeyDown.
    e.type = isModifierKey(event->key()) ? EventType::FlagsChanged : EventType::KeyDown;
    e.timestamp = event->timestamp() / 1000.0;
    e.modifierFlags = t.modifierFlags;
    e.characters = t.characters;
    e.charactersIgnoringModifiers = t.charactersIgnoringModifiers;
    deliver(e);
}

void HostWidget::keyReleaseEvent(QKeyEvent* event)
{
    // Only modifier releases reach the views, as FlagsChanged with Qt's current modifiers;
    // releases of other keys and auto-repeated releases produce no event.
    if (!isModifierKey(event->key()) || event->isAutoRepeat())
        return;
    Event e;
    e.type = EventType::FlagsChanged;
    e.timestamp = event->timestamp() / 1000.0;
    e.modifierFlags = modifierFlagsFromQt(event->modifiers());
    deliver(e);
}

void HostWidget::leaveEvent(QEvent*)
{
    window_.pointerLeft();
    // The cursor is re-applied after the window handles the exit, since this path does not go
    // through deliver().
    applyCursor();
}

void HostWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange)
        window_.setKeyWindow(isActiveWindow());
    QWidget::changeEvent(event);
}

void HostWidget::closeEvent(QCloseEvent* event)
{
    if (window_.windowShouldClose())
        event->accept();
    else
        event->ignore();
}

void HostWidget::moveEvent(QMoveEvent*)
{
    // Passes Qt's y-down top-left position, not a y-up frame.
    window_.hostMoved(x(), y());
}

bool HostWidget::focusNextPrevChild(bool)
{
    return false; // Tab is a key like any other for the views
}

void HostWidget::setDropTarget(DropTarget* target)
{
    dropTarget_ = target;
    setAcceptDrops(target != nullptr);
}

void HostWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepted on its kind alone, so that the moves that follow can answer for each position.
    if (dropTarget_ && event->mimeData() && dropTarget_->wantsDrag(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void HostWidget::dragMoveEvent(QDragMoveEvent* event)
{
    const QPointF p = event->position();
    if (dropTarget_ && dropTarget_->canDropAt({p.x(), height() - p.y()}))
        event->acceptProposedAction();
    else
        event->ignore();
}

void HostWidget::dropEvent(QDropEvent* event)
{
    const QPointF p = event->position();
    const Point at{p.x(), height() - p.y()};
    // The drop point is checked again with canDropAt before performDrop, and the drop counts as
    // refused if performDrop returns false.
    if (dropTarget_ && event->mimeData() && dropTarget_->canDropAt(at) &&
        dropTarget_->performDrop(*event->mimeData(), at))
        event->acceptProposedAction();
    else
        event->ignore();
}

void HostWidget::deliver(const Event& event)
{
    window_.dispatch(event);
    applyCursor();
}

} // namespace platform
