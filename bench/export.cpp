// A save to disk as the save thread runs it: a 6000 x 4000 JPEG photo turned by 90 degrees, a
// three-step effect, a texture light (which darkens first) and a nine-piece border from the shipped
// catalogue, rendered at full size from a snapshot and written as JPEG at quality 0.9 (once as PNG);
// also with the adjustments and the vignette on, and their stages alone.
// Wall time and peak resident memory per save (VmHWM, reset before each run). The large run asks for
// 10667 x 16000, the aspect lock's pair for the turned picture at 16000 high: it must write that file
// or fail with a message, never abort.
//
// TAVRIN_BENCH_EFFECT, TAVRIN_BENCH_LIGHT and TAVRIN_BENCH_BORDER choose the catalogue's effect, light
// and border by name ("none" for no light or border). With TAVRIN_BENCH_PHOTO naming a photograph, two
// more cases save that photograph at its own size and time ImageMagick's command line (convert, with
// the program's policy) doing the effect's steps on it, as a whole process.
#include "BenchCatalogue.h"
#include "BenchSupport.h"
#include "ProgramSupport.h"
#include "controller/IMEffectController.h"
#include "modal/IMEffectModule.h"
#include "platform/ImageIO.h"
#include "platform/ProgramPaths.h"
#include "render/AdjustmentStages.h"
#include "render/EffectData.h"
#include "render/RenderSnapshot.h"
#include "render/SaveJob.h"
#include "render/TiltShiftGeometryModel.h"
#include "render/TiltShiftMask.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>

namespace {

// The first three-step effect, for the default run.
QString firstThreeStepEffect(const EffectData& catalogue)
{
    for (const Effect& effect : catalogue.effectarray())
        if (effect.size() == 3)
            return effect.front()->name();
    return QString();
}

// The document as the save thread sees it: the photo's file bytes turned by 90 degrees, with the
// shipped catalogue's first three-step effect, its "Warm Dust" texture light and its "Oak" nine-piece
// border selected (or those the environment names).
struct Document {
    bench::Services services;
    IMEffectController controller{services.services};
    QByteArray filebytes;

    Document()
    {
        EffectData& catalogue = EffectData::sharedEffectData();
        controller.setNeffectselectedindex(
            bench::chosen(catalogue, "TAVRIN_BENCH_EFFECT", firstThreeStepEffect(catalogue), bench::effectNamed));
        const int light = bench::chosen(catalogue, "TAVRIN_BENCH_LIGHT", "Warm Dust", bench::layerNamed);
        const int border = bench::chosen(catalogue, "TAVRIN_BENCH_BORDER", "Oak", bench::layerNamed);
        for (const int layer : {light, border})
            if (layer >= 0)
                catalogue.lightandborderarray()[std::size_t(layer)]->setSelected(true);
        controller.setNlightselectedindex(light);
        controller.setNborderselectedindex(border);
        platform::encodeImage(bench::photo(6000, 4000), platform::ImageFileType::JPEG, 0.9, &filebytes);
    }

    // Without the effect when `effect` is false, to tell its share of the time from the rest.
    RenderSnapshot snapshot(QSize size, bool effect) const { return snapshotOf(filebytes, 90, size, effect); }

    RenderSnapshot snapshotOf(const QByteArray& bytes, int turn, QSize size, bool effect) const
    {
        RenderSnapshot s = controller.saveSnapshot(true, size);
        if (!effect)
            s.inputs.neffectselectedindex = -1;
        s.filebytes = bytes;
        s.inputs.nRation = turn;
        return s;
    }
};

Document& document()
{
    static Document doc;
    return doc;
}

// Saves `snapshot` (at `size`) as `format` once per iteration.
void runSaves(benchmark::State& state, Document& doc, const RenderSnapshot& snapshot, int format)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/saved";
    double peakMiB = 0;
    bool ok = true;
    for (auto _ : state) {
        bench::resetPeakResident();
        const auto start = std::chrono::steady_clock::now();
        SaveJob job([&](const RenderSnapshot& s) { return doc.controller.renderSaveImage(s); },
                    {snapshot, path, format, 0.9f});
        job.run();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        peakMiB = std::max(peakMiB, bench::peakResidentMiB());
        ok = ok && job.result().ok;
        if (!job.result().ok)
            state.SetLabel(job.result().error.toStdString());
    }
    state.counters["peak_MiB"] = peakMiB;
    state.counters["written"] = ok ? 1 : 0;
    state.counters["effect"] = doc.controller.neffectselectedindex();
    state.counters["light"] = doc.controller.nlightselectedindex();
    state.counters["border"] = doc.controller.nborderselectedindex();
    const QSize written = platform::readImageFileSize(path);
    state.counters["file_w"] = ok ? written.width() : 0;
    state.counters["file_h"] = ok ? written.height() : 0;
}

void BM_ExportSave(benchmark::State& state)
{
    Document& doc = document();
    const QSize size(int(state.range(0)), int(state.range(1)));
    runSaves(state, doc, doc.snapshot(size, state.range(2) != 0), int(state.range(3)));
}

// The photograph at its own size, unturned, as JPEG.
void BM_ExportPhoto(benchmark::State& state, const QString& photo)
{
    Document& doc = document();
    QFile file(photo);
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("TAVRIN_BENCH_PHOTO cannot be read");
        return;
    }
    const QByteArray bytes = file.readAll();
    runSaves(state, doc, doc.snapshotOf(bytes, 0, platform::readImageFileSize(photo), true), 0);
}

