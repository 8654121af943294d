#pragma once

#include "canvas/CanvasPanelsLink.h"

class AllArgumetView;
class CompareTool;
class IMEffectController;
class SuperView;
class VignetteView;

namespace platform {
class DoubleSlider;
}

// The vignette and adjustment panels and compare mode, behind the canvas's panel buttons. A panel
// opens into the slot above the tool bar, shrinking the picture area by its height, and holds every
// tool but its own button until OK or Cancel; its controls move values between themselves and the
// effect controller's working copy. The text and tilt-shift panels are not part of the program yet:
// their buttons stay off. Main thread only.
class OptionPanels : public CanvasPanelsLink {
public:
    OptionPanels(SuperView& canvas, VignetteView& vignette, AllArgumetView& arguments, CompareTool& compare);

    // Gives the panels' controls their actions; part of connecting the interface.
    void connectActions();

    // CanvasPanelsLink.
    void contrast() override;
    void openTextPanel() override {}
    void btnVignetteView() override;
    void btnArgumentview() override;
    void updateCompareImageState(bool isBtnRotation) override;
    void upVignetteData(double r, const platform::Rect& oldr, const platform::Rect& newr) override;
    VignetteNote noteVignette() const override;
    void restoreVignette(const VignetteNote& note) override;
    bool providesPanel(int nviewstate) const override;

    // The vignette panel's controls.
    void btnEnableVignetteRadius();
    void btnSetVignetteColor();
    void sliderVignetteRadius();
    void btnOKVignetteView();
    void btnCancelVignetteView();

    // The adjustment panel's controls.
    void sliderEffectBright();
    void sliderEffectContrast();
    void sliderEffectSaturation();
    void sliderEffectExposure();
    void sliderEffectSharpen();
    void sliderEffectNoise();
    void sliderEffectReset();
    void btnOKArgumentView();
    void btnCancelArgumentView();

    // Every text object loses its selection, and nothing stays selected in the layer.
    void hideAllText();

private:
    IMEffectController* imec() const;
    // Shows only the panel of `state` (none for 0) and refits the picture to the area left.
    void showPanel(int state);
    // The vignette panel's controls show the working values.
    void readVignetteValues();
    // The six sliders show the working values.
    void readArgumentValues();
    // The well stops taking the shared colour panel's picks.
    void deactivateWell();
    // Switches the vignette on first when it is off, as moving its controls asks for it.
    void enableVignetteForEdit();
    // A slider's value to the controller's operation of the same name.
    void passSlider(platform::DoubleSlider* slider, void (IMEffectController::*operation)(double));

    SuperView& canvas_;
    VignetteView& vignette_;
    AllArgumetView& arguments_;
    CompareTool& compare_;
};
