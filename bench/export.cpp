// A save to disk as the save thread runs it: a 6000 x 4000 JPEG photo turned by 90 degrees, a
// three-step effect, a texture light (which darkens first) and a nine-piece border from the shipped
// catalogue, rendered at full size from a snapshot and written as JPEG at quality 0.9 (once as PNG).
// Wall time and peak resident memory per save (VmHWM, reset before each run). The large run asks for
// 10667 x 16000, the aspect lock's pair for the turned picture at 16000 high: it must write that file
// or fail with a message, never abort.
#include "BenchSupport.h"
#include "controller/IMEffectController.h"
#include "modal/IMEffectModule.h"
#include "platform/ImageIO.h"
#include "platform/ProgramPaths.h"
#include "render/EffectData.h"
#include "render/RenderSnapshot.h"
#include "render/SaveJob.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

namespace {

long statusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    }
    return 0;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The document as the save thread sees it: the photo's file bytes turned by 90 degrees, with the
// shipped catalogue's first three-step effect, its "Warm Dust" texture light and its "Oak" nine-piece
// border selected.
struct Document {
    IMEffectController controller;
    QByteArray filebytes;

    Document()
    {
        EffectData& catalogue = EffectData::sharedEffectData();
        const auto& effects = catalogue.effectarray();
        for (std::size_t i = 0; i < effects.size(); ++i) {
            if (effects[i].size() == 3) {
                controller.setNeffectselectedindex(int(i));
                break;
            }
        }
        const auto& layers = catalogue.lightandborderarray();
        for (std::size_t i = 0; i < layers.size(); ++i) {
            if (layers[i]->name() == "Warm Dust") {
                layers[i]->setSelected(true);
                controller.setNlightselectedindex(int(i));
            } else if (layers[i]->name() == "Oak") {
                layers[i]->setSelected(true);
                controller.setNborderselectedindex(int(i));
            }
        }
        platform::encodeImage(bench::photo(6000, 4000), platform::ImageFileType::JPEG, 0.9, &filebytes);
    }

    // Without the effect when `effect` is false, to tell its share of the time from the rest.
    RenderSnapshot snapshot(QSize size, bool effect) const
    {
        RenderSnapshot s = controller.saveSnapshot(true, size);
        if (!effect)
            s.inputs.neffectselectedindex = -1;
        s.filebytes = filebytes;
        s.inputs.nRation = 90;
        return s;
    }
};

Document& document()
{
    static Document doc;
    return doc;
}

void BM_ExportSave(benchmark::State& state)
{
    Document& doc = document();
    const QSize size(int(state.range(0)), int(state.range(1)));
    QTemporaryDir dir;
    const QString path = dir.path() + "/saved";
    double peakMiB = 0;
    bool ok = true;
    for (auto _ : state) {
        resetPeak();
        const auto start = std::chrono::steady_clock::now();
        SaveJob job([&](const RenderSnapshot& s) { return doc.controller.renderSaveImage(s); },
                    {doc.snapshot(size, state.range(2) != 0), path, int(state.range(3)), 0.9f});
        job.run();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        peakMiB = std::max(peakMiB, statusKiB("VmHWM") / 1024.0);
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

} // namespace

int main(int argc, char** argv)
{
    bench::useProgramPolicy();
    bench::offscreenUnlessSet();
    QGuiApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
