// Text styles: applying a gallery style to a selected two-line text object (read the file, apply,
// lay out again, copy to the controller's mirror, one render at 1x; no inspector is open to read the
// mirror back), listing the three built-in
// gallery folders, and adding a folder of 200 photographs to the fill-image browser ("ms" there is
// the time until control is back with the event loop; "thumbs_ms" until the last thumbnail arrived
// from the worker).
#include "BenchSupport.h"
#include "ProgramSupport.h"
#include "controller/IMEffectController.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/ProgramPaths.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/ImageSelected.h"
#include "text/MiddleTextView.h"
#include "text/SlideCarrierView.h"
#include "text/TextStyleGalleries.h"
#include "text/TextStyleLibrary.h"
#include "text/TextStyleViewController.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>

namespace {

void BM_ApplyStyle(benchmark::State& state)
{
    // Only the built-in styles, whatever the user saved.
    QTemporaryDir support;
    platform::setApplicationSupportOverride(support.path());
    QDir().mkpath(platform::logFolderPath());
    AssetCollectionView acv(platform::Rect(0, 0, 724, 544));
    acv.awakeFromNib();
    acv.addNewOneNodewithDic();
    SlideCarrierView* object = acv.nodes().front()->rootView();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(36);
    object->setFont_t(font);
    object->setString_t(QStringLiteral("Summer\nholidays"));

    // The controller's text half copies the object into its mirror.
    bench::Services services;
    IMEffectController imec(services.services);
    MiddleTextView mirror;
    mirror.awakeFromNib();
    IMEffectControllerTextOutlets outlets;
    outlets.acv = &acv;
    outlets.textview = &mirror;
    imec.setTextOutlets(outlets);
    imec.upWhenAppLoadFinish();
    TextStyleGalleries::Links links;
    links.acv = &acv;
    links.getSelectTextNodeView = [&imec] { return imec.getSelectTextNodeView(); };
    links.upTextNodeViewToMiddleTextView = [&imec] { imec.upTextNodeViewToMiddleTextView(); };
    platform::NotificationCenter notifications;
    TextStyleGalleries galleries(notifications, links);
    galleries.upWhenAppLoadFinish(nullptr);
    const auto& styles = galleries.textsvcall().getTexticons();
    size_t next = 0;
    for (auto _ : state) {
        galleries.selectTextStylePath(styles[next++ % styles.size()].textstyle_path);
        benchmark::DoNotOptimize(object->createImage(1, 1));
    }
    platform::setApplicationSupportOverride({});
}
BENCHMARK(BM_ApplyStyle)->Unit(benchmark::kMillisecond);

void BM_ListBuiltInStyles(benchmark::State& state)
{
    for (auto _ : state) {
        size_t count = 0;
        for (int kind : {0, 1, 2})
            count += TextStyleLibrary::list(TextStyleLibrary::builtInFolder(kind), QString()).size();
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_ListBuiltInStyles)->Unit(benchmark::kMillisecond);

// 200 photographs of 1600 x 1200, written once.
const QString& photoFolder()
{
    static QTemporaryDir dir;
    static const bool written = [] {
        const QImage photo = bench::photo(1600, 1200);
        for (int i = 0; i < 200; ++i)
            photo.save(dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0'))), "JPEG", 90);
        return true;
    }();
    (void)written;
    static const QString path = dir.path();
    return path;
}

void BM_AddPhotoFolder(benchmark::State& state)
{
    const QString folder = photoFolder();
    double thumbs = 0;
    for (auto _ : state) {
        ImageSelected browser(platform::Rect(0, 0, 200, 300));
        browser.setTextMode(false);
        const auto start = std::chrono::steady_clock::now();
        browser.addImagesWithPaths({folder});
        const auto back = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(back - start).count());
        while (browser.thumbnailsPending()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        thumbs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (browser.numberOfItems() != 200)
            state.SkipWithError("not every photograph was listed");
    }
    state.counters["thumbs_ms"] = thumbs;
}
BENCHMARK(BM_AddPhotoFolder)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
