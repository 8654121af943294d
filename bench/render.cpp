// One click in the browser as a selection change runs it, over a three-step effect, a light that
// darkens first and a nine-piece border. The effect click re-renders everything after the base, at
// the largest carrier the window allows and at 1000 x 700; effects A and B alternate so that no kept
// layer could hide the work, and the cold variant empties the texture and frame caches before every
// click. The border click and the light click come after an effect and alternate between two records
// of their tab: only their own stages and those after them run again. A last case clicks through the
// shipped catalogue at 1000 x 700 and at the canvas's own 724 x 544 (see BM_ClickShipped), and
// BM_ClickInWindow clicks the browser's cells in the program's window over a photograph opened through
// the Open panel, as a user does. The effect click runs again with every
// adjustment on, and two panel sliders are timed from a move to the picture shown (BM_Slider*). All
// report the process's peak resident memory.
#include "BenchCatalogue.h"
#include "BenchSupport.h"
#include "ProgramSave.h"
#include "ProgramSupport.h"
#include "controller/CanvasLink.h"
#include "controller/IMEffectController.h"
#include "effects/BrowserEffectItemView.h"
#include "effects/BrowserView.h"
#include "effects/EffectCarriedView.h"
#include "effects/EffectImageView.h"
#include "effects/EffectsViewController.h"
#include "effects/MyView.h"
#include "modal/IMEffectModule.h"
#include "modal/TextureCache.h"
#include "platform/io/ImageIO.h"
#include "platform/services/FakePresenters.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/ProgramPaths.h"
#include "platform/ui/Graphics.h"
#include "render/BrowserItemKeys.h"
#include "render/EffectData.h"

#include <QFile>
#include <QImage>
#include <QPainter>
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
    void updateViewFromLoadImage(platform::Size) override {}
    void upTiltShiftData() override {}
    void upVignetteData(double, const platform::Rect&, const platform::Rect&) override {}
    void hideBtnAll() override {}
    void showBtnAll() override {}
    void fitCarrierToPicture(platform::Size) override {}
    void carrierShowedPicture(const platform::Rect&, bool) override {}
    void loadImage(QObject*) override {}
    void openOnDoubleClick() override {}
    bool loadDroppedImage(const QString&) override { return false; }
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

QByteArray light(const char* name, const char* image)
{
    return QByteArray("<item name=\"") + name + "\"><xmleffecttype value=\"light\"/><xmleffectimage value=\"" + image +
           "\"/><xmlarguments xmlnenum=\"41\"/><xmlselected value=\"NO\"/></item>";
}

QByteArray border(const char* name, const char* image)
{
    return QByteArray("<item name=\"") + name + "\"><xmleffecttype value=\"border\"/><xmleffectimage value=\"" + image +
           "\"/><xmlarguments xmlnenum=\"40\"/><xmlselected value=\"NO\"/>"
           "<xmlframes xmllefttopsize=\"30/30\" xmltopsize=\"30/30\" xmlrighttopsize=\"30/30\" "
           "xmlleftsize=\"30/30\" xmlrightsize=\"30/30\" xmlleftbottomsize=\"30/30\" xmlbottomsize=\"30/30\" "
           "xmlrightbottomsize=\"30/30\"/><xmlframerule rule=\"1\" resize=\"0\"/></item>";
}

QByteArray lightsAndBordersXml()
{
    return "<?xml version=\"1.0\"?><lightsandborders><group name=\"Lights\">" + light("L03", "/lighttexture03.jpg") +
           light("L04", "/lighttexture04.jpg") + "</group><group name=\"Borders\">" + border("Nine", "/frame9.png") +
           border("Nine2", "/frame9b.png") + "</group></lightsandborders>";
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
        platform::writeJPEG(bench::photo(2048, 2048).mirrored(true, false), dir.path() + "/lighttexture04.jpg", 0.9);
        QImage frame(90, 90, QImage::Format_ARGB32_Premultiplied);
        frame.fill(QColor(120, 80, 40));
        platform::writePNG(frame, dir.path() + "/frame9.png");
        frame.fill(QColor(60, 60, 60));
        platform::writePNG(frame, dir.path() + "/frame9b.png");
        return dir.path();
    }();
    return root;
}

// The carrier and the effect controller wired as the window wires them, over `catalogue`, holding `photo`.
struct ClickRig {
    bench::Services services;
    platform::FakePresenters presenters;
    StillCanvas canvas;
    EffectCarriedView carrier;
    EffectImageView imageview;
    IMEffectController controller;

