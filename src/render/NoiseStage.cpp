#include "render/NoiseStage.h"

#include "modal/IMEffectModule.h"

#include <mutex>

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
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    std::lock_guard guard(IMEffectModule::engineLock());
    engine.setNeffectfunction(kAddNoiseCode);
    engine.setRadius(float(argnoise));
    engine.setNenum(kUniformNoise);
    const QImage noisy = engine.ConvertImageEffects(picture);
    return noisy.isNull() ? picture : noisy;
}

} // namespace render
