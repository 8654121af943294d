/*
 * Converts text-art colours to QColor after forcing every component, alpha included, into 0..1.
 */
#include "render/TextArtStyle.h"

#include <algorithm>
#include <cmath>

namespace {

double unit(double v)
{
    // NaN is tested first because std::clamp would pass NaN through unchanged.
    return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
}

} // namespace

QColor TextArtColor::toQColor() const
{
    return QColor::fromRgbF(float(unit(red())), float(unit(green())), float(unit(blue())), float(unit(a)));
}
