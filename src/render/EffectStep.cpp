/*
 * Reads a step's stored text as typed values at the moment they are asked for, through the
 * platform number helpers. Gathers everything the engine needs into one EngineParams. Colours are
 * the only lookup that can report that a key is absent.
 */
#include "render/EffectStep.h"

#include "platform/Numbers.h"

std::optional<RGBAd> EffectStep::color(const QString& key) const
{
    const auto it = colors_.constFind(key);
    // Absence gives nullopt rather than a default, so each caller such as engineParams picks its
    // own fallback.
    if (it == colors_.constEnd())
        return std::nullopt;
    return *it;
}

int EffectStep::intValue(const QString& key) const
{
    return platform::intValue(value(key));
}

float EffectStep::floatValue(const QString& key) const
{
    return platform::floatValue(value(key));
}

bool EffectStep::flagValue(const QString& key) const
{
    return platform::flagValue(value(key));
}

EngineParams engineParams(const EffectStep& step)
{
    using namespace effectkey;
    constexpr RGBAd kMissingColour{0, 0, 0, 0};
    EngineParams params;
    params.neffectfunction = step.intValue(xmlneffectfunction);
    params.channelIndex = step.intValue(xmlimchannel);
    params.radius = step.floatValue(xmlradius);
    params.sigma = step.floatValue(xmlsigma);
    params.brightness = step.floatValue(xmlbrightness);
    params.contrast = step.floatValue(xmlcontrast);
    params.nenum = step.intValue(xmlnenum);
    params.imboolval1 = step.flagValue(xmlimboolval1);
    params.imboolval2 = step.flagValue(xmlimboolval2);
    // A colour the step does not give becomes fully transparent black instead of failing the step.
    params.color1 = step.color(xmlcolor1).value_or(kMissingColour);
    params.color2 = step.color(xmlcolor2).value_or(kMissingColour);
    return params;
}
