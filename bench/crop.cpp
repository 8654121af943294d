// Crop mode on a 6000 x 4000 photo kept as JPEG bytes (and once as PNG) with a three-step effect
// selected: entering (the whole file decoded and shown plain under the rectangle) and confirming (the
// file decoded again, the rectangle cut at full resolution, the canvas refitted and the effect
// re-rendered). Wall time per step on the canvas as the program builds it, its links to the browser
// and export left out.
#include "BenchSupport.h"
#include "canvas/CropInterface.h"
#include "canvas/CropTool.h"
#include "canvas/EffectArgumentView.h"
#include "canvas/SuperView.h"
#include "controller/IMEffectController.h"
#include "effects/EffectCarriedView.h"
#include "effects/EffectImageView.h"
#include "platform/io/ImageIO.h"
#include "platform/services/Clock.h"
#include "platform/services/FakePresenters.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/Services.h"
#include "platform/services/UserDefaults.h"
#include "platform/services/Workspace.h"
#include "render/EffectData.h"

#include <QApplication>

#include <chrono>
#include <memory>

namespace {

// The first three-step effect of the catalogue.
int threeStepEffect(const EffectData& catalogue)
{
    const auto& effects = catalogue.effectarray();
    for (size_t i = 0; i < effects.size(); ++i)
        if (effects[i].size() == 3)
            return int(i);
    return -1;
}

// The canvas, carrier and effect controller wired as the builder wires them, holding `bytes`.
struct Editor {
    platform::ManualClock clock;
    platform::FakePresenters presenters;
    platform::DesktopWorkspace workspace;
    platform::Services services{platform::UserDefaults::standard(), platform::NotificationCenter::defaultCenter(),
                                clock, presenters, workspace};
    SuperView canvas{platform::Rect(0, 0, 1000, 650), services};
    EffectCarriedView ecview{platform::Rect(8, 54, 724, 544), presenters};
    EffectImageView imageview{platform::Rect(0, 0, 724, 544)};
    platform::View toolview{platform::Rect(0, 0, 1000, 46)};
    platform::View headview{platform::Rect(0, 606, 1000, 44)};
    platform::View browserview{platform::Rect(752, 46, 248, 560)};
    IMEffectController imec{services};
    std::unique_ptr<CropInterface> crop = makeCropInterface(canvas, services, {740, 50});

    explicit Editor(const QByteArray& bytes)
    {
        ecview.setImageview(&imageview);
        imec.setSuperview(&canvas);
        imec.setEcview(&ecview);
        canvas.toolview = &toolview;
        canvas.headview = &headview;
        canvas.browserview = &browserview;
        canvas.ecview = &ecview;
        canvas.addSubview(&ecview);
        connectCropInterface(*crop, canvas);
        crop->eaview->awakeFromNib();
        ecview.awakeFromNib();
        canvas.awakeFromNib();
        imec.awakeFromNib();
        ecview.document().open(QStringLiteral("photo"), bytes);
        ecview.showWholePicture(EffectCarriedDocument::decode(bytes));
        ecview.document().setIsloadimage(true);
        imec.setNeffectselectedindex(threeStepEffect(EffectData::sharedEffectData()));
        imec.doeffects();
    }
};

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_Crop(benchmark::State& state)
{
    QByteArray bytes;
    const auto type = state.range(1) == 0 ? platform::ImageFileType::JPEG : platform::ImageFileType::PNG;
    platform::encodeImage(bench::photo(6000, 4000), type, 0.9, &bytes);
    Editor editor(bytes);
    const bool confirming = state.range(0) != 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        editor.canvas.cropImage();
        const double entering = seconds(start);
        start = std::chrono::steady_clock::now();
        editor.crop->tool->cropOk();
        state.SetIterationTime(confirming ? seconds(start) : entering);
    }
    state.counters["crop_w"] = editor.ecview.cropimage().width();
    state.counters["crop_h"] = editor.ecview.cropimage().height();
    state.counters["effect"] = editor.imec.neffectselectedindex();
}

BENCHMARK(BM_Crop)
    ->ArgNames({"confirm", "png"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::useProgramPolicy();
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
