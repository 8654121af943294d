#pragma once

#include "platform/Geometry.h"

// The option panels and compare mode as the canvas's tools reach them.
class CanvasPanelsLink {
public:
    virtual ~CanvasPanelsLink() = default;

    // The Compare tool.
    virtual void contrast() = 0;
    // The panel buttons; the tilt-shift panel has its own link.
    virtual void openTextPanel() = 0;
    virtual void btnVignetteView() = 0;
    virtual void btnArgumentview() = 0;
    // The text panel's Remove: deletes the first selected object, closes the panel, refits the canvas
    // and refreshes the outline.
    virtual void btnRemoveText() = 0;
    // The text panel's OK: the panel closes keeping its text, the tools come back and the objects are
    // placed again for the picture.
    virtual void btnOKTextView() = 0;
    // The compare view follows a new rendering; a turn also moves it.
    virtual void updateCompareImageState(bool isBtnRotation) = 0;

    // The vignette follows the picture's new display size.
    virtual void upVignetteData(double r, const platform::Rect& oldr, const platform::Rect& newr) = 0;

    // The vignette radius in both copies and its slider's range, as a mode that shows the picture at
    // another size notes them on entry, to put them back when it is left without a change.
    struct VignetteNote {
        double working = 0;
        double committed = 0;
        double minValue = 0;
        double maxValue = 0;
        double value = 0;
    };
    virtual VignetteNote noteVignette() const = 0;
    virtual void restoreVignette(const VignetteNote& note) = 0;

    // Whether the panel of that view state (2 text, 3 tilt-shift, 4 vignette, 5 adjustments) is part of
    // the program; its button stays off otherwise.
    virtual bool providesPanel(int nviewstate) const = 0;
};
