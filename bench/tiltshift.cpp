// Tilt-shift without the editor: our Gaussian against the library's (engine code 73, radius = sigma = b)
// at display size and at 24 megapixels, and the mask and composition at display size. With the editor:
// a drag step (the press's handle operation through the window's dispatch, then the paint) at 1000 x 700.
#include "BenchSupport.h"
#include "effects/MyView.h"
#include "modal/IMEffectModule.h"
#include "platform/ui/Event.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Window.h"
#include "render/TiltShiftBlur.h"
#include "render/TiltShiftFrame.h"
#include "render/TiltShiftGeometryModel.h"
#include "render/TiltShiftMask.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <vector>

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

// The focus editor at 1000 x 700 in an offscreen window with display-sized pictures, as the open panel
// leaves it.
struct EditorRig {
    platform::View content{platform::Rect(0, 0, 1000, 700)};
    MyView editor{platform::Rect(0, 0, 1000, 700)};
    platform::Window window{platform::Rect(0, 0, 1000, 700)};
    QImage screen{1000, 700, QImage::Format_ARGB32_Premultiplied};

    explicit EditorRig(bool liner)
    {
        window.setContentView(&content);
        window.setKeyWindow(true);
        content.addSubview(&editor);
        editor.awakeFromNib();
        editor.setIsLiner(liner);
        const QImage sharp = bench::photo(1000, 700);
        editor.setDueBlurimg(sharp);
        editor.setDueEffectimg(getTiltShiftBlurImage(sharp, 3));
    }
    ~EditorRig() { window.setContentView(nullptr); }

    void send(platform::EventType type, platform::Point p) { window.dispatch(platform::Event::mouse(type, p)); }
    void paint()
    {
        QPainter painter(&screen);
        platform::Graphics g(painter, 700);
        content.paintTree(g);
    }
};

// A drag scenario: where the press lands and where the nth step goes.
struct DragScenario {
    bool liner;
    platform::Point press;
    platform::Point (*step)(int n);
};

// Steps of the pointer, the nth of a drag.
platform::Point wander(int n)
{
    return {500 + 150 * std::sin(n * 0.2), 350 + 80 * std::cos(n * 0.13)};
}
platform::Point alongTheRim(int n)
{
    return {900 + 90 * std::sin(n * 0.2), 350 + 40 * std::sin(n * 0.1)};
}
platform::Point roundTheCentre(int n)
{
    return {500 + 300 * std::cos(n * 0.05), 350 + 300 * std::sin(n * 0.05)};
}
platform::Point upAndDown(int n)
{
    return {100, 420 + 60 * std::sin(n * 0.2)};
}
// From 88 to 92 degrees and back.
platform::Point throughTheUpright(int n)
{
    const double a = (90 + 2 * std::sin(n * 0.3)) * M_PI / 180;
    return {500 + 300 * std::cos(a), 350 + 300 * std::sin(a)};
}

const DragScenario DragScenarios[] = {
    // Ellipse: the centre, the outer rim (near its right end, off the axis), the horizontal axis.
    {false, {500, 350}, wander},
    {false, {996, 360}, alongTheRim},
    {false, {990, 350}, roundTheCentre},
    // Band: the centre, the upper inner line, the centre line turned, then turned through the upright.
    {true, {500, 350}, wander},
    {true, {100, 466.67}, upAndDown},
    {true, {50, 350}, roundTheCentre},
    {true, {50, 350}, throughTheUpright},
};

// 100 drag steps per run, each through the window's dispatch and followed by the paint. Median and
// 95th percentile per step over every run.
void BM_TiltShiftDragStep(benchmark::State& state)
{
    const DragScenario& scenario = DragScenarios[state.range(0)];
    EditorRig rig(scenario.liner);
    std::vector<double> times;
    for (auto _ : state) {
        // Every run starts from the first layout, painted as opening the panel paints it.
        rig.editor.upSizeForFirst();
        rig.editor.changeLinerState(scenario.liner);
        rig.paint();
        rig.send(platform::EventType::LeftMouseDown, scenario.press);
        for (int n = 0; n < 100; ++n) {
            const auto start = std::chrono::steady_clock::now();
            rig.send(platform::EventType::LeftMouseDragged, scenario.step(n));
            rig.paint();
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        rig.send(platform::EventType::LeftMouseUp, scenario.step(99));
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[std::min(times.size() - 1, std::size_t(double(times.size()) * 0.95))];
}

BENCHMARK(BM_TiltShiftDragStep)
    ->ArgName("scenario")
    ->DenseRange(0, int(std::size(DragScenarios)) - 1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    bench::useProgramPolicy();
    return bench::runBenchmarks(argc, argv);
}