    ClickRig(EffectData& catalogue, int w, int h, const QImage& photo)
        : carrier(platform::Rect(0, 0, w, h), presenters),
          controller(catalogue, TextureCache::shared(), services.services)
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
        return render(state);
    }

    // Renders as a selection change does; the render's time in milliseconds.
    double render(benchmark::State& state)
    {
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

// The tab a timed click changes.
enum class Click { Effect, Light, Border };

// Every slider off neutral, as a user who tried them all would leave them; the vignette on at its
// default radius.
void setAdjustments(IMEffectController& controller, int w, int h)
{
    AdjustmentArguments& a = controller.dicnewargument();
    bench::moveEverySlider(a, 0.96 * std::max(w, h));
    controller.dicnewokargument() = a;
}

void timeClicks(benchmark::State& state, int w, int h, Click tab, bool cold, bool adjusted = false)
{
    platform::setResourcesOverride(resources());
    EffectData catalogue;
    ClickRig rig(catalogue, w, h, bench::photo(w, h));
    if (adjusted)
        setAdjustments(rig.controller, w, h);

    // Effect A, light L03, border Nine; one render before the clicks, as the effect click left it.
    rig.controller.setNeffectselectedindex(0);
    rig.controller.setNlightselectedindex(0);
    rig.controller.setNborderselectedindex(2);
    rig.controller.renderSelectionChange();

    std::vector<double> times;
    int click = 0;
    bench::resetPeakResident();
    for (auto _ : state) {
        if (cold)
            TextureCache::shared().clear();
        const bool second = click++ % 2 == 0;
        switch (tab) {
        case Click::Effect:
            rig.controller.setNeffectselectedindex(second ? 2 : 0);
            break;
        case Click::Light:
            rig.controller.setNlightselectedindex(second ? 1 : 0);
            break;
        case Click::Border:
            rig.controller.setNborderselectedindex(second ? 3 : 2);
            break;
        }
        times.push_back(rig.render(state));
    }
    reportClicks(state, times);
    state.counters["frame_w"] = rig.carrier.frameimage().width();
    platform::setResourcesOverride(QString());
}

void BM_ClickReRender(benchmark::State& state)
{
    timeClicks(state, int(state.range(0)), int(state.range(1)), Click::Effect, state.range(2) != 0);
}

// The effect click with every adjustment off neutral and the vignette on.
void BM_ClickReRenderAdjusted(benchmark::State& state)
{
    timeClicks(state, int(state.range(0)), int(state.range(1)), Click::Effect, false, true);
}

// A slider of the open adjustment panel (contrast, alternating 1.10 and 1.12) or of the vignette panel
// (the radius, vignette on), end to end, after a click filled the layers.
void timeSlider(benchmark::State& state, bool vignette)
{
    const int w = int(state.range(0));
    const int h = int(state.range(1));
    platform::setResourcesOverride(resources());
    EffectData catalogue;
    ClickRig rig(catalogue, w, h, bench::photo(w, h));
    setAdjustments(rig.controller, w, h);
    rig.controller.setNeffectselectedindex(0);
    rig.controller.setNlightselectedindex(0);
    rig.controller.setNborderselectedindex(2);
    rig.controller.renderSelectionChange();

    const double radius = 0.96 * std::max(w, h);
    std::vector<double> times;
    int move = 0;
    bench::resetPeakResident();
    for (auto _ : state) {
        const bool second = move++ % 2 == 0;
        const auto start = std::chrono::steady_clock::now();
        if (vignette)
            rig.controller.sliderVignetteRadius(second ? radius - 8 : radius);
        else
            rig.controller.sliderEffectContrast(second ? 1.12 : 1.10);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        benchmark::DoNotOptimize(rig.imageview.image().constBits());
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    reportClicks(state, times);
    platform::setResourcesOverride(QString());
}

void BM_SliderContrast(benchmark::State& state)
{
    timeSlider(state, false);
}

void BM_SliderVignetteRadius(benchmark::State& state)
{
    timeSlider(state, true);
}

void BM_BorderClickAfterEffect(benchmark::State& state)
{
    timeClicks(state, int(state.range(0)), int(state.range(1)), Click::Border, false);
}

void BM_LightClickAfterEffect(benchmark::State& state)
{
    timeClicks(state, int(state.range(0)), int(state.range(1)), Click::Light, false);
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

// Clicks through the shipped catalogue's effects in turn at w x h (or, when TAVRIN_BENCH_EFFECT names
// one, alternates it with the catalogue's first), with the light and border TAVRIN_BENCH_LIGHT and
// TAVRIN_BENCH_BORDER name (none by default).
void BM_ClickShipped(benchmark::State& state)
{
    const int w = int(state.range(0));
    const int h = int(state.range(1));
    EffectData catalogue;
    ClickRig rig(catalogue, w, h, clickPhoto(w, h));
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

// The focus editor over the click rig's carrier with the default ellipse, as the tilt-shift panel
// leaves it; `paint` draws it as a redraw would.
struct TiltShiftRig {
    MyView editor;
    QImage screen;

    TiltShiftRig(ClickRig& rig, int w, int h)
        : editor(platform::Rect(0, 0, w, h)), screen(w, h, QImage::Format_ARGB32_Premultiplied)
    {
        editor.awakeFromNib();
        editor.setIsLiner(false);
        editor.upSizeForFirst();
        rig.controller.setMyview(&editor);
        rig.controller.dicnewargument().enabletiltshiftblur = true;
    }
    void paint()
    {
        QPainter painter(&screen);
        platform::Graphics g(painter, screen.height());
        editor.paintTree(g);
    }
};

// An effect click with the tilt-shift on (blur 3): the stages after the base, the blur and the blend.
void BM_ClickReRenderTiltShift(benchmark::State& state)
{
    platform::setResourcesOverride(resources());
    EffectData catalogue;
    ClickRig rig(catalogue, 1000, 700, bench::photo(1000, 700));
    TiltShiftRig tilt(rig, 1000, 700);
    std::vector<double> times;
    int click = 0;
    bench::resetPeakResident();
    for (auto _ : state)
        times.push_back(rig.click(state, click++ % 2 == 0 ? 2 : 0));
    reportClicks(state, times);
    platform::setResourcesOverride(QString());
}

// A tick of the tilt-shift panel's blur slider at 1000 x 700, alternating b and b + 1, with the six
// adjustments off neutral and noise 10: the sharp picture without the tilt-shift, its blur, the value
// stored and the blur kept, the editor given both and painted.
void BM_TiltShiftSliderTick(benchmark::State& state)
{
    EffectData catalogue;
    ClickRig rig(catalogue, 1000, 700, bench::photo(1000, 700));
    TiltShiftRig tilt(rig, 1000, 700);
    AdjustmentArguments& working = rig.controller.dicnewargument();
    working.argbright = 0.05;
    working.argcontrast = 1.1;
    working.argsaturation = 1.2;
    working.argexposure = 0.2;
    working.argsharpen = 0.4;
    working.argnoise = 10;
    rig.controller.renderSelectionChange();
    const int b = int(state.range(0));
    std::vector<double> times;
    int tick = 0;
    for (auto _ : state) {
        const float v = float(b + tick++ % 2);
        const auto start = std::chrono::steady_clock::now();
        const QImage sharp = rig.controller.doEffectArgNoTiltShift();
        const QImage blurred = rig.controller.getTiltShiftBlurImage(sharp, v);
        rig.controller.slideTiltShiftBlurVal(v);
        rig.controller.setTiltShiftImgRef(blurred);
        tilt.editor.setDueBlurimg(sharp);
        tilt.editor.setDueEffectimg(blurred);
        tilt.paint();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    reportClicks(state, times);
}

BENCHMARK(BM_ClickReRenderTiltShift)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiltShiftSliderTick)
    ->ArgName("b")
    ->Arg(10)
    ->Arg(20)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ClickReRender)
    ->ArgNames({"w", "h", "cold"})
    ->Args({724, 544, 0})
    ->Args({1000, 700, 0})
    ->Args({1000, 700, 1})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickReRenderAdjusted)
    ->ArgNames({"w", "h"})
    ->Args({1000, 700})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliderContrast)
    ->ArgNames({"w", "h"})
    ->Args({724, 544})
    ->Args({1000, 700})
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliderVignetteRadius)
    ->ArgNames({"w", "h"})
    ->Args({724, 544})
    ->Args({1000, 700})
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickShipped)
    ->ArgNames({"w", "h"})
    ->Args({724, 544})
    ->Args({1000, 700})
    ->Iterations(140)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The program's window with a 3000 x 2000 photograph (or TAVRIN_BENCH_PHOTO) opened through the Open
