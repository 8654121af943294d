#include "render/NoiseStage.h"

#include "modal/EngineParams.h"
#include "modal/IMEffectModule.h"


namespace render {

namespace {

// The engine's code for the library's noise call, and its uniform noise kind.
constexpr int kAddNoiseCode = 7;
constexpr int kUniformNoise = 0;

} // namespace

QImage doNoise(const QImage& picture, int argnoise)
{
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return QImage();
    if (argnoise == 0)
        return picture;
    EngineParams params;
    params.neffectfunction = kAddNoiseCode;
    params.radius = float(argnoise);
    params.nenum = kUniformNoise;
    const QImage noisy = IMEffectModule::sharedIMEffectModule().run(params, picture);
    return noisy.isNull() ? picture : noisy;
}

} // namespace render
