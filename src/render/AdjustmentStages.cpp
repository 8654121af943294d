/*
 * Runs the colour graph, then the optional vignette, then the noise over one picture, each stage
 * taking the previous one's result.
 */
#include "render/AdjustmentStages.h"

#include "render/AdjustmentStage.h"
#include "render/NoiseStage.h"
#include "render/VignetteStage.h"

namespace render {

QImage runAdjustmentStages(QImage source, const AdjustmentArguments& arguments, const VignetteUse& vignette,
                           double pixelScale)
{
    QImage picture = applyAdjustments(source, arguments, pixelScale);
    source = QImage();
    if (vignette.allowed && arguments.enableargvignette) {
        // For example, argvignette 100 at pixelScale 2 gives a 200-pixel radius; with an export
        // base width the 100 passes unchanged, together with that width.
        const double radius = vignette.exportBaseWidth ? arguments.argvignette : arguments.argvignette * pixelScale;
        picture = doVignette(picture, radius, arguments.vignettecolor, vignette.exportBaseWidth);
    }
    return doNoise(std::move(picture), arguments.argnoise);
}

} // namespace render
