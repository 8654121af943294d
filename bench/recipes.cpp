// The heaviest built-in recipes through the engine, at display size and at a 24-megapixel photo.
#include "BenchSupport.h"
#include "modal/EngineParams.h"
#include "modal/IMEffectModule.h"
#include "platform/services/ProgramPaths.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <mutex>

namespace {

QImage photo(int w, int h)
{
    return bench::paintedPhoto(
        w, h, [](int x, int y) { return qRgb((x * 7 + y) & 255, (y * 5 + x / 3) & 255, (x ^ y) & 255); });
}

// Textures of a typical size stand in until the real ones are among the resources; the cost that
// matters is stretching them to the photo and compositing, not their content.
void writeStandInTextures(const QString& folder)
{
    QImage texture(1024, 768, QImage::Format_RGB32);
    QPainter painter(&texture);
    QLinearGradient gradient(0, 0, 1024, 768);
    gradient.setColorAt(0, QColor(70, 60, 50));
    gradient.setColorAt(1, QColor(190, 180, 160));
    painter.fillRect(texture.rect(), gradient);
    painter.end();
    for (const char* name : {"IM_Peony_bg_1.jpg", "IM_Peony_bg_2.jpg", "FilterVintage4_bg.jpg"})
        texture.save(platform::joinPath(folder, QString::fromLatin1(name)), "JPEG", 90);
}

void BM_Recipe(benchmark::State& state)
{
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    const QImage source = photo(int(state.range(1)), int(state.range(2)));
    EngineParams params;
    params.neffectfunction = int(state.range(0));
    for (auto _ : state) {
        engine.setDefaultValue();
        const QImage result = engine.run(params, source);
        if (result.isNull()) {
            state.SkipWithError("the recipe failed");
            break;
        }
        benchmark::DoNotOptimize(result.constBits());
    }
}

// The heaviest of each family: the look with eight levels and two textures, a vintage with seven levels,
// a saturation change and a texture, and the sketch that adds a blur, a second composite and a level.
BENCHMARK(BM_Recipe)
    ->ArgNames({"code", "w", "h"})
    ->ArgsProduct({{414, 304, 254}, {1000}, {700}})
    ->ArgsProduct({{414, 304, 254}, {6000}, {4000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Our policy lifts the limits that a 24-megapixel picture and its copies would exceed.
    bench::useProgramPolicy();
    QTemporaryDir textures;
    writeStandInTextures(textures.path());
    platform::setResourcesOverride(textures.path());
    return bench::runBenchmarks(argc, argv);
}
