#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/NativeView.h"

#include <QWidget>

class QToolButton;

// Two small arrows that step a value up or down by its increment within [minValue, maxValue]. A click
// (held, it repeats) steps and sends the action; past an end the value stops there, or comes round to
// the other end when it wraps. A value set from code is kept as given, clamped to the range.
namespace platform {

class Stepper : public Control, public NativeView<QWidget> {
    Q_OBJECT
public:
    explicit Stepper(const Rect& frame = {}, double minValue = 0, double maxValue = 100, double increment = 1);

    double minValue() const { return min_; }
    double maxValue() const { return max_; }
    double increment() const { return increment_; }
    bool valueWraps() const { return wraps_; }
    void setValueWraps(bool wraps) { wraps_ = wraps; }

    double doubleValue() const { return value_; }
    float floatValue() const { return float(value_); }
    int intValue() const; // truncated toward zero
    void setDoubleValue(double value);

    // One step as a click on an arrow makes it (up when `up`), action included.
    void performStep(bool up);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

private:
    double min_;
    double max_;
    double increment_;
    double value_;
    bool wraps_ = false;
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace platform
