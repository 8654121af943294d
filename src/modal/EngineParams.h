#pragma once

#include "modal/IMEffectModule.h"

#include <optional>

// The parameters of one engine step, handed to IMEffectModule::run. A field left unset keeps the
// engine's value from the step before, as a light's or border's compositing set-up always has.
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
};
