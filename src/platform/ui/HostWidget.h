#pragma once

#include "platform/ui/ClickCounter.h"
#include "platform/ui/Event.h"
#include "platform/ui/WindowBackend.h"

#include <QWidget>

class QMimeData;

namespace platform {

class Window;

// The Qt side of one Window: paints its view tree with y growing upward and turns Qt's input into
// Events for the window to route. The Window owns it.
class HostWidget : public QWidget, public WindowBackend {
public:
    // Where files and colours dragged onto the window go. Points are in window coordinates, y up.
    class DropTarget {
    public:
        virtual ~DropTarget() = default;
        // Whether the drag carries anything the target takes at all; asked when the drag enters.
        virtual bool wantsDrag(const QMimeData& data) = 0;
        // Whether a drop at `inWindow` lands on the target.
        virtual bool canDropAt(Point inWindow) = 0;
        // The drop; true when it was taken.
        virtual bool performDrop(const QMimeData& data, Point inWindow) = 0;
    };

    // Makes the host of `window` and hands it to the window, which then owns it.
    static HostWidget* attach(Window& window);

    Window& hostedWindow() const { return window_; }

    // WindowBackend
    QWidget* widget() override { return this; }
    void update(const Rect& inWindow) override;
    void repaint(const Rect& inWindow) override;
    void moveTo(double qtX, double qtTop) override;
    void resizeTo(Size size) override;
    Size screenSize() const override;
    void focusHost() override;
    void show() override;
    void hide() override;
    void minimize() override;
    void close() override;
    void restackNativeViews() override;
    void applyCursor() override;

    // Drags are refused while there is no target; the target outlives the host or is cleared first.
    void setDropTarget(DropTarget* target);

    // Qt's y-down rectangle of the window's y-up one, grown to whole pixels.
    QRect toQtRect(const Rect& inWindow) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    explicit HostWidget(Window& window);
    Event mouseEvent(EventType type, QMouseEvent* qt);
    void press(QMouseEvent* qt);
    void deliver(const Event& event);

    Window& window_;
    ClickCounter clicks_;
    int pressCount_ = 0;
    QPointF lastGlobal_;
    bool anyMouse_ = false;
    quint64 cursorGeneration_ = 0;
    DropTarget* dropTarget_ = nullptr;
};

} // namespace platform
