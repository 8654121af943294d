#include "render/AdjustmentStages.h"

#include "render/AdjustmentStage.h"
#include "render/NoiseStage.h"
#include "render/VignetteStage.h"

namespace render {

QImage runAdjustmentStages(QImage source, const AdjustmentArguments& arguments, const VignetteUse& vignette)
{
    QImage picture = applyAdjustments(source, arguments);
    source = QImage();
    if (vignette.allowed && arguments.enableargvignette)
        picture = doVignette(picture, arguments.argvignette, arguments.vignettecolor, vignette.exportBaseWidth);
    return doNoise(std::move(picture), arguments.argnoise);
}

} // namespace render
