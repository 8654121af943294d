// One click in the browser: the whole screen render from the base (a three-step effect, a light that
// darkens first, a nine-piece border), as a selection change runs it, at the largest carrier the
// window allows and at 1000 x 700. Effects A and B alternate so that no memo could hide the work; the
// cold variant empties the texture and frame caches before every click. A second case clicks through the
// shipped catalogue at 1000 x 700 (see BM_ClickShipped). Both report the process's peak resident memory.
#include "BenchCatalogue.h"
#include "BenchSupport.h"
#include "controller/CanvasLink.h"
#include "controller/IMEffectController.h"
#include "controller/TextureCache.h"
#include "effects/EffectCarriedView.h"
#include "effects/EffectData.h"
#include "effects/EffectImageView.h"
#include "modal/IMEffectModule.h"
#include "platform/FakePresenters.h"
#include "platform/ImageIO.h"
#include "platform/ProgramPaths.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// The canvas keeps the carrier's size: every click renders at the size being measured.
class StillCanvas : public CanvasLink {
public:
    bool isthreadfinish() const override { return true; }
    bool iscroping() const override { return false; }
    bool isContrast() const override { return false; }
    int nviewstate() const override { return 0; }
    void hideBtnAll() override {}
    void showBtnAll() override {}
    void showBtnLoad() override {}
    void removeAllText() override {}
    void updateViewFromLoadImage(platform::Size) override {}
    void upTiltShiftData() override {}
    void upViewsWhenLoadImage() override {}
    void upVignetteData(double, const platform::Rect&, const platform::Rect&) override {}
    void availableIBWhenLoadImage() override {}
    void showIBProgress() override {}
    void loadImage(QObject*) override {}
    ExportLink* getEwc() override { return nullptr; }
    void mouseUp(const platform::Event&) override {}
    void updateCompareImageState(bool) override {}
    void setImec(IMEffectController*) override {}
};

QByteArray step(const char* name, int code, const char* arguments)
{
    return QByteArray("<item name=\"") + name + "\"><xmleffecttype value=\"effect\"/><xmlneffectfunction value=\"" +
           QByteArray::number(code) + "\"/><xmlarguments xmlimchannel=\"0\" " + arguments +
           "/><xmlselected value=\"NO\"/></item>";
}

// Three moderate steps: modulate, sigmoidal contrast, sharpen with radius 1.
QByteArray threeSteps(const char* prefix, const char* brightness)
{
    const QByteArray p(prefix);
    return step(p + "1", 110, QByteArray("xmlradius=\"") + brightness + "\" xmlsigma=\"110\" xmlbrightness=\"100\"") +
           step(p + "2", 204, "xmlradius=\"3\" xmlsigma=\"32768\" xmlimboolval1=\"1\"") +
           step(p + "3", 200, "xmlradius=\"1\" xmlsigma=\"0.5\"");
}

QByteArray effectsXml()
{
    return "<?xml version=\"1.0\"?><effects><group name=\"A\">" + threeSteps("A", "105") +
           "</group><group name=\"Dark\">" +
           step("D1", 110, "xmlradius=\"70\" xmlsigma=\"100\" xmlbrightness=\"100\"") +
           step("D2", 71, "xmlradius=\"0.8\"") + "</group><group name=\"B\">" + threeSteps("B", "95") +
           "</group></effects>";
}

QByteArray lightsAndBordersXml()
{
    return "<?xml version=\"1.0\"?><lightsandborders><group name=\"Lights\"><item name=\"L03\">"
           "<xmleffecttype value=\"light\"/><xmleffectimage value=\"/lighttexture03.jpg\"/>"
           "<xmlarguments xmlnenum=\"41\"/><xmlselected value=\"NO\"/></item></group>"
           "<group name=\"Borders\"><item name=\"Nine\"><xmleffecttype value=\"border\"/>"
           "<xmleffectimage value=\"/frame9.png\"/><xmlarguments xmlnenum=\"40\"/><xmlselected value=\"NO\"/>"
           "<xmlframes xmllefttopsize=\"30/30\" xmltopsize=\"30/30\" xmlrighttopsize=\"30/30\" "
           "xmlleftsize=\"30/30\" xmlrightsize=\"30/30\" xmlleftbottomsize=\"30/30\" xmlbottomsize=\"30/30\" "
           "xmlrightbottomsize=\"30/30\"/><xmlframerule rule=\"1\" resize=\"0\"/></item></group></lightsandborders>";
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
}

// The fixture resources, made once for the whole run.
const QString& resources()
{
    static QTemporaryDir dir;
    static const QString root = [] {
        writeFile(dir.path() + "/zentroeffect.xml", effectsXml());
        writeFile(dir.path() + "/zentrolightborder.xml", lightsAndBordersXml());
        platform::writeJPEG(bench::photo(2048, 2048), dir.path() + "/lighttexture03.jpg", 0.9);
        QImage frame(90, 90, QImage::Format_ARGB32_Premultiplied);
        frame.fill(QColor(120, 80, 40));
        platform::writePNG(frame, dir.path() + "/frame9.png");
        return dir.path();
    }();
    return root;
}

