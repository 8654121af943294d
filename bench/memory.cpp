// The whole program's resident memory as a user meets it: the window the builder makes, a 1000 x 700
// photograph opened through the Open tool, then a click on every effect of the shipped catalogue in
// the browser. Reports the peak (VmHWM), what is resident once the window is made and once the picture
// is open, and what stays resident after the last click.
// TAVRIN_BENCH_PHOTO names a photograph to open instead of the generated one (scaled to 1000 x 700).
//
// Two saves as a user makes them, each in a fresh process of this program (so nothing an earlier case
// left resident counts): BM_SaveEveryStage opens a 6000 x 4000 photograph through the Open panel and
// saves it as JPEG with every stage on (Old Photo or the look TAVRIN_BENCH_EFFECT names, the "Warm
// Dust" light, the "Oak" border, every adjustment off neutral with the vignette, the tilt-shift at blur
// 10 and a text object); BM_OpenAndSave100MP opens a 12240 x 8160 photograph and saves it plainly. Each
// reports the peak resident memory of the open, of the save and of the whole session.
//
// BM_ReadProgressive24MP reads a 6000 x 4000 progressive JPEG through the program's reader alone, in a
// fresh process, as an open reads it and as a save does, and reports what each read added to the
// resident memory as a multiple of the decoded picture (the file's bytes, which the document keeps,
// included).
#include "BenchSupport.h"
#include "ProgramSave.h"

#include "app/EditorInterface.h"
#include "app/MainInterface.h"
#include "canvas/SuperView.h"
#include "effects/BrowserEffectItemView.h"
#include "effects/BrowserView.h"
#include "effects/EffectsViewController.h"
#include "platform/io/ImageIO.h"
#include "platform/io/ImageIOScaled.h"
#include "platform/services/Clock.h"
#include "platform/services/FakePresenters.h"
#include "platform/services/MemorySettings.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/Services.h"
#include "platform/services/UserDefaults.h"
#include "platform/services/Workspace.h"
#include "platform/ui/Button.h"
#include "render/EffectData.h"
#include "sharing/PrintPresenter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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

// The reads alone: what each adds to the resident memory, against the whole decoded picture. First the
// open's, which decodes no more than the largest display copy (the canvas at a 2x screen), then a save's,
// which decodes the whole picture.
int readOnce(QFile& out)
{
    const QString path = qEnvironmentVariable("TAVRIN_BENCH_MEMORY_PHOTO");
    double before = residentMiB();
    bench::resetPeakResident();
    QByteArray bytes;
    const platform::ImageReadResult shown = platform::readImageFileCovering(path, QSize(2000, 1300), &bytes);
    const double openPeak = bench::peakResidentMiB() - before;
    bytes = QByteArray();
    before = residentMiB();
    bench::resetPeakResident();
    const platform::ImageReadResult read = platform::readImageFile(path, &bytes);
    const double peak = bench::peakResidentMiB() - before;
    if (!read.ok() || !shown.ok())
        return 1;
    const double picture = double(read.image.sizeInBytes()) / (1024.0 * 1024.0);
    out.write(QStringLiteral("picture_MiB %1\nfile_MiB %2\nopen_read_peak_MiB %3\nopen_times_picture %4\n"
                             "read_peak_MiB %5\ntimes_picture %6\n")
                  .arg(picture)
                  .arg(double(bytes.size()) / (1024.0 * 1024.0))
                  .arg(openPeak)
                  .arg(openPeak / picture)
                  .arg(peak)
                  .arg(peak / picture)
                  .toUtf8());
    return 0;
}

// The session a child process runs, named by TAVRIN_BENCH_MEMORY_CASE, on the photograph
// TAVRIN_BENCH_MEMORY_PHOTO names; its figures go to the file TAVRIN_BENCH_MEMORY_OUT names, one
// "name value" a line.
int runSession()
{
    const QString which = qEnvironmentVariable("TAVRIN_BENCH_MEMORY_CASE");
    QFile out(qEnvironmentVariable("TAVRIN_BENCH_MEMORY_OUT"));
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    platform::applyMemorySettings();
    if (which == QLatin1String("read"))
        return readOnce(out);
    const QString target = QFileInfo(out.fileName()).absolutePath() + QStringLiteral("/saved.jpg");
    {
        bench::ProgramSave program(qEnvironmentVariable("TAVRIN_BENCH_MEMORY_PHOTO"));
        if (!program.loaded())
            return 1;
        if (which == QLatin1String("every")) {
            const EffectData& catalogue = EffectData::sharedEffectData();
            program.choose(bench::chosen(catalogue, "TAVRIN_BENCH_EFFECT", "Old Photo", bench::effectNamed),
                           bench::layerNamed(catalogue, "Warm Dust"), bench::layerNamed(catalogue, "Oak"));
            program.adjust();
            program.tiltShift(10);
            program.addText(QStringLiteral("Tavrin"));
        }
        const double opened = bench::peakResidentMiB();
        const bench::SaveRun run = program.save(target);
        out.write(QStringLiteral("open_peak_MiB %1\nsave_peak_MiB %2\npeak_MiB %3\nsave_s %4\nwritten %5\n")
                      .arg(opened)
                      .arg(run.peakMiB)
                      .arg(std::max(opened, run.peakMiB))
                      .arg(run.seconds)
                      .arg(run.ok ? 1 : 0)
                      .toUtf8());
    }
    IMEffectModule::shutdown();
    return 0;
}

// Runs `session` on a w x h photograph in a fresh process of this program; its figures as counters.
void runInChild(benchmark::State& state, const char* session, QSize size, bool progressive = false)
{
    QTemporaryDir folder;
    const QString photo = folder.path() + QStringLiteral("/photo.jpg");
    if (!bench::writePhotoFile(photo, size, progressive)) {
        state.SkipWithError("the photograph could not be written");
        return;
    }
    const QString figures = folder.path() + QStringLiteral("/figures.txt");
    qputenv("TAVRIN_BENCH_MEMORY_CASE", session);
    qputenv("TAVRIN_BENCH_MEMORY_PHOTO", photo.toLocal8Bit());
    qputenv("TAVRIN_BENCH_MEMORY_OUT", figures.toLocal8Bit());
    for (auto _ : state) {
        const bench::ProcessRun run = bench::runProcess(QStringLiteral("/proc/self/exe"), {});
        if (!run.ok)
            state.SkipWithError("the session failed");
        state.SetIterationTime(run.seconds);
    }
    qunsetenv("TAVRIN_BENCH_MEMORY_CASE");
    QFile file(figures);
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            state.counters[parts[0].toStdString()] = parts[1].toDouble();
    }
}

void BM_SaveEveryStage(benchmark::State& state)
{
    runInChild(state, "every", QSize(6000, 4000));
}
BENCHMARK(BM_SaveEveryStage)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_OpenAndSave100MP(benchmark::State& state)
{
    runInChild(state, "plain", QSize(12240, 8160));
}
BENCHMARK(BM_OpenAndSave100MP)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_ReadProgressive24MP(benchmark::State& state)
{
    runInChild(state, "read", QSize(6000, 4000), true);
}
BENCHMARK(BM_ReadProgressive24MP)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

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
    if (qEnvironmentVariableIsSet("TAVRIN_BENCH_MEMORY_CASE"))
        return runSession();
    return bench::runBenchmarks(argc, argv);
}
