#include "render/NoiseStage.h"

#include "modal/EngineParams.h"
#include "render/RenderLayers.h"

namespace render {

namespace {

// The engine's code for the library's noise call, and its uniform noise kind.
constexpr int kAddNoiseCode = 7;
constexpr int kUniformNoise = 0;

} // namespace

QImage doNoise(QImage picture, int argnoise)
{
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return QImage();
    if (argnoise == 0)
        return picture;
    EngineParams params;
    params.neffectfunction = kAddNoiseCode;
    params.radius = float(argnoise);
    params.nenum = kUniformNoise;
    // Each pixel draws its own numbers, so bands look as one pass does; at full size they spare the
    // library's two 16-bit copies of the whole picture.
    return runPixelwiseInBands(params, std::move(picture));
}

} // namespace render
