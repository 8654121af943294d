// The Save command as a user waits for it: a photograph opened in the program's window through the
// Open panel, a look chosen, and the save job from the window's snapshot to the written JPEG (quality
// 0.9), with the pixel scale the program gives the full-size render (the file's long side over the
// display copy's). Wall time and peak resident memory per save (VmHWM, reset before each save).
//
// BM_SavePlain: a 6000 x 4000 photograph turned by a quarter, saved without a look (decode, turn,
// encode), as JPEG and as PNG. BM_SaveLook/<name>: the same with each look of the shipped catalogue,
// with its multiple of the plain save; a table of every look's figures is printed at the end. A full
// run of the looks takes long: TAVRIN_BENCH_EFFECT names the looks to register (comma-separated), or
// --benchmark_filter picks them. TAVRIN_BENCH_LIGHT and TAVRIN_BENCH_BORDER add a light and a border
// to every look. BM_SaveLarge asks for 10667 x 16000 (the aspect lock's pair for the turned picture):
// it must write that file or fail with a message, never abort. BM_SaveTiltShift and BM_SaveAdjusted
// save with the tilt-shift or the adjustments and the vignette on; BM_AdjustmentsAtFullSize times the
// adjustment stages alone; BM_SaveLongText/N saves with a text object of N characters.
//
// BM_SavePhoto and BM_ConvertPhoto: an 18 MP photograph (5184 x 3456) unturned with the first look
// TAVRIN_BENCH_EFFECT names (Old Photo by default), saved by the program and drawn by ImageMagick's
// command line (convert, with the program's policy, as a whole process) with the look's pixel lengths
// multiplied by the program's pixel scale, so both draw the same picture. TAVRIN_BENCH_PHOTO names a
// photograph to use instead of the generated ones (resized for the 24 MP cases, at its own size here).
#include "BenchCatalogue.h"
#include "BenchSupport.h"
#include "ProgramSave.h"
#include "render/AdjustmentStages.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// The 24 MP photograph, or the 18 MP one (or TAVRIN_BENCH_PHOTO at its own size), written once.
QString photoFile(bool large)
{
    static std::map<bool, QString> written;
    if (!written.count(large)) {
        const auto named = bench::setting("TAVRIN_BENCH_PHOTO");
        QString path = scratch().path() + (large ? "/photo24.jpg" : "/photo18.jpg");
        if (!large && named)
            path = *named;
        else if (!bench::writePhotoFile(path, large ? QSize(6000, 4000) : QSize(5184, 3456)))
            path.clear();
        written[large] = path;
    }
    return written[large];
}

// One window at a time (a second one would answer the first one's notifications too), closed before
// the application object goes.
std::unique_ptr<bench::ProgramSave> window;

bench::ProgramSave* program(const QString& path, bool turned)
{
    static bool isTurned = false;
    if (!window || window->photoPath() != path || isTurned != turned) {
        window.reset();
        window = std::make_unique<bench::ProgramSave>(path);
        if (!window->loaded()) {
            window.reset();
            return nullptr;
        }
        if (turned)
            window->turn();
        isTurned = turned;
    }
    return window.get();
}

// The looks TAVRIN_BENCH_EFFECT names, else every look of the catalogue.
QStringList chosenLooks()
{
    QStringList looks;
    if (const auto names = bench::setting("TAVRIN_BENCH_EFFECT")) {
        for (const QString& name : names->split(',', Qt::SkipEmptyParts))
            looks << name.trimmed();
        return looks;
    }
    for (const Effect& effect : EffectData::sharedEffectData().effectarray())
        if (!effect.empty())
            looks << effect.front()->name();
    return looks;
}

int lightChosen()
{
    return bench::chosen(EffectData::sharedEffectData(), "TAVRIN_BENCH_LIGHT", QString(), bench::layerNamed);
}

int borderChosen()
{
    return bench::chosen(EffectData::sharedEffectData(), "TAVRIN_BENCH_BORDER", QString(), bench::layerNamed);
}

// One look's figures, for the table at the end.
struct Figures {
    QString look;
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMiB = 0;
    bool ok = false;
};
std::vector<Figures>& table()
{
    static std::vector<Figures> rows;
    return rows;
}

