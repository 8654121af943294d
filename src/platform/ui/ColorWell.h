#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/NativeView.h"

#include <QColor>
#include <QPushButton>

class QColorDialog;

// A colour swatch. Clicking it makes it the active well and shows the shared colour panel, which is
// not modal: every colour the user picks there goes to the active well and sends its action. At most
// one well is active.
namespace platform {

class ColorWell : public Control, public NativeView<QPushButton> {
    Q_OBJECT
public:
    explicit ColorWell(const Rect& frame = {}, const QColor& color = Qt::black);
    ~ColorWell() override;

    QColor color() const { return color_; }
    void setColor(const QColor& color);

    void activate();
    void deactivate();
    bool isActive() const;

    // The panel all wells share, made on first use.
    static QColorDialog* colorPanel();

private:
    static void panelColorChanged(const QColor& color);
    void showColor();

    QColor color_;
};

} // namespace platform
