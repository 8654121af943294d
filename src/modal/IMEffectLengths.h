#pragma once

#include <cstddef>
#include <optional>
#include <sys/types.h>

// Which of a step's parameters are lengths in pixels. Catalogue numbers are written for a picture of
// canvas size; a thumbnail or a full-size render multiplies its lengths by the pixel scale (the
// picture's long side over the long side of the copy the user judges on), so a look is the same at
// every size. Angles, percentages, factors, counts and colours never scale.
struct EffectLengths {
    bool radius = false;
    bool sigma = false;
    bool brightness = false;
    bool contrast = false;
};

// The four numeric parameters of one step, as the engine holds them.
struct EffectParameters {
    float radius = 0;
    float sigma = 0;
    float brightness = 0;
    float contrast = 0;
};

// The lengths of a single-operation code; no lengths for a recipe (its own sizes scale inside it);
// nothing for a code without an operation.
std::optional<EffectLengths> effectLengths(int code);

// `parameters` with the lengths of `code` multiplied by `scale`; everything else as given.
EffectParameters scaledParameters(int code, EffectParameters parameters, double scale);

// Parameters become sizes and offsets by truncation toward zero. Beyond that, NaN and negative sizes give
// 0 and everything saturates at the int32 range, so no float ever reaches an undefined conversion and the
// library refuses absurd sizes instead of wrapping them.
size_t effectSize(float value);
ssize_t effectInt(float value);
