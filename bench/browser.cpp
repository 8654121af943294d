// The browser's thumbnail rebuild after a load: the whole catalogue rendered from a 1000 x 700 picture
// at 120 x 94, cold (empty caches) and warm (the next picture), the main thread's share after it, and
// the longest time one effect holds the engine's lock. Catalogues: the shipped one, and a synthetic
// one of 100 effects (2-3 cheap steps or texture recipes each) that stays comparable as effects are
// added.
#include "BenchSupport.h"
#include "ProgramSupport.h"
#include "controller/IMEffectController.h"
#include "effects/BrowserEffectImageView.h"
#include "effects/BrowserView.h"
#include "modal/IMEffectModule.h"
#include "modal/TextureCache.h"
#include "platform/services/Clock.h"
#include "platform/services/ProgramPaths.h"
#include "platform/services/UserDefaults.h"
#include "render/BrowserLists.h"
#include "render/EffectData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <random>
#include <thread>

namespace {

// Gradients with seeded noise, so no two loads give the same thumbnails.
QImage photo(int w, int h, unsigned seed)
{
    std::mt19937 noise(seed);
    std::uniform_int_distribution<int> grain(-12, 12);
    auto c = [&](int v) { return std::clamp(v + grain(noise), 0, 255); };
    return bench::paintedPhoto(w, h, [&](int x, int y) {
        return qRgb(c((x * 255) / w), c((y * 255) / h), c(((x + 2 * y) * 255) / (w + 2 * h)));
    });
}

QByteArray step(int code, int index)
{
    const QByteArray name = "Synthetic" + QByteArray::number(index);
    return "<item name=\"" + name + "\"><xmleffecttype value=\"" + name + "\"/><xmlneffectfunction value=\"" +
           QByteArray::number(code) +
           "\"/><xmlarguments xmlimchannel=\"19\" xmlradius=\"3\" xmlsigma=\"1\" xmlbrightness=\"0\" "
           "xmlcontrast=\"0\" xmlnenum=\"1\" xmlimboolval1=\"0\" xmlimboolval2=\"0\" xmlkind=\"Basic\"/>"
           "<xmlselected value=\"NO\"/></item>";
}

// 100 effects: every third runs a texture recipe after a cheap step, the others two or three cheap
// codes (negate, brightness, sepia, gamma, enhance).
QByteArray syntheticEffects()
{
    const int cheap[] = {115, 21, 157, 224, 204};
    const int textured[] = {401, 402, 403, 405, 409, 412};
    QByteArray xml = "<?xml version=\"1.0\"?><effects>";
    for (int i = 0; i < 100; ++i) {
        xml += "<effect>" + step(cheap[i % 5], i);
        if (i % 3 == 0)
            xml += step(textured[i % 6], i);
        else
            xml += step(cheap[(i + 2) % 5], i) + (i % 2 ? step(cheap[(i + 4) % 5], i) : QByteArray());
        xml += "</effect>";
    }
    return xml + "</effects>";
}

// The shipped resources with the synthetic effect list in their place.
class SyntheticResources {
public:
    SyntheticResources()
    {
        const QDir shipped(platform::resourcesPath());
        for (const QString& name : shipped.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (name != "zentroeffect.xml")
                QFile::link(shipped.filePath(name), dir_.filePath(name));
        }
        QFile file(dir_.filePath("zentroeffect.xml"));
        if (file.open(QIODevice::WriteOnly))
            file.write(syntheticEffects());
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// The controller and browser over one catalogue, as the program builds them.
struct Browser {
    explicit Browser(const QString& resources)
    {
        platform::setResourcesOverride(resources);
        catalogue = std::make_unique<EffectData>();
        view = std::make_unique<BrowserView>(platform::Rect(0, 0, 248, 560), services.services);
        controller = std::make_unique<IMEffectController>(*catalogue, cache, services.services);
        controller->setBrowserView(view.get());
    }
    ~Browser() { platform::setResourcesOverride(QString()); }

    // A load's browser work: the main thread's preparation, then the preview thread's body.
    BrowserLists reloadImageDate(const QImage& picture)
    {
        controller->clearAllData();
        controller->prepareReloadImageDate();
        return controller->reloadImageDate(picture);
    }

    // A whole rebuild as a load runs it, up to the lists waiting to be shown.
    void rebuild(const QImage& picture)
    {
        controller->clearAllData();
        bool ended = false;
        controller->startReloadImageDate(picture, [&ended] { ended = true; });
        while (!ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            services.clock.advance(0.5);
        }
    }

    bench::Services services;
    TextureCache cache;
    std::unique_ptr<EffectData> catalogue;
    std::unique_ptr<BrowserView> view;
    std::unique_ptr<IMEffectController> controller;
};

QString catalogueFolder(int which)
{
    static SyntheticResources synthetic;
    return which == 0 ? platform::resourcesPath() : synthetic.path();
}

void label(benchmark::State& state, const Browser& browser)
{
    state.SetLabel((state.range(0) == 0 ? "shipped, " : "synthetic, ") +
                   std::to_string(browser.catalogue->effectarray().size()) + " effects");
}

// Cold: a fresh controller and the first load of the process for this catalogue (the engine's own
// texture cache stays warm after the first catalogue).
void BM_RebuildCold(benchmark::State& state)
{
    const QImage picture = photo(1000, 700, 1);
    for (auto _ : state) {
        state.PauseTiming();
        auto browser = std::make_unique<Browser>(catalogueFolder(int(state.range(0))));
        state.ResumeTiming();
        benchmark::DoNotOptimize(browser->reloadImageDate(picture));
        state.PauseTiming();
        label(state, *browser);
        browser.reset();
        state.ResumeTiming();
    }
}

void BM_RebuildWarm(benchmark::State& state)
{
    Browser browser(catalogueFolder(int(state.range(0))));
    browser.rebuild(photo(1000, 700, 1));
    browser.controller->reloadImageFinish();
    const QImage pictures[] = {photo(1000, 700, 2), photo(1000, 700, 3)};
    unsigned n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(browser.reloadImageDate(pictures[n++ % 2]));
    label(state, browser);
}

void BM_ReloadImageFinish(benchmark::State& state)
{
    Browser browser(catalogueFolder(int(state.range(0))));
    const QImage picture = photo(1000, 700, 4);
    for (auto _ : state) {
        state.PauseTiming();
        browser.rebuild(picture);
        state.ResumeTiming();
        browser.controller->reloadImageFinish();
    }
    label(state, browser);
}

// The lists alone, with the longest single hold of the engine's lock as a counter.
void BM_LongestLockHold(benchmark::State& state)
{
    platform::setResourcesOverride(catalogueFolder(int(state.range(0))));
    EffectData catalogue;
    const BrowserRebuildJob job = browserlists::rebuildJob(catalogue, 120, 94, platform::resourcesPath());
    TextureCache cache;
    const QImage picture = photo(1000, 700, 5);
    double longest = 0;
    for (auto _ : state) {
        const BrowserLists lists = browserlists::build(job, picture, IMEffectModule::sharedIMEffectModule(), cache);
        longest = std::max(longest, lists.longestLockHold);
    }
    state.counters["lock_hold_ms"] = longest * 1000;
    platform::setResourcesOverride(QString());
}

BENCHMARK(BM_RebuildCold)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// Each iteration is a whole rebuild, so a few make a stable figure; the finish is timed alone, and
// letting the library pick its count would run hundreds of untimed rebuilds.
BENCHMARK(BM_RebuildWarm)->Arg(0)->Arg(1)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReloadImageFinish)->Arg(0)->Arg(1)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LongestLockHold)->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    bench::useProgramPolicy();
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    // Thumbnail views record their size in the defaults; keep the user's own out of it.
    QTemporaryDir settings;
    platform::UserDefaults::standard().useFile(settings.filePath("defaults.ini"));
    platform::UserDefaults::standard().setInteger(120, BrowserEffectImageView::BrowseImageWidth);
    platform::UserDefaults::standard().setInteger(94, BrowserEffectImageView::BrowseImageHeight);
    return bench::runBenchmarks(argc, argv);
}
