#pragma once

#include "canvas/VignetteNote.h"
#include "platform/Geometry.h"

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
class OptionPanels {
public:
    OptionPanels(SuperView& canvas, VignetteView& vignette, AllArgumetView& arguments, CompareTool& compare);

    // Gives the panels' controls their actions; part of connecting the interface.
    void connectActions();

    // The Compare tool.
    void contrast();
    // The panel buttons: the text panel, when it is part of the program, the vignette and the
    // adjustments; the tilt-shift panel is its own object.
    void openTextPanel();
    void btnVignetteView();
    void btnArgumentview();
    // The text panel's Remove: deletes the first selected object, closes the panel, refits the canvas
    // and refreshes the outline.
    void btnRemoveText();
    // The text panel's OK: the panel closes keeping its text, the tools come back and the objects are
    // placed again for the picture.
    void btnOKTextView();
    // The compare view follows a new rendering; a turn also moves it.
    void updateCompareImageState(bool isBtnRotation);
    // The vignette follows the picture's new display size.
    void upVignetteData(double r, const platform::Rect& oldr, const platform::Rect& newr);
    VignetteNote noteVignette() const;
    void restoreVignette(const VignetteNote& note);
    // Whether the panel of that view state (2 text, 3 tilt-shift, 4 vignette, 5 adjustments) is part of
    // the program; its button stays off otherwise.
    bool providesPanel(int nviewstate) const;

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
