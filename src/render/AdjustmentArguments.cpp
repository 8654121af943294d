/*
 * Compares the key with each adjustmentkey constant in turn and wraps the matching field in a
 * QVariant.
 */
#include "render/AdjustmentArguments.h"

QVariant AdjustmentArguments::value(const QString& key) const
{
    namespace k = adjustmentkey;
    if (key == k::argbright)
        return argbright;
    if (key == k::argcontrast)
        return argcontrast;
    if (key == k::argsaturation)
        return argsaturation;
    if (key == k::argexposure)
        return argexposure;
    if (key == k::argsharpen)
        return argsharpen;
    if (key == k::argnoise)
        return argnoise;
    if (key == k::argvignette)
        return argvignette;
    if (key == k::enableargvignette)
        return enableargvignette ? 1 : 0;
    if (key == k::vignettecolor)
        return vignettecolor;
    if (key == k::tiltshiftblur)
        return tiltshiftblur;
    if (key == k::enabletiltshiftblur)
        return enabletiltshiftblur;
    // Matching is exact and case-sensitive, because QString compared with QLatin1String compares
    // character by character, so a key such as "ArgBright" gets the invalid variant.
    return {};
}
