// The program's one resize operation (CreateScaledCGImage): a 24-megapixel photo down to
// display size, two enlargements and a same-size copy; plus the ARGB copy and the grey copy at display size.
#include "BenchSupport.h"
#include "modal/Utilities.h"

#include <QGuiApplication>
#include <QImage>

namespace {

// Red rises across the width and green down the height, so at w = 1000 pixel x = 500 gets red 127;
// blue is (x ^ y) & 255, giving a crosshatch the resize must carry.
QImage photo(int w, int h)
{
    return bench::paintedPhoto(w, h,
                               [w, h](int x, int y) { return qRgb((x * 255) / w, (y * 255) / h, (x ^ y) & 255); });
}

// The arguments are the source width and height, then the target's: a 6x reduction, a 6x
// enlargement, a 1.2x enlargement and a same-size copy.
void BM_CreateScaledCGImage(benchmark::State& state)
{
    const QImage source = photo(int(state.range(0)), int(state.range(1)));
    const float w = float(state.range(2));
    const float h = float(state.range(3));
    for (auto _ : state) {
        // Only this call is timed; the source is built once before the loop.
        QImage result = CreateScaledCGImage(source, w, h);
        benchmark::DoNotOptimize(result.constBits());
    }
}
BENCHMARK(BM_CreateScaledCGImage)
    ->Args({6000, 4000, 1000, 700})
    ->Args({1000, 700, 6000, 4000})
    ->Args({1000, 700, 1200, 840})
    ->Args({1000, 700, 1000, 700})
    ->Unit(benchmark::kMillisecond);

void BM_CreateARGBCopy(benchmark::State& state)
{
    const QImage source = photo(1000, 700);
    for (auto _ : state) {
        QImage result = CreateARGBCopy(source);
        benchmark::DoNotOptimize(result.constBits());
    }
}
BENCHMARK(BM_CreateARGBCopy)->Unit(benchmark::kMillisecond);

void BM_CreateGrayCGImage(benchmark::State& state)
{
    const QImage source = photo(1000, 700);
    for (auto _ : state) {
        QImage result = CreateGrayCGImage(source);
        benchmark::DoNotOptimize(result.constBits());
    }
}
BENCHMARK(BM_CreateGrayCGImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // This comes before the application object, since Qt picks its platform plugin when
    // QGuiApplication is constructed.
    bench::offscreenUnlessSet();
    QGuiApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
