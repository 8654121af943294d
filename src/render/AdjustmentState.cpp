/*
 * Reset and radius updates for the three adjustment copies.
 */
#include "render/AdjustmentState.h"

void AdjustmentState::reset()
{
    // Folding the in-force vignette and tilt-shift settings into the defaults first lets the
    // whole-record copy below keep them.
    dicdefargument.argvignette = dicnewargument.argvignette;
    dicdefargument.enableargvignette = dicnewargument.enableargvignette;
    dicdefargument.vignettecolor = dicnewargument.vignettecolor;
    dicdefargument.tiltshiftblur = dicnewargument.tiltshiftblur;
    dicdefargument.enabletiltshiftblur = dicnewargument.enabletiltshiftblur;
    dicnewargument = dicdefargument;
    dicnewokargument = dicnewargument;
}

void AdjustmentState::setVignetteRadius(double radius)
{
    // Both copies are written so that a later cancel() does not bring back the old display size's
    // radius.
    dicnewargument.argvignette = radius;
    dicnewokargument.argvignette = radius;
}
