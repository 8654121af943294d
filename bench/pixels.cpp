// The shipped looks built on wide Gaussian blurs and on the vignette, through the engine as a save runs
// them: a 24-megapixel photo at the pixel scale a 724-pixel display copy gives it. TAVRIN_BENCH_OWN=0
// runs them on the library instead, for the figures before our own filters.
#include "BenchSupport.h"
#include "modal/EngineParams.h"
#include "modal/IMEffectModule.h"
#include "pixels/GaussianBlur.h"
#include "render/EffectData.h"
#include "render/EffectStep.h"

#include <QImage>

#include <cstdint>
#include <mutex>
#include <vector>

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

// One Gaussian blur (code 73) of a 24-megapixel photo at sigmas around where our blur takes over from the
// library's kernel.
void BM_GaussianBlur(benchmark::State& state)
{
    static const QImage source = bench::photo(kWidth, kHeight);
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    EngineParams params;
    params.neffectfunction = 73;
    params.radius = 0;
    params.sigma = float(state.range(0));
    for (auto _ : state) {
        std::lock_guard lock(IMEffectModule::engineLock());
        engine.setUsesOwnPixelCode(state.range(1) != 0);
        const QImage result = engine.run(params, source);
        engine.setUsesOwnPixelCode(true);
        benchmark::DoNotOptimize(result.constBits());
    }
}

BENCHMARK(BM_GaussianBlur)
    ->ArgNames({"sigma", "own"})
    ->ArgsProduct({{2, 3, 4, 6, 8, 33}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// Our recursive Gaussian alone on a 24-megapixel buffer of 16-bit values: the same time at every sigma.
void BM_RecursiveGaussian(benchmark::State& state)
{
    std::vector<std::uint16_t> values(std::size_t(kWidth) * kHeight * 4);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = std::uint16_t((i * 2654435761u) >> 16);
    for (auto _ : state)
        pixels::gaussianBlur({values.data(), kWidth, kHeight, kWidth}, double(state.range(0)),
                             {true, true, true, false});
    benchmark::DoNotOptimize(values.data());
}

BENCHMARK(BM_RecursiveGaussian)
    ->ArgName("sigma")
    ->Arg(2)
    ->Arg(33)
    ->Arg(330)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    bench::useProgramPolicy();
    return bench::runBenchmarks(argc, argv);
}
