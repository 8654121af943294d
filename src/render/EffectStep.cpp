#include "render/EffectStep.h"

#include "platform/Numbers.h"

std::optional<RGBAd> EffectStep::color(const QString& key) const
{
    const auto it = colors_.constFind(key);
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

void loadIntoEngine(const EffectStep& step, IMEffectModule& engine)
{
    using namespace effectkey;
    engine.setNeffectfunction(step.intValue(xmlneffectfunction));
    engine.setImchannel(IMEffectModule::channelMaskForIndex(step.intValue(xmlimchannel), engine.imchannel()));
    engine.setRadius(step.floatValue(xmlradius));
    engine.setSigma(step.floatValue(xmlsigma));
    engine.setBrightness(step.floatValue(xmlbrightness));
    engine.setContrast(step.floatValue(xmlcontrast));
    engine.setNenum(step.intValue(xmlnenum));
    engine.setImboolval1(step.flagValue(xmlimboolval1));
    engine.setImboolval2(step.flagValue(xmlimboolval2));
    engine.setColor1(step.color(xmlcolor1));
    engine.setColor2(step.color(xmlcolor2));
}
