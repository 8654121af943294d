#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/NativeView.h"

#include <QSlider>

// A slider over real values: [minValue, maxValue] maps onto the widget's 0..Steps. A value set from
// code is kept exactly (clamped to the range) rather than rounded to a step; a drag sets the value of
// the step it reaches. The slider stands upright when its frame is taller than wide.
namespace platform {

class DoubleSlider : public Control, public NativeView<QSlider> {
    Q_OBJECT
public:
    static constexpr int Steps = 10000;

    explicit DoubleSlider(const Rect& frame = {}, double minValue = 0, double maxValue = 1);

    double minValue() const { return min_; }
    double maxValue() const { return max_; }
    void setMinValue(double minValue);
    void setMaxValue(double maxValue);

    double doubleValue() const { return value_; }
    float floatValue() const { return float(value_); }
    int intValue() const; // truncated toward zero
    void setDoubleValue(double value);

    // The mapping between values and the widget's steps; a range of zero width maps onto step 0.
    static int positionFor(double value, double minValue, double maxValue);
    static double valueFor(int position, double minValue, double maxValue);

protected:
    void viewGeometryChanged() override;

private:
    void showValue();

    double min_;
    double max_;
    double value_;
};

} // namespace platform