// panel, so the canvas shows the display copy the program makes (724 x 482 on the 724 x 544 canvas): a
// press on each look's cell of the browser in turn (or, when TAVRIN_BENCH_EFFECT names one, on it and
// the first look alternately), timed from the press to the canvas's picture rendered.
void BM_ClickInWindow(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/photo.jpg";
    if (!bench::writePhotoFile(path, QSize(3000, 2000))) {
        state.SkipWithError("the photograph could not be written");
        return;
    }
    bench::OpenProgram program(path);
    if (!program.loaded()) {
        state.SkipWithError("the photograph did not open");
        return;
    }
    EffectsViewController& browser = *program.editor().browserview->getEvc();
    const auto name = bench::setting("TAVRIN_BENCH_EFFECT");
    std::vector<int> cells;
    // Cell 0 is the picture as it is; each later one is a look.
    for (int cell = 1; cell < browser.count(); ++cell) {
        const QString look = browser.itemAtIndex(cell)->representedObject().browse_name;
        if (!name || look == *name || cell == 1)
            cells.push_back(cell);
    }
    std::vector<double> times;
    std::size_t click = 0;
    bench::resetPeakResident();
    for (auto _ : state) {
        BrowserEffectItemView* cell = browser.itemAtIndex(cells[click++ % cells.size()]);
        const auto start = std::chrono::steady_clock::now();
        platform::NotificationCenter::defaultCenter().postNotification(BrowserEffectItemView::UPDTESELECTITEMVIEW,
                                                                       cell);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    reportClicks(state, times);
    state.counters["display_w"] = program.editor().ecview->document().baseimage().width();
    state.counters["display_h"] = program.editor().ecview->document().baseimage().height();
}
BENCHMARK(BM_ClickInWindow)->Iterations(140)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BorderClickAfterEffect)
    ->ArgNames({"w", "h"})
    ->Args({1000, 700})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_LightClickAfterEffect)
    ->ArgNames({"w", "h"})
    ->Args({1000, 700})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::useProgramPolicy();
    QTemporaryDir home;
    bench::useScratchHome(home);
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