// The carrier and the effect controller wired as the window wires them, over `catalogue`, holding `photo`.
struct ClickRig {
    platform::FakePresenters presenters;
    StillCanvas canvas;
    EffectCarriedView carrier;
    EffectImageView imageview;
    IMEffectController controller;

    ClickRig(EffectData& catalogue, int w, int h, const QImage& photo)
        : carrier(platform::Rect(0, 0, w, h), presenters), controller(catalogue, TextureCache::shared())
    {
        carrier.setImageview(&imageview);
        carrier.setSuperView(&canvas);
        carrier.awakeFromNib();
        controller.setEcview(&carrier);
        controller.setSuperview(&canvas);
        controller.awakeFromNib();
        carrier.updateCropSizeImage(photo);
    }

    // Selects `effect` and renders as a click does; the render's time in milliseconds.
    double click(benchmark::State& state, int effect)
    {
        controller.setNeffectselectedindex(effect);
        const auto start = std::chrono::steady_clock::now();
        controller.renderSelectionChange();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        benchmark::DoNotOptimize(carrier.frameimage().constBits());
        return std::chrono::duration<double, std::milli>(end - start).count();
    }
};

// Mean, median and 95th percentile per click, and the peak resident memory since the clicks began.
void reportClicks(benchmark::State& state, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    state.counters["mean_ms"] = sum / double(times.size());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[std::min(times.size() - 1, std::size_t(double(times.size()) * 0.95))];
    state.counters["peak_MiB"] = bench::peakResidentMiB();
}

void BM_ClickReRender(benchmark::State& state)
{
    const int w = int(state.range(0));
    const int h = int(state.range(1));
    const bool cold = state.range(2) != 0;
    platform::setResourcesOverride(resources());
    EffectData catalogue;
    ClickRig rig(catalogue, w, h, bench::photo(w, h));
    catalogue.lightandborderarray()[0]->setSelected(true);
    catalogue.lightandborderarray()[1]->setSelected(true);
    rig.controller.setNlightselectedindex(0);
    rig.controller.setNborderselectedindex(0);

    std::vector<double> times;
    int click = 0;
    bench::resetPeakResident();
    for (auto _ : state) {
        if (cold)
            TextureCache::shared().clear();
        times.push_back(rig.click(state, click++ % 2 ? 2 : 0));
    }
    reportClicks(state, times);
    state.counters["frame_w"] = rig.carrier.frameimage().width();
    platform::setResourcesOverride(QString());
}

// TAVRIN_BENCH_PHOTO scaled into the carrier, or the generated photo.
QImage clickPhoto(int w, int h)
{
    const auto path = bench::setting("TAVRIN_BENCH_PHOTO");
    const QImage photo = path ? QImage(*path) : QImage();
    if (photo.isNull())
        return bench::photo(w, h);
    return photo.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Clicks through the shipped catalogue's effects in turn at 1000 x 700 (or, when TAVRIN_BENCH_EFFECT
// names one, alternates it with the catalogue's first), with the light and border TAVRIN_BENCH_LIGHT and
// TAVRIN_BENCH_BORDER name (none by default).
void BM_ClickShipped(benchmark::State& state)
{
    EffectData catalogue;
    ClickRig rig(catalogue, 1000, 700, clickPhoto(1000, 700));
    const int light = bench::chosen(catalogue, "TAVRIN_BENCH_LIGHT", QString(), bench::layerNamed);
    const int border = bench::chosen(catalogue, "TAVRIN_BENCH_BORDER", QString(), bench::layerNamed);
    for (const int layer : {light, border})
        if (layer >= 0)
            catalogue.lightandborderarray()[std::size_t(layer)]->setSelected(true);
    rig.controller.setNlightselectedindex(light);
    rig.controller.setNborderselectedindex(border);

    std::vector<int> effects;
    if (const auto name = bench::setting("TAVRIN_BENCH_EFFECT"))
        effects = {bench::effectNamed(catalogue, *name), 0};
    else
        for (std::size_t i = 0; i < catalogue.effectarray().size(); ++i)
            effects.push_back(int(i));
    std::vector<double> times;
    std::size_t click = 0;
    bench::resetPeakResident();
    for (auto _ : state)
        times.push_back(rig.click(state, effects[click++ % effects.size()]));
    reportClicks(state, times);
}

BENCHMARK(BM_ClickReRender)
    ->ArgNames({"w", "h", "cold"})
    ->Args({724, 544, 0})
    ->Args({1000, 700, 0})
    ->Args({1000, 700, 1})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickShipped)->Iterations(140)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::useProgramPolicy();
    return bench::runBenchmarks(argc, argv);
}
