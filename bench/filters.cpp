// The looks whose library operations grow with their length (motion blur, oil paint, emboss, the ink
// sketch's erosion), run as the full-size render runs them: the catalogue's steps at the pixel scale of
// a 24-megapixel photograph over its 724-pixel display copy (about 8.3). own = 1 is the program's path,
// own = 0 the library's call for the same steps (minutes for the first three: run it with
// --benchmark_filter when it is wanted).
#include "BenchCatalogue.h"
#include "modal/IMEffectModule.h"
#include "render/RenderLayers.h"

#include <QImage>

namespace {

const char* const kLooks[] = {"Motion", "Oil Paint", "Emboss", "Ink Sketch"};

// The long side of the display copy the window makes of a photograph.
constexpr double kDisplayLongSide = 724;

void BM_LookAtFullSize(benchmark::State& state)
{
    const QImage source = bench::photo(int(state.range(1)), int(state.range(2)));
    static const EffectData catalogue;
    const int index = bench::effectNamed(catalogue, QString::fromLatin1(kLooks[state.range(0)]));
    if (index < 0) {
        state.SkipWithError("the look is not in the catalogue");
        return;
    }
    std::vector<EffectStep> steps;
    for (const EffectStepPtr& step : catalogue.effectarray()[std::size_t(index)])
        steps.push_back(*step);
    const double scale = std::max(source.width(), source.height()) / kDisplayLongSide;
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    engine.setUsesOwnPixelCode(state.range(3) != 0);
    for (auto _ : state) {
        QImage result = render::runEffect(steps, source, scale);
        benchmark::DoNotOptimize(result.constBits());
    }
    engine.setUsesOwnPixelCode(true);
    state.SetLabel(kLooks[state.range(0)]);
}

BENCHMARK(BM_LookAtFullSize)
    ->ArgNames({"look", "w", "h", "own"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int look = 0; look < int(std::size(kLooks)); ++look)
            for (int own : {1, 0})
                b->Args({look, 6000, 4000, own});
    })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    bench::useProgramPolicy();
    return bench::runBenchmarks(argc, argv);
}
