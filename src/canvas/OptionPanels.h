#pragma once

#include "canvas/CanvasPanelsLink.h"

class AllArgumetView;
class CompareTool;
class IMEffectController;
class SuperView;
class TextPanel;
class VignetteView;

namespace platform {
class DoubleSlider;
}

// The vignette and adjustment panels and compare mode, behind the canvas's panel buttons. A panel
// opens into the slot above the tool bar, shrinking the picture area by its height, and holds every
// tool but its own button until OK or Cancel; its controls move values between themselves and the
// effect controller's working copy. The text panel is its own object, reached through `setTextPanel`;
// the tilt-shift panel has its own link. Main thread only.
class OptionPanels : public CanvasPanelsLink {
public:
    OptionPanels(SuperView& canvas, VignetteView& vignette, AllArgumetView& arguments, CompareTool& compare);

    // Gives the panels' controls their actions; part of connecting the interface.
    void connectActions();

    // CanvasPanelsLink.
    void contrast() override;
    // Opens the text panel, when it is part of the program.
    void openTextPanel() override;
    void btnVignetteView() override;
    void btnArgumentview() override;
    void btnRemoveText() override;
    void btnOKTextView() override;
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

    // The text panel behind the text button; without it the button stays off.
    void setTextPanel(TextPanel* panel) { textPanel_ = panel; }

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
    TextPanel* textPanel_ = nullptr;
};