// Saves once per iteration; the mean time, the peak and the written file's size as counters.
Figures timeSaves(benchmark::State& state, bench::ProgramSave& open, int format = imageformat::jpeg,
                  QSize size = QSize())
{
    Figures figures;
    figures.ok = true;
    double total = 0;
    double cpu = 0;
    int runs = 0;
    QSize written;
    for (auto _ : state) {
        const bench::SaveRun run = open.save(scratch().path() + "/saved", format, size);
        state.SetIterationTime(run.seconds);
        total += run.seconds;
        cpu += run.cpuSeconds;
        ++runs;
        figures.peakMiB = std::max(figures.peakMiB, run.peakMiB);
        figures.ok = figures.ok && run.ok;
        written = run.written;
        if (!run.ok)
            state.SetLabel(run.error.toStdString());
    }
    figures.seconds = runs ? total / runs : 0;
    figures.cpuSeconds = runs ? cpu / runs : 0;
    state.counters["cpu_s"] = figures.cpuSeconds;
    state.counters["peak_MiB"] = figures.peakMiB;
    state.counters["written"] = figures.ok ? 1 : 0;
    state.counters["file_w"] = written.width();
    state.counters["file_h"] = written.height();
    state.counters["pixel_scale"] = open.pixelScale();
    return figures;
}

// The plain save's time as JPEG, for the looks' multiples: BM_SavePlain's when it ran, else one save.
double plainSeconds = 0;

double plainSecondsOf(bench::ProgramSave& open)
{
    if (plainSeconds == 0) {
        open.choose(-1, -1, -1);
        plainSeconds = open.save(scratch().path() + "/plain.jpg").seconds;
    }
    return plainSeconds;
}

void BM_SavePlain(benchmark::State& state)
{
    bench::ProgramSave* open = program(photoFile(true), true);
    if (!open) {
        state.SkipWithError("the photograph did not open");
        return;
    }
    open->choose(-1, -1, -1);
    const Figures figures = timeSaves(state, *open, int(state.range(0)));
    if (state.range(0) == imageformat::jpeg) {
        plainSeconds = figures.seconds;
        table().push_back(figures);
        table().back().look = "(plain save)";
    }
}
BENCHMARK(BM_SavePlain)
    ->ArgName("format")
    ->Arg(imageformat::jpeg)
    ->Arg(imageformat::png)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_SaveLook(benchmark::State& state, const QString& look)
{
    bench::ProgramSave* open = program(photoFile(true), true);
    const int effect = bench::effectNamed(EffectData::sharedEffectData(), look);
    if (!open || effect < 0) {
        state.SkipWithError(open ? "no look of that name" : "the photograph did not open");
        return;
    }
    const double plain = plainSecondsOf(*open);
    open->choose(effect, lightChosen(), borderChosen());
    Figures figures = timeSaves(state, *open);
    figures.look = look;
    state.counters["x_plain"] = plain > 0 ? figures.seconds / plain : 0;
    table().push_back(figures);
}

// The turned photograph at 10667 x 16000 with the first look and the light and border chosen.
void BM_SaveLarge(benchmark::State& state)
{
    bench::ProgramSave* open = program(photoFile(true), true);
    if (!open) {
        state.SkipWithError("the photograph did not open");
        return;
    }
    open->choose(bench::effectNamed(EffectData::sharedEffectData(), chosenLooks().value(0)), lightChosen(),
                 borderChosen());
    timeSaves(state, *open, imageformat::jpeg, QSize(10667, 16000));
}
BENCHMARK(BM_SaveLarge)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The turned photograph with the tilt-shift on at blur b over the editor's first area.
void BM_SaveTiltShift(benchmark::State& state)
{
    bench::ProgramSave* open = program(photoFile(true), true);
    if (!open) {
        state.SkipWithError("the photograph did not open");
        return;
    }
    open->choose(-1, -1, -1);
    open->tiltShift(double(state.range(0)));
    timeSaves(state, *open);
    open->controller().dicnewargument().enabletiltshiftblur = false;
}
BENCHMARK(BM_SaveTiltShift)->ArgName("b")->Arg(3)->Arg(10)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

// The turned photograph with every adjustment slider off neutral and the vignette on.
void BM_SaveAdjusted(benchmark::State& state)
{
    bench::ProgramSave* open = program(photoFile(true), true);
    if (!open) {
        state.SkipWithError("the photograph did not open");
        return;
    }
    open->choose(-1, -1, -1);
    const AdjustmentArguments before = open->controller().dicnewargument();
    open->adjust();
    timeSaves(state, *open);
    open->controller().dicnewargument() = before;
    open->controller().dicnewokargument() = before;
}
BENCHMARK(BM_SaveAdjusted)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

