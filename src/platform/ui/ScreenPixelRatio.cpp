/*
 * Reports the screen's pixel ratio, or an override kept in an atomic so that any thread can read
 * it.
 */
#include "platform/ui/ScreenPixelRatio.h"

#include <QGuiApplication>
#include <atomic>
#include <cmath>

namespace platform {

namespace {

std::atomic<double> overrideRatio{0.0};

} // namespace

double screenPixelRatio()
{
    const double set = overrideRatio.load();
    if (set > 0)
        return set;
    const double ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // A ratio below 1, NaN or infinite falls back to 1.
    return std::isfinite(ratio) && ratio >= 1 ? ratio : 1.0;
}

void setScreenPixelRatioOverride(double ratio)
{
    overrideRatio.store(std::isfinite(ratio) && ratio > 0 ? ratio : 0.0);
}

} // namespace platform
