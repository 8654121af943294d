/*
 * Keeps a real value in value_ beside a QSlider whose integer positions run over 0..Steps,
 * converting with positionFor() and valueFor(). Changes from code clamp value_ and move the knob
 * with the widget's signals blocked, so they send no action. Only the widget's valueChanged, from
 * the user, rewrites value_ from the step and sends the action. The orientation follows the
 * frame's shape on every geometry change.
 */
#include "platform/ui/DoubleSlider.h"

#include "platform/ui/ControlsStyle.h"

#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

DoubleSlider::DoubleSlider(const Rect& frame, double minValue, double maxValue)
    : NativeView<QSlider>(frame), min_(minValue), max_(maxValue), value_(minValue)
{
    styleControl(native());
    // With Steps at 10000 a page step is 1000, a tenth of the range.
    native()->setRange(0, Steps);
    native()->setPageStep(Steps / 10);
    viewGeometryChanged();
    // Runs only for moves the widget reports; showValue() and viewGeometryChanged() block the
    // signal, so values set from code never reach here.
    connect(native(), &QSlider::valueChanged, this, [this](int position) {
        value_ = valueFor(position, min_, max_);
        sendAction();
    });
}

void DoubleSlider::setMinValue(double minValue)
{
    min_ = minValue;
    // Passes the old value back through the clamp, so a narrowed range pulls it inside and the
    // knob moves to match.
    setDoubleValue(value_);
}

void DoubleSlider::setMaxValue(double maxValue)
{
    max_ = maxValue;
    setDoubleValue(value_);
}

int DoubleSlider::intValue() const
{
    if (std::isnan(value_))
        return 0;
    const double limited =
        std::clamp(value_, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return int(std::trunc(limited));
}

void DoubleSlider::setDoubleValue(double value)
{
    // The bounds may come in either order; a NaN value falls to the lower one.
    const double low = std::min(min_, max_);
    const double high = std::max(min_, max_);
    value_ = std::isnan(value) ? low : std::clamp(value, low, high);
    showValue();
}

int DoubleSlider::positionFor(double value, double minValue, double maxValue)
{
    const double span = maxValue - minValue;
    // A zero-width or infinite span, or a NaN value, maps onto step 0; otherwise, for value 0.25
    // over 0..1, the fraction 0.25 times 10000 gives step 2500.
    if (!(span != 0) || !std::isfinite(span) || std::isnan(value))
        return 0;
    return int(std::lround(std::clamp((value - minValue) / span, 0.0, 1.0) * Steps));
}

double DoubleSlider::valueFor(int position, double minValue, double maxValue)
{
    // The last step lands on maxValue itself, not on a sum that misses it by a rounding error.
    if (position >= Steps)
        return maxValue;
    // Positions below 0 count as 0; step 2500 over 0..1 gives 0 + 1 * 2500 / 10000 = 0.25.
    return minValue + (maxValue - minValue) * std::max(position, 0) / Steps;
}

void DoubleSlider::viewGeometryChanged()
{
    NativeView<QSlider>::viewGeometryChanged();
    const Qt::Orientation orientation = frame().size.height > frame().size.width ? Qt::Vertical : Qt::Horizontal;
    if (native()->orientation() != orientation) {
        // Blocked so that turning the widget cannot report a new position and overwrite value_.
        const QSignalBlocker blocker(native());
        native()->setOrientation(orientation);
    }
}

void DoubleSlider::showValue()
{
    const QSignalBlocker blocker(native());
    native()->setValue(positionFor(value_, min_, max_));
}

} // namespace platform
