/*
 * Six vintage recipes, each darkening the wand's picture by 17 or 22 and lowering its contrast by
 * 30, then laying one light texture over it with the overlay composite; vintageRecipes gives the
 * caller the table that pairs the codes 501 to 506 with them.
 */
#include "IMEffectRecipesSteps.h"

namespace recipes {
namespace {

// Darkened and flattened, then a light texture laid over with overlay; the texture's composite decides.
bool lightVintage(IMEffectModule& engine, MagickWand* wand, double brightness, const char* texture)
{
    MagickBrightnessContrastImage(wand, brightness, -30);
    // The brightness step's own result is not checked, and an empty optional from the composite
    // counts as failure.
    return compositeTexture(engine, wand, texture, OverlayCompositeOp).value_or(false);
}

bool imDoVintage1(IMEffectModule& engine, MagickWand* wand)
{
    return lightVintage(engine, wand, -22, "lighttexture01.jpg");
}

bool imDoVintage2(IMEffectModule& engine, MagickWand* wand)
{
    return lightVintage(engine, wand, -17, "lighttexture03.jpg");
}

bool imDoVintage3(IMEffectModule& engine, MagickWand* wand)
{
    return lightVintage(engine, wand, -17, "lighttexture04.jpg");
}

bool imDoVintage4(IMEffectModule& engine, MagickWand* wand)
{
    return lightVintage(engine, wand, -22, "lighttexture06.jpg");
}

bool imDoVintage5(IMEffectModule& engine, MagickWand* wand)
{
    return lightVintage(engine, wand, -17, "lighttexture09.jpg");
}

bool imDoVintage6(IMEffectModule& engine, MagickWand* wand)
{
    return lightVintage(engine, wand, -22, "lighttexture10.jpg");
}

constexpr RecipeEntry kVintages[] = {
    {501, imDoVintage1}, {502, imDoVintage2}, {503, imDoVintage3},
    {504, imDoVintage4}, {505, imDoVintage5}, {506, imDoVintage6},
};

} // namespace

std::span<const RecipeEntry> vintageRecipes()
{
    return kVintages;
}

} // namespace recipes
