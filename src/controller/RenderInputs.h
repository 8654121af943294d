#pragma once

#include "effects/EffectStep.h"
#include "platform/Geometry.h"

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
    // The first light record marked selected, if any.
    std::optional<EffectStep> light;
    // Every border record marked selected (one in practice).
    std::vector<EffectStep> borders;
    bool isflip = false;
    bool isflop = false;
    int nRation = 0;
    // The base builder's source: the display-size crop or first loaded picture.
    QImage source;
    // The carrier's frame: the size the light and border are made at on screen.
    platform::Size frameSize;
    // Where texture and frame names ("/name.png") are looked up.
    QString resourcesPath;
};
