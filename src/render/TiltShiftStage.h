#pragma once

#include "render/AdjustmentArguments.h"

#include <QImage>

namespace render {

// The stage is on and has a focus area to compose through.
bool tiltShiftRuns(const AdjustmentArguments& arguments, const QImage& mask);

// The blur value the stage uses: the integer part (3.7 blurs as 3); fractional Gaussian widths are
// off-centre, so only whole ones are run.
int tiltShiftBlurRadius(double tiltshiftblur);

// The stage: `sharp` inside the focus area, `blurred` outside, through `mask` stretched to the
// pictures' size. A composition that cannot be made leaves the sharp picture.
QImage doTiltShift(const QImage& sharp, const QImage& blurred, const QImage& mask);

} // namespace render
