#include "IMEffectRecipesSteps.h"

#include "IMEffectModule.h"
#include "Utilities.h"
#include "platform/ProgramPaths.h"

#include <QHash>

#include <mutex>

namespace recipes {
namespace {

// Textures are read-only resources, yet a thumbnail rebuild would otherwise decode the same files dozens
// of times, so each decoded file is kept for the life of the process. A file that cannot be loaded is not
// remembered. The engine lock guards the map; every caller already holds it, taking it again is cheap.
QImage cachedTexture(const QString& path)
{
    static QHash<QString, QImage> cache;
    std::lock_guard lock(IMEffectModule::engineLock());
    const auto found = cache.constFind(path);
    if (found != cache.constEnd())
        return *found;
    const QImage image = LoadCGImageAtPath(path);
    if (!image.isNull())
        cache.insert(path, image);
    return image;
}

} // namespace

std::optional<bool> compositeTexture(IMEffectModule& engine, MagickWand* wand, const char* file, CompositeOperator op)
{
    // The bare file name joined to the resources folder, unlike the catalogue's appended paths.
    const QImage texture = cachedTexture(platform::joinPath(platform::resourcesPath(), QString::fromUtf8(file)));
    const QImage scaled = texture.isNull() ? QImage()
                                           : CreateScaledCGImage(texture, float(MagickGetImageWidth(wand)),
                                                                 float(MagickGetImageHeight(wand)));
    // A null picture fails the hand-off, which reports the failure line.
    MagickWand* layer = engine.initMagick_Wand_Local(scaled);
    if (!layer)
        return std::nullopt;
    const bool laid = MagickCompositeImage(wand, layer, op, 0, 0) != MagickFalse;
    engine.terminusMagick_Wand_Local(layer);
    return laid;
}

} // namespace recipes
