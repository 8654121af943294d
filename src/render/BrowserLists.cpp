#include "render/BrowserLists.h"

#include "modal/IMEffectModule.h"
#include "modal/TextureCache.h"
#include "platform/services/TempImageFolder.h"
#include "render/EffectData.h"
#include "render/RenderLayers.h"

#include <QPainter>
#include <QSize>
#include <chrono>
#include <cmath>
#include <mutex>

namespace {

// Every light cell carries the light compositing code as its index.
const QString kLightIndex = QStringLiteral("35");
const QLatin1String kPlainFrameRule{"0"};

QString stem(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > name.lastIndexOf(QLatin1Char('/')) ? name.left(dot) : name;
}

BrowserItem originalItem(const BrowserRebuildJob& job, TextureCache& cache)
{
    return {cache.texture(job.resources + QStringLiteral("/Original.png")), browserkey::original, QStringLiteral("0"),
            browserkey::original};
}

BrowserItems lightItems(const BrowserRebuildJob& job, TextureCache& cache)
{
    BrowserItems items{originalItem(job, cache)};
    std::vector<const EffectStep*> lights;
    for (const EffectStep& record : job.lightandborder) {
        if (record.isLight())
            lights.push_back(&record);
    }
    for (const EffectStep* light : lights) {
        const QString path = job.resources + stem(light->effectImage()) + QStringLiteral("_thumb.jpg");
        items.push_back({cache.texture(path), light->name(), kLightIndex, light->kind()});
    }
    return items;
}

BrowserItems borderItems(const BrowserRebuildJob& job, TextureCache& cache)
{
    BrowserItems items{originalItem(job, cache)};
    for (std::size_t i = 0; i < job.lightandborder.size(); ++i) {
        const EffectStep& border = job.lightandborder[i];
        if (!border.isBorder())
            continue;
        const QImage thumbnail =
            border.value(effectkey::xmlframerule) == kPlainFrameRule
                ? cache.texture(job.resources + stem(border.effectImage()) + QStringLiteral("_thumb.png"))
                : cache.scaled(job.resources + border.effectImage(), QSize(job.width, job.height));
        items.push_back({thumbnail, border.name(), QString::number(i), border.kind()});
    }
    return items;
}

BrowserItems effectItems(const BrowserRebuildJob& job, const QImage& currentimage, IMEffectModule& engine,
                         TextureCache& cache, double& longestLockHold)
{
    BrowserItems items{originalItem(job, cache)};
    const QImage base = browserlists::thumbnailBase(currentimage, job.width, job.height);
    const double scale = browserlists::thumbnailScale(currentimage, job.width, job.height);
    // The channel a step without one runs on is the previous step's, across the whole run; other
    // threads use the engine between two effects, so the run keeps its own.
    engine.setDefaultValue();
    int channel = IMEffectModule::defaultImchannel;
    for (std::size_t i = 0; i < job.effects.size(); ++i) {
        const std::vector<EffectStep>& steps = job.effects[i];
        if (steps.empty())
            continue;
        QImage thumbnail = base;
        if (!base.isNull()) {
            const auto start = std::chrono::steady_clock::now();
            thumbnail = engine.run(render::effectChain(steps, channel, scale), base);
            channel = render::channelAfter(steps, channel);
            const std::chrono::duration<double> held = std::chrono::steady_clock::now() - start;
            longestLockHold = std::max(longestLockHold, held.count());
        }
        const EffectStep& last = steps.back();
        items.push_back({thumbnail, last.type(), QString::number(i), last.kind()});
    }
    return items;
}

} // namespace

namespace browserlists {

BrowserRebuildJob rebuildJob(const EffectData& catalogue, int width, int height, const QString& resources)
{
    BrowserRebuildJob job;
    job.width = width;
    job.height = height;
    job.resources = resources;
    for (const Effect& effect : catalogue.effectarray()) {
        std::vector<EffectStep>& steps = job.effects.emplace_back();
        for (const EffectStepPtr& step : effect)
            steps.push_back(*step);
    }
    for (const EffectStepPtr& record : catalogue.lightandborderarray())
        job.lightandborder.push_back(*record);
    return job;
}

QImage thumbnailBase(const QImage& currentimage, int width, int height)
{
    const qint64 u = currentimage.width();
    const qint64 v = currentimage.height();
    if (u <= 0 || v <= 0 || width <= 0 || height <= 0)
        return {};
    // Wider than the thumbnail: full height, the sides cut; otherwise full width, top and bottom cut.
    QRectF target;
    if (u * height > width * v) {
        const double w = double(u) * height / double(v);
        target = QRectF((width - w) / 2, 0, w, height);
    } else {
        const double h = double(v) * width / double(u);
        target = QRectF(0, (height - h) / 2, width, h);
    }
    // An area-averaged reduction first (a painter's bilinear sampling would skip fine detail), then
    // the last fraction of a pixel by the painter, so the cut falls where the proportions put it.
    const QImage reduced = currentimage.scaled(int(std::ceil(target.width())), int(std::ceil(target.height())),
                                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage base(width, height, QImage::Format_ARGB32_Premultiplied);
    base.fill(Qt::transparent);
    QPainter painter(&base);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, reduced);
    return base;
}

double thumbnailScale(const QImage& currentimage, int width, int height)
{
    if (currentimage.width() < 1 || currentimage.height() < 1 || width < 1 || height < 1)
        return 1.0;
    // A picture a few pixels wide is enlarged many times over: its thumbnail holds no detail finer than
    // those enlarged pixels, yet a length scaled with them could outgrow the thumbnail, and kernels such as
    // the emboss cost the square of their length.
    return std::min(kLargestThumbnailScale,
                    std::max(double(width) / currentimage.width(), double(height) / currentimage.height()));
}

BrowserLists build(const BrowserRebuildJob& job, const QImage& currentimage, IMEffectModule& engine,
                   TextureCache& cache)
{
    BrowserLists lists;
    lists.lightimages = lightItems(job, cache);
    lists.borderimages = borderItems(job, cache);
    lists.effectimages = effectItems(job, currentimage, engine, cache, lists.longestLockHold);
    platform::TempImageFolder::make();
    return lists;
}

} // namespace browserlists
