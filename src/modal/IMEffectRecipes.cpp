#include "IMEffectRecipes.h"

#include "IMEffectRecipesSteps.h"

namespace {

recipes::Recipe findRecipe(int code)
{
    for (const auto family : {recipes::sketchRecipes(), recipes::screenRecipes(), recipes::quarlenVintageRecipes(),
                              recipes::vintageRecipes(), recipes::colourLookRecipes()})
        for (const recipes::RecipeEntry& entry : family)
            if (entry.code == code)
                return entry.run;
    return nullptr;
}

} // namespace

bool isRecipeCode(int code)
{
    return findRecipe(code) != nullptr;
}

// No recipe uses a second picture; the engine hands it over and releases it like any other.
bool runRecipe(IMEffectModule& engine, MagickWand* wand, MagickWand*, int code)
{
    const recipes::Recipe recipe = findRecipe(code);
    return recipe && wand && recipe(engine, wand);
}
