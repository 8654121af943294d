#pragma once

#include "render/AdjustmentArguments.h"
#include "render/EffectStep.h"

#include <QImage>
#include <QString>
#include <optional>
#include <vector>

// Everything the render layers read, as values: the main thread fills it from the live selection,
// carrier and catalogue, and the save thread renders from its own copy while the user goes on.
struct RenderInputs {
    int neffectselectedindex = -1;
    int nlightselectedindex = -1;
    int nborderselectedindex = -1;
    // The selected effect's steps in catalogue order; empty when the index names no effect.
    std::vector<EffectStep> effect;
    // The darkening effect (the catalogue's second effect) that some lights run first.
    std::vector<EffectStep> darkeffect;
    // The light record the light index names, if any.
    std::optional<EffectStep> light;
    // The border records to draw, in order (the one the border index names).
    std::vector<EffectStep> borders;
    bool isflip = false;
    bool isflop = false;
    // The turn in degrees ("rotation"): 0, 90, 180 or 270, quarter turns counter-clockwise.
    int nRation = 0;
    // The base builder's source: the display-size crop or first loaded picture.
    QImage source;
    // Where texture and frame names ("/name.png") are looked up.
    QString resourcesPath;
    // The working adjustment values, which every render reads.
    AdjustmentArguments adjustments;
    // The display picture's width in pixels, which the vignette radius is measured against; 0 when
    // none is shown.
    int displayWidth = 0;
    // The render's pixels per canvas point, by which every length read at canvas size is multiplied
    // (the effect steps' EngineParams::pixelScale, the adjustments, tilt-shift's blur): for the screen
    // the display copy's density, 1 or 2 on a high-density screen; a full-size render sets its own.
    double pixelScale = 1.0;
    // The tilt-shift focus area as the editor's mask, stretched over the picture of every size; null
    // while the stage is off. Taken on the main thread, so the save thread never reads the editor.
    QImage tiltshiftmask;
};
