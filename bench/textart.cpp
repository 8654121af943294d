// Text art: laying out "Input Your Text" (DejaVu Sans Bold 36, one line) and rendering it at its
// natural scale in two styles, at 1x (the canvas) and at 8.3x (about 2900 x 690 px, a 6000-px export
// of a 724-point picture). The default style has a shadow, a stroke and a three-colour linear
// gradient; the full one adds a glow with a tint and fills with a tiled texture. "peak_MB" is the
// growth of the process's peak resident memory over the first render.
#include "BenchSupport.h"
#include "platform/ProgramPaths.h"
#include "render/TextArtRenderer.h"
#include "render/TextLayout.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <fstream>
#include <malloc.h>
#include <string>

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

// Kilobytes of a line of /proc/self/status ("VmHWM", "VmRSS").
long statusKilobytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0)
            return std::stol(line.substr(key.size() + 1));
    }
    return 0;
}

// Starts the peak over again at the present size.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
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
    const long before = statusKilobytes("VmRSS");
    resetPeak();
    const QSize size = renderTextArt(s, scale, scale).size();
    state.counters["peak_MB"] = (statusKilobytes("VmHWM") - before) / 1024.0;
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
    // As the program does: large buffers kept in the heap.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    QGuiApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