// ImageMagick's command line on the same photograph: decode, the effect's steps, JPEG at quality 90.
void BM_ConvertPhoto(benchmark::State& state, const QString& photo)
{
    const Document& doc = document();
    const int index = doc.controller.neffectselectedindex();
    const auto& effects = EffectData::sharedEffectData().effectarray();
    const auto steps = index >= 0 ? bench::commandLineSteps(effects[std::size_t(index)]) : QStringList();
    if (!steps) {
        state.SkipWithError("the effect has a step without a command-line option here");
        return;
    }
    QTemporaryDir dir;
    double peakMiB = 0;
    bool ok = true;
    for (auto _ : state) {
        const bench::ProcessRun run = bench::runProcess(
            "convert", QStringList{photo} + *steps + QStringList{"-quality", "90", dir.path() + "/out.jpg"});
        state.SetIterationTime(run.seconds);
        peakMiB = std::max(peakMiB, run.peakMiB);
        ok = ok && run.ok;
    }
    state.counters["peak_MiB"] = peakMiB;
    state.counters["written"] = ok ? 1 : 0;
}

// The turned photo at its own size: as JPEG, without the effect (to tell its share of the time) and
// as PNG; then the custom 10667 x 16000 as JPEG.
BENCHMARK(BM_ExportSave)
    ->ArgNames({"w", "h", "effect", "format"})
    ->Args({4000, 6000, 1, 0})
    ->Args({4000, 6000, 0, 0})
    ->Args({4000, 6000, 0, 2})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_ExportSave)
    ->ArgNames({"w", "h", "effect", "format"})
    ->Args({10667, 16000, 1, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The turned photo at its own size as JPEG with the tilt-shift on: blur b (in pixels of the saved
// picture) outside the default ellipse of a 483 x 724 editor, its mask stretched over the picture.
void BM_ExportSaveTiltShift(benchmark::State& state)
{
    Document& doc = document();
    RenderSnapshot snapshot = doc.snapshot(QSize(4000, 6000), true);
    TiltShiftGeometryModel area;
    area.setBounds({483, 724});
    area.setIsLiner(false);
    area.upSizeForFirst();
    snapshot.inputs.adjustments.enabletiltshiftblur = true;
    snapshot.inputs.adjustments.tiltshiftblur = double(state.range(0));
    snapshot.inputs.tiltshiftmask = tiltShiftMask(area);
    runSaves(state, doc, snapshot, 0);
}
BENCHMARK(BM_ExportSaveTiltShift)
    ->ArgName("b")
    ->Arg(3)
    ->Arg(10)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The adjustment panel's sliders off neutral (brightness 0.05, contrast 1.1, saturation 1.2, exposure
// 0.3, sharpness 0.4, noise 10) and the vignette on, as set on the turned photo shown 483 x 724.
constexpr int kShownWidth = 483;
AdjustmentArguments offNeutral()
{
    AdjustmentArguments a;
    a.argbright = 0.05;
    a.argcontrast = 1.1;
    a.argsaturation = 1.2;
    a.argexposure = 0.3;
    a.argsharpen = 0.4;
    a.argnoise = 10;
    a.enableargvignette = true;
    a.argvignette = double(float(0.96 * 724));
    a.vignettecolor = QColor::fromRgbF(0.11f, 0.16f, 0.47f, 1.0f);
    return a;
}

// The adjustment stages alone, as the save runs them on the 4000 x 6000 picture.
void BM_AdjustmentsAtFullSize(benchmark::State& state)
{
    const QImage picture = bench::photo(4000, 6000).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const AdjustmentArguments arguments = offNeutral();
    double peakMiB = 0;
    for (auto _ : state) {
        bench::resetPeakResident();
        const auto start = std::chrono::steady_clock::now();
        const QImage out =
            render::runAdjustmentStages(picture, arguments, render::VignetteUse{true, double(kShownWidth)});
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        peakMiB = std::max(peakMiB, bench::peakResidentMiB());
        benchmark::DoNotOptimize(out.constBits());
    }
    state.counters["peak_MiB"] = peakMiB;
}
BENCHMARK(BM_AdjustmentsAtFullSize)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

// The turned photo saved at its own size as JPEG with those adjustments on.
void BM_ExportSaveAdjusted(benchmark::State& state)
{
    Document& doc = document();
    RenderSnapshot snapshot = doc.snapshot(QSize(4000, 6000), true);
    snapshot.inputs.adjustments = offNeutral();
    snapshot.inputs.displayWidth = kShownWidth;
    runSaves(state, doc, snapshot, 0);
}
BENCHMARK(BM_ExportSaveAdjusted)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    bench::useProgramPolicy();
    bench::offscreenUnlessSet();
    QGuiApplication app(argc, argv);
    if (const auto photo = bench::setting("TAVRIN_BENCH_PHOTO")) {
        for (auto* b : {benchmark::RegisterBenchmark("BM_ExportPhoto", BM_ExportPhoto, *photo),
                        benchmark::RegisterBenchmark("BM_ConvertPhoto", BM_ConvertPhoto, *photo)})
            b->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);
    }
    return bench::runBenchmarks(argc, argv);
}
