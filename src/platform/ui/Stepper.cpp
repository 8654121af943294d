/*
 * Builds the stepper from two auto-repeating arrow buttons stacked in a vertical layout. Each
 * click calls performStep, which moves value_ by the increment, stops it at the range's ends or
 * wraps it across them, and sends the action. setDoubleValue clamps and sends nothing.
 */
#include "platform/ui/Stepper.h"

#include "platform/ui/ControlsStyle.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

QToolButton* arrow(QWidget* parent, Qt::ArrowType type)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    // The shared look pads tool buttons for titles; an arrow needs the whole of its narrow face.
    button->setStyleSheet(QStringLiteral("QToolButton { padding: 0; border-radius: 2px; }"));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

} // namespace

Stepper::Stepper(const Rect& frame, double minValue, double maxValue, double increment)
    : NativeView<QWidget>(frame), min_(minValue), max_(maxValue), increment_(increment), value_(minValue),
      up_(arrow(native(), Qt::UpArrow)), down_(arrow(native(), Qt::DownArrow))
{
    styleControl(native());
    auto* layout = new QVBoxLayout(native());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { performStep(true); });
    connect(down_, &QToolButton::clicked, this, [this] { performStep(false); });
}

int Stepper::intValue() const
{
    // Clamping first keeps the conversion within int's range: 3e10 gives INT_MAX, and -2.7
    // truncates to -2.
    const double limited =
        std::clamp(value_, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return int(std::trunc(limited));
}

void Stepper::setDoubleValue(double value)
{
    // NaN cannot be ordered by clamp, so it becomes the minimum.
    value_ = std::isnan(value) ? min_ : std::clamp(value, min_, max_);
}

void Stepper::performStep(bool up)
{
    double next = value_ + (up ? increment_ : -increment_);
    // An overshoot lands on the limit or on the opposite end, never on the remainder: in 0..10
    // with step 3 and value 9, up gives 10 without wrapping and 0 with it.
    if (next > max_)
        next = wraps_ ? min_ : max_;
    else if (next < min_)
        next = wraps_ ? max_ : min_;
    value_ = next;
    sendAction();
}

} // namespace platform