// The turned photograph with one text object of N characters of words, added through the text panel
// in its own style; the object is removed again afterwards.
void BM_SaveLongText(benchmark::State& state)
{
    bench::ProgramSave* open = program(photoFile(true), true);
    if (!open) {
        state.SkipWithError("the photograph did not open");
        return;
    }
    open->choose(-1, -1, -1);
    const QString source = QStringLiteral("the quick brown fox jumps over a lazy dog while seven wizards quietly hex ");
    QString text;
    while (text.size() < state.range(0))
        text += source;
    open->addText(text.left(int(state.range(0))));
    timeSaves(state, *open);
    AssetCollectionView& layer = *open->editor().acv;
    if (!layer.nodes().empty()) {
        const platform::Size size = layer.nodes().back()->rootView()->frame().size;
        state.counters["object_w_pt"] = size.width;
        state.counters["object_h_pt"] = size.height;
        layer.deleteNodeAtIndex(int(layer.nodes().size()) - 1);
    }
}
BENCHMARK(BM_SaveLongText)->Arg(3000)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The adjustment stages alone over a 4000 x 6000 picture, as a save shown 483 x 724 runs them.
void BM_AdjustmentsAtFullSize(benchmark::State& state)
{
    const QImage picture = bench::photo(4000, 6000).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    AdjustmentArguments a;
    bench::moveEverySlider(a, double(float(0.96 * 724)));
    a.vignettecolor = QColor::fromRgbF(0.11f, 0.16f, 0.47f, 1.0f);
    double peakMiB = 0;
    for (auto _ : state) {
        bench::resetPeakResident();
        const auto start = std::chrono::steady_clock::now();
        const QImage out = render::runAdjustmentStages(picture, a, render::VignetteUse{true, 483.0});
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        peakMiB = std::max(peakMiB, bench::peakResidentMiB());
        benchmark::DoNotOptimize(out.constBits());
    }
    state.counters["peak_MiB"] = peakMiB;
}
BENCHMARK(BM_AdjustmentsAtFullSize)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

// The photograph of the comparison, unturned, with the first chosen look (Old Photo by default).
QString comparedLook()
{
    return bench::setting("TAVRIN_BENCH_EFFECT") ? chosenLooks().value(0) : QStringLiteral("Old Photo");
}

void BM_SavePhoto(benchmark::State& state)
{
    bench::ProgramSave* open = program(photoFile(false), false);
    if (!open) {
        state.SkipWithError("the photograph did not open");
        return;
    }
    open->choose(bench::effectNamed(EffectData::sharedEffectData(), comparedLook()), -1, -1);
    timeSaves(state, *open);
}
BENCHMARK(BM_SavePhoto)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

// ImageMagick's command line on the same file: decode, the look's steps at the program's pixel scale,
// JPEG at quality 90.
void BM_ConvertPhoto(benchmark::State& state)
{
    bench::ProgramSave* open = program(photoFile(false), false);
    const int effect = bench::effectNamed(EffectData::sharedEffectData(), comparedLook());
    if (!open || effect < 0) {
        state.SkipWithError(open ? "no look of that name" : "the photograph did not open");
        return;
    }
    const double scale = open->pixelScale();
    const auto steps =
        bench::commandLineSteps(EffectData::sharedEffectData().effectarray()[std::size_t(effect)], scale);
    if (!steps) {
        state.SkipWithError("the look has a step without a command-line option here");
        return;
    }
    state.SetLabel(steps->join(' ').toStdString());
    double peakMiB = 0;
    bool ok = true;
    for (auto _ : state) {
        const bench::ProcessRun run =
            bench::runProcess("convert", QStringList{open->photoPath()} + *steps +
                                             QStringList{"-quality", "90", scratch().path() + "/convert.jpg"});
        state.SetIterationTime(run.seconds);
        peakMiB = std::max(peakMiB, run.peakMiB);
        ok = ok && run.ok;
    }
    state.counters["peak_MiB"] = peakMiB;
    state.counters["written"] = ok ? 1 : 0;
    state.counters["pixel_scale"] = scale;
}
BENCHMARK(BM_ConvertPhoto)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

// Every look's time, its multiple of the plain save, its processor time and its peak, in the order they ran.
void printTable()
{
    if (table().empty())
        return;
    const double plain = plainSeconds;
    std::printf("\n%-28s %10s %9s %10s %10s\n", "look (24 MP save)", "seconds", "x plain", "peak MiB", "cpu s");
    for (const Figures& row : table())
        std::printf("%-28s %10.2f %9.2f %10.0f %10.2f%s\n", row.look.toUtf8().constData(), row.seconds,
                    plain > 0 ? row.seconds / plain : 0.0, row.peakMiB, row.cpuSeconds,
                    row.ok ? "" : "  (not written)");
}

} // namespace

int main(int argc, char** argv)
{
    bench::useProgramPolicy();
    QTemporaryDir home;
    bench::useScratchHome(home);
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    for (const QString& look : chosenLooks())
        benchmark::RegisterBenchmark(("BM_SaveLook/" + look).toStdString().c_str(), BM_SaveLook, look)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    const int status = bench::runBenchmarks(argc, argv);
    window.reset();
    printTable();
    return status;
}
