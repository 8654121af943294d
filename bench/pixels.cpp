// The shipped looks built on wide Gaussian blurs and on the vignette, through the engine as a save runs
// them: a 24-megapixel photo at the pixel scale a 724-pixel display copy gives it. TAVRIN_BENCH_OWN=0
// runs them on the library instead, for the figures before our own filters.
#include "BenchSupport.h"
#include "modal/EngineParams.h"
#include "modal/IMEffectModule.h"
#include "render/EffectData.h"
#include "render/EffectStep.h"

#include <QImage>

#include <mutex>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr double kSaveScale = 6000.0 / 724.0;

const char* const kLooks[] = {"Clarity",       "HDR Detail", "Grunge HDR", "Soft Focus",  "Sharpen",
                              "Charcoal",      "Stencil",    "Pencil",     "Bold Pencil", "Soft Sketch",
                              "Tinted Sketch", "Old Photo",  "Noir",       "Toy Camera",  "Pinhole"};

const Effect* findLook(const QString& name)
{
    for (const Effect& effect : EffectData::sharedEffectData().effectarray())
        if (!effect.empty() && effect.front()->type() == name)
            return &effect;
    return nullptr;
}

void BM_LookAtSaveSize(benchmark::State& state)
{
    const Effect* look = findLook(QString::fromLatin1(kLooks[state.range(0)]));
    if (!look) {
        state.SkipWithError("the look is not in the catalogue");
        return;
    }
    state.SetLabel(kLooks[state.range(0)]);
    static const QImage source = bench::photo(kWidth, kHeight);
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    const std::optional<QString> own = bench::setting("TAVRIN_BENCH_OWN");
    for (auto _ : state) {
        std::lock_guard lock(IMEffectModule::engineLock());
        engine.setDefaultValue();
        engine.setUsesOwnPixelCode(own.value_or(QStringLiteral("1")) != QStringLiteral("0"));
        QImage picture = source;
        for (const EffectStepPtr& step : *look) {
            EngineParams params = engineParams(*step);
            params.pixelScale = kSaveScale;
            picture = engine.run(params, picture);
            if (picture.isNull())
                break;
        }
        engine.setUsesOwnPixelCode(true);
        if (picture.isNull()) {
            state.SkipWithError("a step failed");
            break;
        }
        benchmark::DoNotOptimize(picture.constBits());
    }
}

BENCHMARK(BM_LookAtSaveSize)
    ->DenseRange(0, int(std::size(kLooks)) - 1)
    ->ArgName("look")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    bench::useProgramPolicy();
    return bench::runBenchmarks(argc, argv);
}
