#pragma once

#include "canvas/PanelBackgroundView.h"

#include <array>
#include <memory>

namespace platform {
class Button;
class DoubleSlider;
class TextField;
} // namespace platform

// The adjustment panel: six labelled sliders in two rows of three (brightness, contrast, saturation;
// exposure, sharpness, noise), with Reset, OK and Cancel at the right. The panel owns its controls;
// whoever runs it gives them their actions.
class AllArgumetView : public PanelBackgroundView {
public:
    explicit AllArgumetView(const platform::Rect& frame = {});
    ~AllArgumetView() override;

    platform::DoubleSlider* sliderbright = nullptr;
    platform::DoubleSlider* slidercontrast = nullptr;
    platform::DoubleSlider* slidersaturation = nullptr;
    platform::DoubleSlider* sliderexposure = nullptr;
    platform::DoubleSlider* slidersharpen = nullptr;
    platform::DoubleSlider* slidernoise = nullptr;
    platform::Button* btnreset = nullptr;
    platform::Button* btnok = nullptr;
    platform::Button* btncancel = nullptr;

private:
    std::array<std::unique_ptr<platform::DoubleSlider>, 6> sliders_;
    std::array<std::unique_ptr<platform::TextField>, 6> labels_;
    std::array<std::unique_ptr<platform::Button>, 3> buttons_;
};
