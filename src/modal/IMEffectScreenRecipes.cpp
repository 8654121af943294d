#include "IMEffectModule.h"
#include "IMEffectRecipesSteps.h"
#include "WandPixelFilters.h"

namespace recipes {
namespace {

// A newspaper's black screen: fine dots on the usual 45-degree grid.
bool doHalftone(IMEffectModule& engine, MagickWand* wand)
{
    constexpr pixels::HalftoneScreen black{6, 45};
    return halftoneWandPixels(wand, engine.pixelScale(), true, {black, black, black});
}

// A comic's coloured dots: coarser, each ink on its own angle so the grids do not beat into a pattern.
bool doColourHalftone(IMEffectModule& engine, MagickWand* wand)
{
    constexpr pixels::HalftoneScreen cyan{8, 15}, magenta{8, 75}, yellow{8, 0};
    return halftoneWandPixels(wand, engine.pixelScale(), false, {cyan, magenta, yellow});
}

constexpr RecipeEntry kScreens[] = {{256, doHalftone}, {257, doColourHalftone}};

} // namespace

std::span<const RecipeEntry> screenRecipes()
{
    return kScreens;
}

} // namespace recipes
