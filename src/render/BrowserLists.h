#pragma once

#include "render/BrowserItem.h"
#include "render/EffectStep.h"

#include <QImage>
#include <QString>
#include <vector>

class TextureCache;
class EffectData;
class IMEffectModule;

// Everything the preview thread reads to build the browser's lists, taken on the main thread before
// it starts: the catalogue's records as values (the main thread goes on marking the live ones), the
// thumbnail size from the user defaults and the resources folder.
struct BrowserRebuildJob {
    int width = 0;  // "BrowseImageWidth"
    int height = 0; // "BrowseImageHeight"
    QString resources;
    std::vector<std::vector<EffectStep>> effects;
    std::vector<EffectStep> lightandborder;
};

// The three lists as the preview thread hands them over, each headed by "Original".
struct BrowserLists {
    BrowserItems effectimages;
    BrowserItems lightimages;
    BrowserItems borderimages;
    // The longest time one effect held the engine's lock, in seconds.
    double longestLockHold = 0;
};

namespace browserlists {

// The catalogue's records copied into a job for width x height thumbnails from `resources`.
BrowserRebuildJob rebuildJob(const EffectData& catalogue, int width, int height, const QString& resources);

// `currentimage` scaled to cover width x height and cut to it, centred. Fractions are kept, so the
// cut starts where the proportions put it. Null when any size is 0.
QImage thumbnailBase(const QImage& currentimage, int width, int height);

// The largest pixel scale a thumbnail gets, however small the picture it is enlarged from.
inline constexpr double kLargestThumbnailScale = 4.0;

// The engine's pixel scale for thumbnails cut from `currentimage` (the display copy): how far
// thumbnailBase reduces it, so a look's lengths shrink with the picture, up to kLargestThumbnailScale for
// an enlargement. 1 when any size is 0.
double thumbnailScale(const QImage& currentimage, int width, int height);

// Builds the lights, then the borders, then the effects (rendered from `currentimage` through the
// engine, taking its lock for one effect at a time). Plain data only: safe on the preview thread.
BrowserLists build(const BrowserRebuildJob& job, const QImage& currentimage, IMEffectModule& engine,
                   TextureCache& cache);

} // namespace browserlists
