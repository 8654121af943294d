/*
 * Keeps a Qt widget in step with its view: sync reparents the widget to the window's host widget,
 * then copies the view's geometry, enabled state and visibility. It runs on every geometry change
 * and on every move to another window.
 */
#include "platform/ui/NativeView.h"

#include "platform/ui/Window.h"

#include <cmath>

namespace platform {

NativeViewBase::NativeViewBase(QWidget* widget, const Rect& frame) : View(frame), widget_(widget)
{
    widget->hide();
}

NativeViewBase::~NativeViewBase()
{
    // The QPointer reads null if Qt has already destroyed the widget along with its host, so
    // nothing is deleted twice.
    delete widget_.data();
}

void NativeViewBase::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (widget_)
        widget_->setEnabled(enabled);
}

void NativeViewBase::viewGeometryChanged()
{
    sync();
}

void NativeViewBase::viewDidMoveToWindow()
{
    sync();
}

void NativeViewBase::sync()
{
    if (!widget_)
        return;
    Window* w = window();
    QWidget* host = w ? w->hostWidget() : nullptr;
    if (widget_->parentWidget() != host) {
        widget_->hide();
        widget_->setParent(host);
    }
    if (!host)
        return;
#ifndef QT_NO_DEBUG
    for (const View* v = this; v; v = v->superview())
        Q_ASSERT_X(v->frameRotation() == 0, "NativeViewBase", "a native widget cannot turn");
#endif
    const Rect r = convertRectTo(bounds(), nullptr);
    const double height = w->frame().size.height;
    const int left = int(std::lround(r.minX()));
    // Window coordinates rise from the bottom and Qt's fall from the top: a rect with minY 10 and
    // maxY 30 in a window 200 high gives top 170 and height 190 - 170 = 20.
    const int top = int(std::lround(height - r.maxY()));
    widget_->setGeometry(left, top, int(std::lround(r.maxX())) - left, int(std::lround(height - r.minY())) - top);
    widget_->setEnabled(enabled_);
    widget_->setVisible(!isHiddenOrHasHiddenAncestor());
}

} // namespace platform
