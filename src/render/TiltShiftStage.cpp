/*
 * Decides whether the tilt-shift stage runs, turns its blur value into a whole radius, and
 * composes the sharp and blurred pictures through the mask. Any failure falls back to the sharp
 * picture.
 */
#include "render/TiltShiftStage.h"

#include "render/TiltShiftMask.h"

#include <cmath>
#include <limits>

namespace render {

bool tiltShiftRuns(const AdjustmentArguments& arguments, const QImage& mask)
{
    return arguments.enabletiltshiftblur && !mask.isNull();
}

int tiltShiftBlurRadius(double tiltshiftblur)
{
    // NaN, infinities and negative values give radius 0. Values above INT_MAX are clamped to
    // INT_MAX before the conversion.
    if (!std::isfinite(tiltshiftblur) || tiltshiftblur < 0)
        return 0;
    return int(std::min(std::trunc(tiltshiftblur), double(std::numeric_limits<int>::max())));
}

QImage doTiltShift(const QImage& sharp, const QImage& blurred, const QImage& mask)
{
    if (sharp.isNull() || mask.isNull())
        return sharp;
    const QImage composed = tiltShiftComposition(sharp, blurred, mask);
    return composed.isNull() ? sharp : composed;
}

} // namespace render
