#pragma once

// The single-operation effect codes. Internal to the engine: it includes the image library's headers.
#include "IMEffectLengths.h"
#include "IMEffectModule.h"

#include <wand/MagickWand.h>

#include <array>
#include <cstddef>
#include <sys/types.h>

// What one operation may use: the engine's parameters, the conversion's pictures and the three argument
// lists the engine builds before every dispatch.
struct EffectCall {
    const IMEffectModule& engine;
    MagickWand* wand;
    MagickWand* second;
    std::array<double, 4> list4;
    std::array<double, 6> list6;
    const KernelInfo* unity;
};

struct EffectOperation {
    int code;
    const char* name; // the library call, as the failure line names it
    bool usesSecond;
    MagickBooleanType (*apply)(const EffectCall& call);
};

// The operation of an effect code, or null for a code without one.
const EffectOperation* findEffectOperation(int code);
