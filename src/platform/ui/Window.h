#pragma once

#include "platform/ui/Responder.h"
#include "platform/ui/TrackingArea.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace platform {

class View;
class WindowBackend;
class Presenters;

// A top-level window: a content view tree, the first responder and the routing of every input event.
// Plain C++; the HostWidget connects it to Qt.
class Window : public Responder {
public:
    // Notification names, posted to the default centre with the window as the object.
    static const QString WillCloseNotification;
    static const QString DidResizeNotification;
    static const QString DidBecomeKeyNotification;
    static const QString DidResignKeyNotification;

    // `frame` is in y-up screen coordinates.
    explicit Window(const Rect& frame);
    ~Window() override;

    Rect frame() const { return frame_; }
    void setFrameOrigin(Point origin);
    void setFrameSize(Size size);
    // The windowing system moved the window to Qt's top-left position.
    void hostMoved(double qtX, double qtTop);
    Size screenSize() const;
    // Used when no backend knows the screen (plain tests).
    void setScreenSize(Size size) { screenSize_ = size; }

    View* contentView() const { return contentView_; }
    void setContentView(View* view);

    bool makeFirstResponder(Responder* responder); // null means the window itself
    Responder* firstResponder();
    void setAcceptsMouseMovedEvents(bool accepts) { acceptsMouseMoved_ = accepts; }
    bool acceptsMouseMovedEvents() const { return acceptsMouseMoved_; }
    virtual bool canBecomeKeyWindow() const { return true; }
    bool isKeyWindow() const { return key_; }
    // The host reports activation; posts did-become-key or did-resign-key.
    void setKeyWindow(bool key);

    // Routes one event to the views.
    void dispatch(const Event& event);
    // The pointer left the window: every hovered area exits.
    void pointerLeft();

    // Closing: posts will-close; an observer may veto it by calling vetoClose() while it runs.
    // Returns whether the close may go on.
    bool windowShouldClose();
    void vetoClose() { closeVetoed_ = true; }
    // Asks the window to close as its close button would (through windowShouldClose).
    void performClose();
    void orderFront();
    void orderOut();
    void miniaturize();

    // Window-modal sheets, shown by the presenters.
    void setPresenters(Presenters* presenters) { presenters_ = presenters; }
    void beginSheet(QWidget* sheet, std::function<void(int)> didEnd);
    void endSheet(QWidget* sheet, int returnCode);

    void setNeedsDisplayInRect(const Rect& inWindow);
    void displayRect(const Rect& inWindow);
    void viewTreeChanged(); // native widgets restack
    void viewLeftWindow(View* view);
    void viewDestroyed(View* view);
    void trackingAreaAdded(const std::shared_ptr<TrackingArea>& area);

    void setBackend(std::unique_ptr<WindowBackend> backend);
    WindowBackend* backend() const { return backend_.get(); }
    QWidget* hostWidget() const;

private:
    struct Hover {
        std::weak_ptr<TrackingArea> area;
        TrackingArea* raw;
    };
    void mouseDownEvent(const Event& event);
    void mouseDraggedOrUp(const Event& event);
    void mouseMovedEvent(const Event& event);
    std::vector<std::shared_ptr<TrackingArea>> activeAreas() const;
    void updateHover(const Event& event);
    bool isHovered(const TrackingArea* area) const;
    bool areaContains(const TrackingArea& area, Point inWindow) const;

    Rect frame_;
    Size screenSize_{1280, 800};
    View* contentView_ = nullptr;
    Responder* firstResponder_ = nullptr; // null: the window
    std::weak_ptr<void> firstResponderLife_;
    bool acceptsMouseMoved_ = false;
    bool key_ = false;
    bool closeVetoed_ = false;

    // The implicit grab of the press in progress.
    bool buttonDown_ = false;
    Responder* grab_ = nullptr;
    std::weak_ptr<void> grabLife_;

    std::vector<Hover> hovered_;
    Point lastMouse_;
    bool pointerInside_ = false;

    Presenters* presenters_ = nullptr;
    QWidget* sheet_ = nullptr; // without presenters (plain tests)
    std::function<void(int)> sheetEnd_;
    std::unique_ptr<WindowBackend> backend_;
};

} // namespace platform
