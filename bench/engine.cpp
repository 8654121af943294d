// The engine's hand-off in and out around one cheap operation (the library's sepia), next to the same
// work done with bare library calls, at display size and at a 24-megapixel photo; then each step the
// engine computes itself against the library's call for the same step.
#include "BenchSupport.h"
#include "modal/EngineParams.h"
#include "modal/IMEffectModule.h"

#include <wand/MagickWand.h>

#include <QImage>

#include <utility>

namespace {

constexpr double kSepiaThreshold = 0.8 * 65535;

QImage photo(int w, int h)
{
    return bench::paintedPhoto(w, h,
                               [w, h](int x, int y) { return qRgb((x * 255) / w, (y * 255) / h, (x + y) & 255); });
}

void BM_Engine(benchmark::State& state)
{
    const QImage source = photo(int(state.range(0)), int(state.range(1)));
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    EngineParams params;
    params.neffectfunction = 157;
    params.radius = float(kSepiaThreshold);
    engine.setUsesOwnPixelCode(false);
    for (auto _ : state) {
        QImage result = engine.run(params, source);
        benchmark::DoNotOptimize(result.constBits());
    }
    engine.setUsesOwnPixelCode(true);
}

// One catalogue step (vignette 0x10, modulate 100,125,100, sepia 80%) through the engine, on its own
// pixel code (own = 1) or the library's call (own = 0).
void BM_OwnStep(benchmark::State& state)
{
    const QImage source = photo(int(state.range(0)), int(state.range(1)));
    const int code = int(state.range(2));
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    for (auto _ : state) {
        std::lock_guard lock(IMEffectModule::engineLock());
        engine.setDefaultValue();
        engine.setUsesOwnPixelCode(state.range(3) != 0);
        engine.setNeffectfunction(code);
        if (code == 226) {
            engine.setRadius(0);
            engine.setSigma(10);
            engine.setBrightness(0);
            engine.setContrast(0);
        } else if (code == 110) {
            engine.setRadius(100);
            engine.setSigma(125);
            engine.setBrightness(100);
        } else {
            engine.setRadius(float(kSepiaThreshold));
        }
        QImage result = engine.ConvertImageEffects(source);
        benchmark::DoNotOptimize(result.constBits());
    }
    IMEffectModule::sharedIMEffectModule().setUsesOwnPixelCode(true);
}

// The documented hand-off: constitute in, export out.
void BM_BareConstitute(benchmark::State& state)
{
    const QImage source = photo(int(state.range(0)), int(state.range(1)));
    IMEffectModule::sharedIMEffectModule(); // the library started, as in the program
    for (auto _ : state) {
        MagickWand* wand = NewMagickWand();
        MagickConstituteImage(wand, source.width(), source.height(), "BGRA", CharPixel, source.constBits());
        MagickSepiaToneImage(wand, kSepiaThreshold);
        QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
        MagickExportImagePixels(wand, 0, 0, source.width(), source.height(), "BGRA", CharPixel, result.bits());
        DestroyMagickWand(wand);
        benchmark::DoNotOptimize(result.constBits());
    }
}

// The calls the engine makes, without its checks, lists and clamp.
void BM_BareImport(benchmark::State& state)
{
    const QImage source = photo(int(state.range(0)), int(state.range(1)));
    IMEffectModule::sharedIMEffectModule();
    for (auto _ : state) {
        MagickWand* wand = NewMagickWand();
        PixelWand* background = NewPixelWand();
        MagickNewImage(wand, 1, 1, background);
        DestroyPixelWand(background);
        MagickSetImageExtent(wand, source.width(), source.height());
        MagickImportImagePixels(wand, 0, 0, source.width(), source.height(), "BGRA", CharPixel, source.constBits());
        MagickSepiaToneImage(wand, kSepiaThreshold);
        QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
        MagickExportImagePixels(wand, 0, 0, source.width(), source.height(), "BGRA", CharPixel, result.bits());
        DestroyMagickWand(wand);
        benchmark::DoNotOptimize(result.constBits());
    }
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Args({1000, 700})->Args({6000, 4000})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Engine)->Apply(sizes);
BENCHMARK(BM_BareConstitute)->Apply(sizes);
BENCHMARK(BM_BareImport)->Apply(sizes);
BENCHMARK(BM_OwnStep)->ArgNames({"w", "h", "code", "own"})->Apply([](benchmark::internal::Benchmark* b) {
    for (const auto& [w, h] : {std::pair{1000, 700}, std::pair{6000, 4000}})
        for (int code : {226, 110, 157})
            for (int own : {1, 0})
                b->Args({w, h, code, own});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
});

} // namespace

int main(int argc, char** argv)
{
    bench::useProgramPolicy();
    return bench::runBenchmarks(argc, argv);
}
