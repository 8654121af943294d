#include "IMEffectRecipesSteps.h"

#include "IMEffectModule.h"
#include "TextureCache.h"
#include "WandPixelFilters.h"
#include "platform/services/ProgramPaths.h"

namespace recipes {

std::optional<bool> compositeTexture(IMEffectModule& engine, MagickWand* wand, const char* file, CompositeOperator op)
{
    // The bare file name joined to the resources folder, unlike the catalogue's appended paths.
    // Kept at the wand's size: a browser rebuild or the next click asks for the same copy again.
    const QImage scaled =
        TextureCache::shared().scaled(platform::joinPath(platform::resourcesPath(), QString::fromUtf8(file)),
                                      QSize(int(MagickGetImageWidth(wand)), int(MagickGetImageHeight(wand))));
    if (engine.usesOwnPixelCode())
        if (const std::optional<bool> laid = compositeOpaqueWand(wand, scaled, op))
            return laid;
    // A null picture fails the hand-off, which reports the failure line.
    MagickWand* layer = engine.initMagick_Wand_Local(scaled);
    if (!layer)
        return std::nullopt;
    const bool laid = MagickCompositeImage(wand, layer, op, 0, 0) != MagickFalse;
    engine.terminusMagick_Wand_Local(layer);
    return laid;
}

bool composite(const IMEffectModule& engine, MagickWand* wand, MagickWand* layer, CompositeOperator op)
{
    if (engine.usesOwnPixelCode())
        if (const std::optional<bool> laid = compositeOpaqueWand(wand, layer, op))
            return *laid;
    return MagickCompositeImage(wand, layer, op, 0, 0) != MagickFalse;
}

} // namespace recipes
