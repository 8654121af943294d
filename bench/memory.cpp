// The whole program's resident memory as a user meets it: the window the builder makes, a 1000 x 700
// photograph opened through the Open tool, then a click on every effect of the shipped catalogue in
// the browser. Reports the peak (VmHWM), what is resident once the window is made and once the picture
// is open, and what stays resident after the last click.
// TAVRIN_BENCH_PHOTO names a photograph to open instead of the generated one (scaled to 1000 x 700).
#include "BenchSupport.h"

#include "app/EditorInterface.h"
#include "app/MainInterface.h"
#include "canvas/SuperView.h"
#include "effects/BrowserEffectItemView.h"
#include "effects/BrowserView.h"
#include "effects/EffectsViewController.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/FakePresenters.h"
#include "platform/ImageIO.h"
#include "platform/NotificationCenter.h"
#include "platform/Services.h"
#include "platform/UserDefaults.h"
#include "platform/Workspace.h"
#include "sharing/PrintPresenter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

// The process's resident memory now (VmRSS) in MiB.
double residentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

class NoPrinting : public PrintPresenter {
public:
    bool runPrintPanel(QPrinter&) override { return false; }
};

class NoDesktop : public platform::Workspace {
public:
    bool openURL(const QUrl&) override { return false; }
    bool openFile(const QString&) override { return false; }
};

// The photograph to open, written as a JPEG in `folder`.
QString writePhoto(const QString& folder)
{
    QImage photo;
    if (const auto path = bench::setting("TAVRIN_BENCH_PHOTO"))
        photo = QImage(*path).scaled(1000, 700, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (photo.isNull())
        photo = bench::photo(1000, 700);
    const QString path = folder + QStringLiteral("/photo.jpg");
    platform::writeJPEG(photo.convertToFormat(QImage::Format_ARGB32_Premultiplied), path, 0.9);
    return path;
}

void BM_OpenAndClickEveryEffect(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir folder;
        platform::ManualClock clock;
        platform::Clock::setShared(&clock);
        platform::FakePresenters presenters([](const QString&) {});
        NoDesktop desktop;
        NoPrinting print;
        platform::Services services(platform::UserDefaults::standard(), platform::NotificationCenter::defaultCenter(),
                                    clock, presenters, desktop);
        const std::unique_ptr<MainInterface> ui = loadMainInterface(services, defaultMetrics, print);
        EditorInterface& e = *ui->editor;
        const double launched = residentMiB();

        presenters.scriptOpenPanel({writePhoto(folder.path())});
        e.canvas->btnload->action()(e.canvas->btnload);
        QElapsedTimer waited;
        waited.start();
        while (e.canvas->isLoading() && waited.elapsed() < 120000) {
            QThread::msleep(2);
            clock.advance(0.1);
        }
        if (e.canvas->isLoading()) {
            state.SkipWithError("the picture did not load");
            return;
        }
        const double opened = residentMiB();

        EffectsViewController& browser = *e.browserview->getEvc();
        const int cells = browser.count();
        // Cell 0 is the picture as it is; each later one is an effect.
        for (int cell = 1; cell < cells; ++cell)
            platform::NotificationCenter::defaultCenter().postNotification(BrowserEffectItemView::UPDTESELECTITEMVIEW,
                                                                           browser.itemAtIndex(cell));
        state.counters["effects"] = cells - 1;
        state.counters["launched_MiB"] = launched;
        state.counters["opened_MiB"] = opened;
        state.counters["after_MiB"] = residentMiB();
        state.counters["peak_MiB"] = bench::peakResidentMiB();
        // What the program still holds, against what the allocator keeps for reuse.
        state.counters["heap_in_use_MiB"] = double(mallinfo2().uordblks) / (1024.0 * 1024.0);
        platform::Clock::setShared(nullptr);
    }
}

// One run: the figure is the peak of a single session, which a second run in the same process would
// only hide.
BENCHMARK(BM_OpenAndClickEveryEffect)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    bench::useProgramPolicy();
    bench::offscreenUnlessSet();
    // The program's folders and settings go to a scratch home, so a run leaves the user's alone.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    QApplication app(argc, argv);
    platform::UserDefaults::standard().useFile(home.filePath("defaults.ini"));
    QDir().mkpath(platform::logFolderPath());
    return bench::runBenchmarks(argc, argv);
}
