// Tilt-shift without the editor: our Gaussian against the library's (engine code 73, radius = sigma = b)
// at display size and at 24 megapixels, and the mask and composition at display size.
#include "BenchSupport.h"
#include "modal/IMEffectModule.h"
#include "render/TiltShiftBlur.h"
#include "render/TiltShiftFrame.h"
#include "render/TiltShiftGeometryModel.h"
#include "render/TiltShiftMask.h"

#include <QImage>

#include <mutex>

namespace {

void blurSizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"b", "w", "h"})->Args({3, 1000, 700})->Args({10, 1000, 700})->Args({20, 1000, 700});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_TiltShiftBlur(benchmark::State& state)
{
    const QImage photo = bench::photo(int(state.range(1)), int(state.range(2)));
    for (auto _ : state) {
        QImage blurred = getTiltShiftBlurImage(photo, double(state.range(0)));
        benchmark::DoNotOptimize(blurred.constBits());
    }
}

void BM_LibraryGaussian(benchmark::State& state)
{
    const QImage photo = bench::photo(int(state.range(1)), int(state.range(2)));
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    for (auto _ : state) {
        std::lock_guard lock(IMEffectModule::engineLock());
        engine.setDefaultValue();
        engine.setNeffectfunction(73);
        engine.setRadius(float(state.range(0)));
        engine.setSigma(float(state.range(0)));
        QImage blurred = engine.ConvertImageEffects(photo);
        benchmark::DoNotOptimize(blurred.constBits());
    }
}

BENCHMARK(BM_TiltShiftBlur)->Apply(blurSizes);
BENCHMARK(BM_TiltShiftBlur)
    ->ArgNames({"b", "w", "h"})
    ->Args({5, 6000, 4000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LibraryGaussian)->Apply(blurSizes)->Iterations(3);
BENCHMARK(BM_LibraryGaussian)
    ->ArgNames({"b", "w", "h"})
    ->Args({5, 6000, 4000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A 1000 x 700 editor turned 30 degrees, as a drag leaves it; arg 0 band or ellipse.
TiltShiftGeometryModel turnedArea(bool liner)
{
    TiltShiftGeometryModel m;
    m.setBounds({1000, 700});
    m.setIsLiner(liner);
    m.upSizeForFirst();
    m.changeLinerState(liner);
    TiltShiftFrame inner = m.innerView(), outer = m.outerView();
    inner.setCenterRotation(30);
    outer.setCenterRotation(30);
    m.updateViews(inner.frame, outer.frame, liner, 30);
    return m;
}

// Arg 1: the ellipse's ring tile kept between steps (as an editor keeps it while sizes stay) or made anew.
void BM_TiltShiftMask(benchmark::State& state)
{
    const TiltShiftGeometryModel area = turnedArea(state.range(0) != 0);
    const QImage tile =
        state.range(1) ? tiltShiftRadialTile(area.innerView().size(), area.outerView().size()) : QImage();
    for (auto _ : state) {
        QImage mask = tiltShiftMask(area, tile);
        benchmark::DoNotOptimize(mask.constBits());
    }
}

BENCHMARK(BM_TiltShiftMask)
    ->ArgNames({"band", "keptTile"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The blend through the editor's 1000 x 700 mask, at display size or stretched over 24 megapixels.
void BM_TiltShiftComposition(benchmark::State& state)
{
    const QImage mask = tiltShiftMask(turnedArea(false));
    const QImage sharp = bench::photo(int(state.range(0)), int(state.range(1)));
    const QImage blurred = sharp.mirrored(true, false);
    for (auto _ : state) {
        QImage out = tiltShiftComposition(sharp, blurred, mask);
        benchmark::DoNotOptimize(out.constBits());
    }
}

BENCHMARK(BM_TiltShiftComposition)
    ->ArgNames({"w", "h"})
    ->Args({1000, 700})
    ->Args({6000, 4000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    bench::useProgramPolicy();
    return bench::runBenchmarks(argc, argv);
}
