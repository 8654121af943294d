#include "IMEffectModule.h"
#include "IMEffectRecipesSteps.h"

#include <algorithm>
#include <cmath>

namespace recipes {
namespace {

// The strokes' widths are pixel lengths at canvas size. Erosion only comes in whole steps and none at all
// would leave no strokes, so a thumbnail keeps one.
ssize_t scaledErosions(const IMEffectModule& engine, ssize_t erosions)
{
    return std::max<ssize_t>(1, std::lround(double(erosions) * engine.pixelScale()));
}

// The fifth sketch lays its strokes over the photo made a little less than half opaque (alpha byte 124).
constexpr double kFadedOpacity = 33660;

// The pencil lines over a greyed wand: a negated copy whose dark strokes are widened by erosion, laid back
// over the wand. Returns the composite's result.
bool drawLines(MagickWand* wand, bool brighten, ssize_t erosions, CompositeOperator op)
{
    if (brighten)
        MagickBrightnessContrastImageChannel(wand, DefaultChannels, -3, 3);
    MagickWand* lines = CloneMagickWand(wand);
    if (!lines)
        return false;
    // After the grey pass every pixel is grey, so negating the grey values negates the whole picture.
    MagickNegateImage(lines, MagickTrue);
    erode(lines, erosions);
    const bool ok = MagickCompositeImage(wand, lines, op, 0, 0) != MagickFalse;
    DestroyMagickWand(lines);
    return ok;
}

bool sketch(const IMEffectModule& engine, MagickWand* wand, Grey grey, bool brighten, ssize_t erosions,
            CompositeOperator op)
{
    return greyPass(wand, grey) && drawLines(wand, brighten, scaledErosions(engine, erosions), op);
}

bool doSketch1(IMEffectModule& engine, MagickWand* wand)
{
    return sketch(engine, wand, Grey::Luma, true, 3, ColorDodgeCompositeOp);
}

bool doSketch2(IMEffectModule& engine, MagickWand* wand)
{
    return sketch(engine, wand, Grey::Mean, true, 6, ColorDodgeCompositeOp);
}

bool doSketch3(IMEffectModule& engine, MagickWand* wand)
{
    return sketch(engine, wand, Grey::Mean, false, 3, ModulusAddCompositeOp);
}

// Softened and darkened afterwards; the line composite still decides.
bool doSketch4(IMEffectModule& engine, MagickWand* wand)
{
    if (!sketch(engine, wand, Grey::Mean, true, 3, ColorDodgeCompositeOp))
        return false;
    MagickWand* soft = CloneMagickWand(wand);
    if (!soft)
        return false;
    MagickGaussianBlurImage(soft, 3 * engine.pixelScale(), engine.pixelScale());
    MagickCompositeImage(wand, soft, MultiplyCompositeOp, 0, 0);
    DestroyMagickWand(soft);
    MagickLevelImage(wand, 5610, 1, 61200);
    return true;
}

// The strokes are drawn on a grey copy and burnt into the faded photo, which keeps its colours.
bool doSketch5(IMEffectModule& engine, MagickWand* wand)
{
    MagickWand* strokes = CloneMagickWand(wand);
    if (!strokes)
        return false;
    bool ok = greyPass(strokes, Grey::Mean);
    if (ok) {
        // Only the final composite decides here.
        drawLines(strokes, true, scaledErosions(engine, 3), ColorDodgeCompositeOp);
        ok = opacityPass(wand, kFadedOpacity) &&
             MagickCompositeImage(wand, strokes, LinearBurnCompositeOp, 0, 0) != MagickFalse;
    }
    DestroyMagickWand(strokes);
    return ok;
}

constexpr RecipeEntry kSketches[] = {
    {251, doSketch1}, {252, doSketch2}, {253, doSketch3}, {254, doSketch4}, {255, doSketch5},
};

} // namespace

std::span<const RecipeEntry> sketchRecipes()
{
    return kSketches;
}

} // namespace recipes
