#pragma once

#include "modal/IMEffectModule.h"

#include <optional>

// The parameters of one engine step, handed to IMEffectModule::run. A field left unset keeps the
// engine's value from the step before, as a light's or border's compositing set-up always has; the
// pixel scale is always the step's own.
struct EngineParams {
    // A channel index outside the catalogue's table: the mask of the step before stays.
    static constexpr int keepChannel = -1;

    int neffectfunction = 0;
    // The catalogue's channel index (see IMEffectModule::channelMaskForIndex).
    int channelIndex = keepChannel;
    // The library mask "the step before" means, for a caller that keeps its own sequence of steps
    // while other threads use the engine in between; unset, it is the engine's last one.
    std::optional<int> channelBefore;
    std::optional<float> radius;
    std::optional<float> sigma;
    std::optional<float> brightness;
    std::optional<float> contrast;
    std::optional<int> nenum;
    std::optional<bool> imboolval1;
    std::optional<bool> imboolval2;
    std::optional<RGBAd> color1;
    std::optional<RGBAd> color2;
    // The picture's long side over the long side of the copy the user judges the look on: 1 on the
    // canvas, below 1 for thumbnails, above 1 for full-size renders. The step's pixel lengths
    // (IMEffectLengths.h) and a recipe's own sizes are multiplied by it for this step alone, so two
    // threads rendering at different sizes never see each other's. Anything but a positive finite
    // number is 1.
    double pixelScale = 1.0;
};
