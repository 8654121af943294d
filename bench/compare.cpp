// Compare mode on the real window, offscreen, with the real clock in an event loop: the two copies
// slide apart for 0.3 s and back. Reported per animation: the frames painted and the work each frame
// costs (the frame changes the animation makes plus the host's paint), median and largest.
#include "BenchSupport.h"
#include "app/EditorInterface.h"
#include "app/MainInterface.h"
#include "canvas/SuperView.h"
#include "platform/Button.h"
#include "platform/FakePresenters.h"
#include "platform/HostWidget.h"
#include "platform/NotificationCenter.h"
#include "platform/RealClock.h"
#include "platform/Services.h"
#include "platform/UserDefaults.h"
#include "platform/Workspace.h"
#include "sharing/PrintPresenter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

class NoWorkspace : public platform::Workspace {
public:
    bool openURL(const QUrl&) override { return false; }
    bool openFile(const QString&) override { return false; }
};

class NoPrinter : public PrintPresenter {
public:
    bool runPrintPanel(QPrinter&) override { return false; }
};

// Counts the host's paints.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Runs the event loop until `done` or `seconds` have passed.
template <typename Done> void runLoopUntil(Done done, double seconds)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < seconds * 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_CompareAnimation(benchmark::State& state)
{
    QTemporaryDir dir;
    platform::UserDefaults::standard().useFile(dir.path() + "/defaults.ini");
    platform::RealClock clock;
    platform::Clock::setShared(&clock);
    platform::FakePresenters presenters;
    NoWorkspace workspace;
    NoPrinter printer;
    platform::Services services(platform::UserDefaults::standard(), platform::NotificationCenter::defaultCenter(),
                                clock, presenters, workspace);
    {
        auto ui = loadMainInterface(services, defaultMetrics, printer);
        SuperView& canvas = *ui->editor->canvas;
        const QString photo = dir.path() + "/photo.png";
        bench::photo(int(state.range(0)), int(state.range(1))).save(photo);
        presenters.scriptOpenPanel({photo});
        canvas.btnload->action()(canvas.btnload);
        runLoopUntil([&] { return !canvas.isLoading(); }, 60);
        runLoopUntil([] { return false; }, 0.5);

        PaintCounter counter;
        ui->host->installEventFilter(&counter);
        std::vector<double> frames;
        std::vector<double> painted;
        for (auto _ : state) {
            const int before = counter.paints;
            QElapsedTimer whole;
            whole.start();
            canvas.contrast();
            // Every pass of the loop that did work during the animation is one frame's work.
            while (whole.elapsed() < 330) {
                QElapsedTimer pass;
                pass.start();
                const int paintsBefore = counter.paints;
                QApplication::processEvents(QEventLoop::AllEvents, 5);
                if (counter.paints != paintsBefore)
                    frames.push_back(double(pass.nsecsElapsed()) / 1e6);
            }
            state.SetIterationTime(double(whole.nsecsElapsed()) / 1e9);
            painted.push_back(counter.paints - before);
        }
        std::sort(frames.begin(), frames.end());
        std::sort(painted.begin(), painted.end());
        state.counters["frames_min"] = painted.empty() ? 0 : painted.front();
        state.counters["frame_median_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
        state.counters["frame_max_ms"] = frames.empty() ? 0 : frames.back();
        ui->host->removeEventFilter(&counter);
    }
    platform::Clock::setShared(nullptr);
    platform::UserDefaults::standard().useFile(QString());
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
    // The program's folders (log, settings) go to a scratch place, not the user's.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
