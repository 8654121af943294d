// Compare mode on the real window, offscreen, with the real clock in an event loop: the two copies
// slide apart for 0.3 s and back. Reported per animation: the frames painted and the work each frame
// costs (the frame changes the animation makes plus the host's paint), median and largest.
#include "BenchSupport.h"
#include "ProgramSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

void BM_CompareAnimation(benchmark::State& state)
{
    bench::OpenProgram program(bench::photo(int(state.range(0)), int(state.range(1))));
    bench::runLoopFor(0.5);
    SuperView& canvas = program.canvas();
    bench::PaintCounter counter;
    program.ui->host->installEventFilter(&counter);
    std::vector<double> frames;
    std::vector<double> painted;
    for (auto _ : state) {
        const int before = counter.count;
        QElapsedTimer whole;
        whole.start();
        canvas.contrast();
        // Every pass of the loop that did work during the animation is one frame's work.
        while (whole.elapsed() < 330) {
            QElapsedTimer pass;
            pass.start();
            const int paintsBefore = counter.count;
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (counter.count != paintsBefore)
                frames.push_back(double(pass.nsecsElapsed()) / 1e6);
        }
        state.SetIterationTime(double(whole.nsecsElapsed()) / 1e9);
        painted.push_back(counter.count - before);
    }
    std::sort(frames.begin(), frames.end());
    std::sort(painted.begin(), painted.end());
    state.counters["frames_min"] = painted.empty() ? 0 : painted.front();
    state.counters["frame_median_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["frame_max_ms"] = frames.empty() ? 0 : frames.back();
    program.ui->host->removeEventFilter(&counter);
}

BENCHMARK(BM_CompareAnimation)
    ->ArgNames({"w", "h"})
    ->Args({1000, 700})
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    bench::useScratchHome(home);
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
