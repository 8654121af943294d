/*
 * Builds the adjustment panel's controls from the Sliders table and fixed layout constants. The
 * private arrays own the controls, and the public outlets are raw pointers into them. Slider i
 * takes the title, range and start value of table entry i, so the outlet assignments below depend
 * on the table's order.
 */
#include "canvas/AllArgumetView.h"

#include "platform/ui/Button.h"
#include "platform/ui/DoubleSlider.h"
#include "platform/ui/TextField.h"

using platform::Rect;

namespace {

// The ranges were judged on real photographs: wide enough for a strong look, narrow enough that a
// slider's whole travel stays useful.
struct SliderSpec {
    const char* title;
    double minValue;
    double maxValue;
    double neutral;
};
constexpr SliderSpec Sliders[] = {
    {"Brightness", -0.2, 0.2, 0.0}, {"Contrast", 0.5, 1.5, 1.0},  {"Saturation", 0.0, 2.0, 1.0},
    {"Exposure", -2.0, 2.0, 0.0},   {"Sharpness", 0.0, 2.0, 0.0}, {"Noise", 0.0, 20.0, 0.0},
};

constexpr double Margin = 12;
constexpr double ColumnWidth = 216;
constexpr double LabelWidth = 76;
constexpr double RowHeight = 22;
constexpr double ButtonWidth = 64;
constexpr double ButtonHeight = 24;

} // namespace

AllArgumetView::AllArgumetView(const Rect& frame) : PanelBackgroundView(frame)
{
    const double h = frame.size.height;
    // Two rows, the first above the second, evenly spread over the panel's height.
    const double rows[] = {h * 2 / 3 - RowHeight / 2, h / 3 - RowHeight / 2};
    for (int i = 0; i < 6; ++i) {
        const SliderSpec& spec = Sliders[i];
        // Column from i % 3 and row from i / 3: slider 4 (Sharpness) sits in column 1 at x = 12 +
        // 216 = 228, in rows[1].
        const double x = Margin + (i % 3) * ColumnWidth;
        const double y = rows[i / 3];
        labels_[i] =
            std::make_unique<platform::TextField>(Rect(x, y, LabelWidth, RowHeight), QString::fromLatin1(spec.title));
        labels_[i]->setEditable(false);
        sliders_[i] = std::make_unique<platform::DoubleSlider>(
            Rect(x + LabelWidth, y, ColumnWidth - LabelWidth - 8, RowHeight), spec.minValue, spec.maxValue);
        sliders_[i]->setDoubleValue(spec.neutral);
        addSubview(labels_[i].get());
        addSubview(sliders_[i].get());
    }
    sliderbright = sliders_[0].get();
    slidercontrast = sliders_[1].get();
    slidersaturation = sliders_[2].get();
    sliderexposure = sliders_[3].get();
    slidersharpen = sliders_[4].get();
    slidernoise = sliders_[5].get();

    const char* titles[] = {"Reset", "OK", "Cancel"};
    // Three buttons and four equal gaps share the height, and the buttons are placed from the top
    // down with Reset at the largest y. With h = 120: gap = (120 - 72) / 4 = 12, so Reset's y is
    // 84, OK's 48 and Cancel's 12.
    const double gap = (h - 3 * ButtonHeight) / 4;
    for (int i = 0; i < 3; ++i) {
        const double y = h - (i + 1) * (gap + ButtonHeight);
        buttons_[i] = std::make_unique<platform::Button>(
            Rect(frame.size.width - Margin - ButtonWidth, y, ButtonWidth, ButtonHeight));
        buttons_[i]->setTitle(QString::fromLatin1(titles[i]));
        addSubview(buttons_[i].get());
    }
    btnreset = buttons_[0].get();
    btnok = buttons_[1].get();
    btncancel = buttons_[2].get();
}

AllArgumetView::~AllArgumetView() = default;
