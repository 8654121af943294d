#pragma once

#include "render/AdjustmentArguments.h"

#include <QImage>

#include <optional>

namespace render {

// Whether a render runs the vignette, and at which scale.
struct VignetteUse {
    // The render variant shows the vignette when the values switch it on.
    bool allowed = true;
    // Set for a full-size render: the display picture's width (see doVignette).
    std::optional<double> exportBaseWidth;
};

// The adjustment stages in their order: the colour graph, the vignette when allowed and switched on,
// then the noise. The tilt-shift stage, when on, follows the result. `pixelScale` is the source's
// pixels per canvas point (the render's pixel scale): the sharpening reaches that much further, and
// without an export base width the vignette's radius, set in points, is that many pixels each. A null
// or empty source gives a null picture. A caller that hands its source over has it freed once the first
// stage is done, and the noise drawn over the last stage's own pixels.
QImage runAdjustmentStages(QImage source, const AdjustmentArguments& arguments, const VignetteUse& vignette,
                           double pixelScale = 1.0);

} // namespace render
