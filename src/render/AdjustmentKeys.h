/*
 * Names the eleven entries of an adjustment record as constexpr Latin-1 strings; each spelling
 * matches its field in AdjustmentArguments and is what AdjustmentArguments::value compares keys
 * against.
 */
#pragma once

#include <QLatin1String>

// The keys of an adjustment record (AdjustmentArguments).
namespace adjustmentkey {

inline constexpr QLatin1String argbright{"argbright"};
inline constexpr QLatin1String argcontrast{"argcontrast"};
inline constexpr QLatin1String argsaturation{"argsaturation"};
inline constexpr QLatin1String argexposure{"argexposure"};
inline constexpr QLatin1String argsharpen{"argsharpen"};
inline constexpr QLatin1String argnoise{"argnoise"};
// argvignette is the radius and enableargvignette is the switch: runAdjustmentStages runs the
// vignette only when the switch is on.
inline constexpr QLatin1String argvignette{"argvignette"};
inline constexpr QLatin1String enableargvignette{"enableargvignette"};
inline constexpr QLatin1String vignettecolor{"vignettecolor"};
inline constexpr QLatin1String tiltshiftblur{"tiltshiftblur"};
inline constexpr QLatin1String enabletiltshiftblur{"enabletiltshiftblur"};

} // namespace adjustmentkey
