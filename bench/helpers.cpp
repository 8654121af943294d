// The program's one resize operation (CreateScaledCGImage): a 24-megapixel photo down to
// display size, two enlargements and a same-size copy; plus the ARGB copy and the grey copy at display size.
#include "modal/Utilities.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

QImage photo(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb((x * 255) / w, (y * 255) / h, (x ^ y) & 255);
    }
    return image;
}

void BM_CreateScaledCGImage(benchmark::State& state)
{
    const QImage source = photo(int(state.range(0)), int(state.range(1)));
    const float w = float(state.range(2));
    const float h = float(state.range(3));
    for (auto _ : state) {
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
