#pragma once

#include "platform/ui/View.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// A view that shows a real Qt widget, a child of its window's HostWidget. The widget follows the
// view: its geometry (y flipped, whole pixels), its visibility and its enabled state change with the
// view or any ancestor. Native widgets paint above the custom views and stack in tree order. No
// ancestor of a native view may be rotated.
class NativeViewBase : public View {
public:
    NativeViewBase(QWidget* widget, const Rect& frame);
    ~NativeViewBase() override;

    QWidget* nativeWidget() const { return widget_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

protected:
    void viewGeometryChanged() override;
    void viewDidMoveToWindow() override;
    // Native widgets draw themselves; the tree paints nothing for them.
    void draw(Graphics&, Rect) override {}

private:
    void sync();

    QPointer<QWidget> widget_;
    bool enabled_ = true;
};

template <typename W> class NativeView : public NativeViewBase {
public:
    explicit NativeView(const Rect& frame = {}, W* widget = new W) : NativeViewBase(widget, frame), native_(widget) {}
    W* native() const { return native_; }

private:
    QPointer<W> native_;
};

} // namespace platform
