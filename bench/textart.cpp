// Text art: laying out "Input Your Text" (DejaVu Sans Bold 36, one line) and rendering it at its
// natural scale in two styles, at 1x (the canvas) and at 8.3x (about 2900 x 690 px, a 6000-px export
// of a 724-point picture). The default style has a shadow, a stroke and a three-colour linear
// gradient; the full one adds a glow with a tint and fills with a tiled texture. "peak_MB" is the
// largest growth of resident memory during the first render: run one benchmark alone
// (--benchmark_filter) for a figure that memory freed by earlier ones does not hide.
#include "BenchSupport.h"
#include "platform/services/ProgramPaths.h"
#include "render/TextArtRenderer.h"
#include "render/TextLayout.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>
#include <unistd.h>

namespace {

QFont benchFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPointSizeF(36);
    return font;
}

const QString kText = QStringLiteral("Input Your Text");

TextArtSnapshot snapshot(bool full)
{
    const auto layout = layoutText(kText, benchFont(), 0);
    TextArtSnapshot s;
    s.letters = layout->letters;
    s.boundRect = platform::Rect(0, 0, layout->bound.size.width + 25, layout->bound.size.height + 25);
    s.style.colorMode_t = 2;
    if (full) {
        s.style.isGlow_t = true;
        s.style.isTint_t = true;
        s.style.disPlayMode_t = 1;
        s.style.imagePath_t = platform::resourcesPath() + QStringLiteral("/lighttexture04.jpg");
        s.style.isPattern_t = true;
    }
    return s;
}

// Resident megabytes now.
double residentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The largest growth of resident memory while `work` runs, sampled every half millisecond.
template <typename Work> double peakGrowth(Work&& work)
{
    const double before = residentMegabytes();
    std::atomic<bool> done{false};
    double peak = before;
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak, residentMegabytes());
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    work();
    peak = std::max(peak, residentMegabytes());
    done = true;
    sampler.join();
    return std::max(peak, residentMegabytes()) - before;
}

void BM_Layout(benchmark::State& state)
{
    const QFont font = benchFont();
    benchmark::DoNotOptimize(layoutText(kText, font, 0)); // the first call loads the font
    for (auto _ : state)
        benchmark::DoNotOptimize(layoutText(kText, font, 0));
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMillisecond);

void BM_Render(benchmark::State& state)
{
    const bool full = state.range(0) != 0;
    const float scale = float(state.range(1)) / 10;
    const TextArtSnapshot s = snapshot(full);
    // The first render reads the texture; it also gives the peak memory of one render.
    // The library calls this function more than once; only the first call sees a fresh process.
    static std::map<std::pair<bool, float>, double> firstPeak;
    QSize size;
    const double peak = peakGrowth([&] { size = renderTextArt(s, scale, scale).size(); });
    state.counters["peak_MB"] = firstPeak.try_emplace({full, scale}, peak).first->second;
    for (auto _ : state)
        benchmark::DoNotOptimize(renderTextArt(s, scale, scale));
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
    state.SetLabel(full ? "full" : "default");
}
BENCHMARK(BM_Render)->Args({0, 10})->Args({1, 10})->Args({0, 83})->Args({1, 83})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenUnlessSet();
    QGuiApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
