/*
 * Turns first, then mirrors, for both a place and a slant.
 */
#include "text/PictureTurn.h"

#include <cmath>

platform::Point PictureTurn::fraction(platform::Point before) const
{
    platform::Point p = before;
    // Folds any count into 0 to 3: -1 gives 3, 5 gives 1.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    for (int i = 0; i < turns; ++i)
        p = {1 - p.y, p.x};
    if (mirrorX)
        p.x = 1 - p.x;
    if (mirrorY)
        p.y = 1 - p.y;
    return p;
}

double PictureTurn::angle(double before) const
{
    double degrees = before + 90.0 * quarterTurns;
    // One mirror reverses the turn; both mirrors together cancel.
    if (mirrorX != mirrorY)
        degrees = -degrees;
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}
