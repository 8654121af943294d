// The adjustment stages at display size (1000 x 700) and full size (24 MP): the colour graph (colour
// controls, exposure and sharpening in one pass), the coloured vignette and the noise. Sliders off
// neutral as a user leaves them. No allocator settings: the program makes none, and the stages keep
// their scratch per worker.
#include "BenchSupport.h"
#include "render/AdjustmentStage.h"
#include "render/NoiseStage.h"
#include "render/VignetteStage.h"

#include <QImage>

#include <optional>

namespace {

AdjustmentArguments sliders(bool sharpen)
{
    AdjustmentArguments arguments;
    arguments.argbright = 0.05;
    arguments.argcontrast = 1.1;
    arguments.argsaturation = 1.2;
    arguments.argexposure = 0.3;
    arguments.argsharpen = sharpen ? 0.4 : 0.0;
    arguments.argnoise = 10;
    return arguments;
}

// range(0) x range(1), range(2): sharpening on.
void BM_ColourGraph(benchmark::State& state)
{
    const QImage source = bench::photo(int(state.range(0)), int(state.range(1)));
    const AdjustmentArguments arguments = sliders(state.range(2) != 0);
    for (auto _ : state) {
        QImage result = render::applyAdjustments(source, arguments);
        benchmark::DoNotOptimize(result.constBits());
    }
}
BENCHMARK(BM_ColourGraph)
    ->ArgNames({"w", "h", "sharpen"})
    ->Args({1000, 700, 1})
    ->Args({1000, 700, 0})
    ->Args({6000, 4000, 1})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// range(0) x range(1); the display picture is 1000 pixels wide with the default radius (0.96 x 1000),
// so the full-size render scales it.
void BM_Vignette(benchmark::State& state)
{
    const int w = int(state.range(0));
    const QImage source = bench::photo(w, int(state.range(1)));
    const std::optional<double> exportBaseWidth = w == 1000 ? std::nullopt : std::optional<double>(1000.0);
    for (auto _ : state) {
        QImage result = render::doVignette(source, 960.0, QColor(20, 10, 40), exportBaseWidth);
        benchmark::DoNotOptimize(result.constBits());
    }
}
BENCHMARK(BM_Vignette)
    ->ArgNames({"w", "h"})
    ->Args({1000, 700})
    ->Args({6000, 4000})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_Noise(benchmark::State& state)
{
    const QImage source = bench::photo(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        QImage result = render::doNoise(source, 10);
        benchmark::DoNotOptimize(result.constBits());
    }
}
BENCHMARK(BM_Noise)
    ->ArgNames({"w", "h"})
    ->Args({1000, 700})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::useProgramPolicy();
    return bench::runBenchmarks(argc, argv);
}
