#pragma once

#include "platform/Geometry.h"

#include <QLatin1String>
#include <QString>

// The keys of the confirmed tilt-shift focus area (the canvas's `tiltshifdic`).
namespace tiltshiftkey {
inline constexpr QLatin1String tiltshiftinnerframe{"tiltshiftinnerframe"};
inline constexpr QLatin1String tiltshiftouterframe{"tiltshiftouterframe"};
inline constexpr QLatin1String tiltshiftangle{"tiltshiftangle"};
inline constexpr QLatin1String tiltshiftislinear{"tiltshiftislinear"};
} // namespace tiltshiftkey

// The confirmed focus area in the editor's coordinates at the time it was recorded or rescaled: the
// inner and outer views' frames in the rectangle-string form, the angle and the mode. Memory only.
struct TiltShiftGeometry {
    QString tiltshiftinnerframe;
    QString tiltshiftouterframe;
    float tiltshiftangle = 0;
    // Band (linear) when set, ellipse otherwise.
    bool tiltshiftislinear = false;

    platform::Rect innerFrame() const { return platform::rectFromString(tiltshiftinnerframe); }
    platform::Rect outerFrame() const { return platform::rectFromString(tiltshiftouterframe); }
    void setFrames(const platform::Rect& inner, const platform::Rect& outer)
    {
        tiltshiftinnerframe = platform::stringFromRect(inner);
        tiltshiftouterframe = platform::stringFromRect(outer);
    }
};

// `r` scaled from the old frame's size to the new one's; every quotient and product is rounded to a
// 32-bit real. An empty old frame leaves `r` as it is.
platform::Rect getRect(const platform::Rect& r, const platform::Rect& newRect, const platform::Rect& oldRect);
