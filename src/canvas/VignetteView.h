#pragma once

#include "canvas/PanelBackgroundView.h"

#include <memory>

namespace platform {
class Button;
class CheckBox;
class ColorWell;
class DoubleSlider;
class TextField;
} // namespace platform

// The vignette panel: the on/off check box, the colour well, the radius slider (its range follows the
// picture's size), then OK and Cancel. The panel owns its controls; whoever runs it gives them their
// actions.
class VignetteView : public PanelBackgroundView {
public:
    explicit VignetteView(const platform::Rect& frame = {});
    ~VignetteView() override;

    platform::CheckBox* btnenablevignette = nullptr;
    platform::ColorWell* btnvignettecolor = nullptr;
    platform::DoubleSlider* slidervignettradius = nullptr;
    platform::Button* btnok = nullptr;
    platform::Button* btncancel = nullptr;

private:
    std::unique_ptr<platform::CheckBox> check_;
    std::unique_ptr<platform::TextField> colorLabel_;
    std::unique_ptr<platform::ColorWell> well_;
    std::unique_ptr<platform::TextField> radiusLabel_;
    std::unique_ptr<platform::DoubleSlider> slider_;
    std::unique_ptr<platform::Button> ok_;
    std::unique_ptr<platform::Button> cancel_;
};
