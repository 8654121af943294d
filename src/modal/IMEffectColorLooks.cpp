/*
 * Defines eighteen colour looks, each a single runLook call on the engine and wand with a recipe
 * written as designated initializers. A recipe holds level entries on the combined or on single
 * channels, and optionally contrast, saturation and texture images, each with a composite
 * operator. kLooks pairs the codes 401 to 418, in order, with these functions, and
 * colourLookRecipes hands that table out as a span. Each function returns whatever runLook
 * returns, and nothing here keeps state between calls.
 */
#include "IMEffectRecipesSteps.h"

namespace recipes {
namespace {

// These short aliases keep each recipe within a few lines. kOverlay is the operator of every
// texture except Xproll's and Toaster's first.
constexpr int kRGB = kRGBChannels;
constexpr CompositeOperator kOverlay = OverlayCompositeOp;

// The only look that leaves parameters behind: imchannel 4, radius 22, sigma 1, brightness 255.
bool imDoAmaroFilter(IMEffectModule& engine, MagickWand* wand)
{
    // Only this look mixes afterParams and starred entries into its levels; every other look here
    // uses plain level entries.
    return runLook(engine, wand,
                   {.levels = {level(kRGB, -2048, 1, 65792), afterParams(level(kRed, -5888, 1, 72192), 8, 1, 255),
                               starred(kGreen, 21, 1, 254), level(kGreen, -2048, 1, 65792), starred(kBlue, 22, 1, 255),
                               level(kBlue, -9728, 1, 69376)},
                    .saturation = 90,
                    .textures = {{"IM_Golden_bg.jpg", kOverlay}}});
}

// Saturation 90 with one overlay texture is shared with Amaro, Sutro and Walden; only the level
// lists and images differ.
bool imDoEarlybirdFilter(IMEffectModule& engine, MagickWand* wand)
{
    return runLook(engine, wand,
                   {.levels = {level(kRGB, 0, 1, 75264), level(kRed, -1, 1, 63231), level(kRed, -5888, 1, 72192),
                               level(kGreen, 0, 1, 76544), level(kBlue, 1279, 1, 65279), level(kBlue, 0, 1, 83712)},
                    .saturation = 90,
                    .textures = {{"IM_Sunset_bg.jpg", kOverlay}}});
}

bool imDoSutroFilter(IMEffectModule& engine, MagickWand* wand)
{
    // Sutro has no kRGB entry, and all four of its entries name a single channel.
    return runLook(engine, wand,
                   {.levels = {level(kRed, 0, 1, 70656), level(kGreen, 0, 1, 75520), level(kBlue, 1279, 1, 65279),
                               level(kBlue, 0, 1, 79872)},
                    .saturation = 90,
                    .textures = {{"IM_Memory_bg.jpg", kOverlay}}});
}

bool imDoXprollFilter(IMEffectModule& engine, MagickWand* wand)
{
    // The texture is multiplied rather than overlaid. Saturation 92 matches Hefe and Nashville.
    return runLook(
        engine, wand,
        {.levels = {level(kRGB, 19, 1, 59904), level(kRed, -1, 0.84, 65279), level(kRed, 0, 1, 68608),
                    level(kGreen, -1, 0.84, 65279), level(kGreen, 0, 1, 68864), level(kBlue, -4864, 1, 76544)},
         .saturation = 92,
         .textures = {{"IM_Film_bg.jpg", MultiplyCompositeOp}}});
}

bool imDoValenciaFilter(IMEffectModule& engine, MagickWand* wand)
{
    // Valencia sets levels only, so saturation, contrast and textures keep the recipe's defaults.
    return runLook(
        engine, wand,
        {.levels = {level(kRed, -1, 1.09, 65279), level(kRed, -8448, 1, 65792), level(kGreen, -1, 1.09, 60671),
                    level(kBlue, 4095, 0.83, 65279), level(kBlue, -15616, 1, 65792)}});
}

bool imDoLomofiFilter(IMEffectModule& engine, MagickWand* wand)
{
    // Designated fields must follow the recipe's declaration order, so contrast comes before
    // levels, saturation and textures; any other order fails to compile.
    return runLook(engine, wand, {.contrast = 15, .levels = {level(kRGB, 3072, 0.85, 65792)}, .saturation = 85});
}

bool imDoInkwellFilter(IMEffectModule& engine, MagickWand* wand)
{
    // Saturation is 0, the lowest in this file, and no texture is used.
    return runLook(
        engine, wand,
        {.levels = {level(kRGB, 4864, 1.43, 71168), level(kRed, -1, 1.03, 55039), level(kBlue, 1791, 0.87, 52991)},
         .saturation = 0});
}

bool imDo1977Filter(IMEffectModule& engine, MagickWand* wand)
{
    // 1977 sets only levels: one kRGB entry and two for each single channel.
    return runLook(engine, wand,
                   {.levels = {level(kRGB, 0, 1, 59392), level(kRed, 11519, 1.36, 59647), level(kRed, -20480, 1, 71424),
                               level(kGreen, 7423, 0.76, 65023), level(kGreen, -13056, 1, 65792),
                               level(kBlue, 12287, 1.11, 57855), level(kBlue, -14080, 1, 73472)}});
}

bool imDoEmbervaleFilter(IMEffectModule& engine, MagickWand* wand)
{
    // Embervale sets contrast 3 with its levels and leaves saturation and texture at their
    // defaults.
    return runLook(
        engine, wand,
        {.contrast = 3,
         .levels = {level(kRGB, 3584, 1.21, 59904), level(kRed, -1, 1.23, 54015), level(kBlue, -1, 0.73, 65279)}});
}

bool imDoMayfairFilter(IMEffectModule& engine, MagickWand* wand)
{
    // Mayfair adds a texture but leaves saturation at its default, as Hudson, Sierra and Toaster
    // do.
    return runLook(engine, wand,
                   {.levels = {level(kRGB, -1, 1.05, 65279), level(kRed, -1, 1, 62719), level(kGreen, -1, 1.15, 63999),
                               level(kGreen, 0, 1, 68864), level(kBlue, -1, 1.13, 65279)},
                    .textures = {{"IM_Luna_bg.jpg", kOverlay}}});
}

bool imDoRiseFilter(IMEffectModule& engine, MagickWand* wand)
{
    // Saturation 85 is shared with Lomofi. Green and blue each get two level entries.
    return runLook(
        engine, wand,
        {.levels = {level(kRGB, -1, 1.1, 65279), level(kRed, -1, 1.26, 62719), level(kGreen, -1, 1.03, 61183),
                    level(kGreen, -1024, 1, 65792), level(kBlue, -1, 0.78, 65279), level(kBlue, -10240, 1, 65792)},
         .saturation = 85,
         .textures = {{"IM_Lemon_bg.jpg", kOverlay}}});
}

bool imDoHudsonFilter(IMEffectModule& engine, MagickWand* wand)
{
    // Hudson has no kRGB entry, like Sutro and Valencia.
    return runLook(engine, wand,
                   {.levels = {level(kRed, -1, 0.59, 65279), level(kRed, -11520, 1, 65792),
                               level(kGreen, -1, 0.85, 65279), level(kBlue, -1, 1.13, 65279)},
                    .textures = {{"IM_Lavender_bg.jpg", kOverlay}}});
}

bool imDoSierraFilter(IMEffectModule& engine, MagickWand* wand)
{
    // Sierra pairs six level entries with one overlay texture.
    return runLook(
        engine, wand,
        {.levels = {level(kRGB, -1, 1.2, 65279), level(kRed, -1, 1.06, 62719), level(kGreen, -1, 1.11, 65279),
                    level(kGreen, 0, 1, 69632), level(kBlue, -1, 1.2, 65279), level(kBlue, 0, 1, 71168)},
         .textures = {{"IM_Romantic_bg.jpg", kOverlay}}});
}

bool imDoToasterFilter(IMEffectModule& engine, MagickWand* wand)
{
    // Toaster is the only look with two textures and two kRGB entries. Its textures are listed
    // soft light first, then overlay.
    return runLook(
        engine, wand,
        {.levels = {level(kRGB, 3071, 1.28, 65279), level(kRGB, -10240, 1, 65792), level(kRed, -1, 1.1, 65279),
                    level(kRed, -8704, 1, 65792), level(kGreen, 2047, 1.12, 65279), level(kGreen, 0, 1, 68864),
                    level(kBlue, -1, 0.91, 65279), level(kBlue, -5889, 1, 75008)},
         .textures = {{"IM_Peony_bg_1.jpg", SoftLightCompositeOp}, {"IM_Peony_bg_2.jpg", kOverlay}}});
}

bool imDoBrannanFilter(IMEffectModule& engine, MagickWand* wand)
{
    // Saturation 75 is the lowest non-zero value in this file.
    return runLook(
        engine, wand,
        {.levels = {level(kRGB, 2815, 1.43, 65279), level(kRed, -1, 0.74, 57599), level(kGreen, 6655, 1, 65023),
                    level(kBlue, -1, 0.69, 63231), level(kBlue, -7424, 1, 71168)},
         .saturation = 75,
         .textures = {{"IM_Khaki_bg.jpg", kOverlay}}});
}

bool imDoWaldenFilter(IMEffectModule& engine, MagickWand* wand)
{
    // Walden and 1977 have seven level entries each; only Toaster has more.
    return runLook(
        engine, wand,
        {.levels = {level(kRGB, 2047, 1.25, 65279), level(kRed, 6399, 1.15, 56831), level(kRed, -2560, 1, 65792),
                    level(kGreen, -1, 1.03, 65279), level(kGreen, -4864, 1, 65792), level(kBlue, -1, 0.69, 65279),
                    level(kBlue, -13568, 1, 73472)},
         .saturation = 90,
         .textures = {{"IM_Violet_bg.jpg", kOverlay}}});
}

bool imDoHefeFilter(IMEffectModule& engine, MagickWand* wand)
{
    // Hefe uses four level entries with saturation 92 and an overlay texture.
    return runLook(engine, wand,
                   {.levels = {level(kRGB, 8447, 0.51, 49151), level(kRed, -1, 0.82, 55039),
                               level(kGreen, 4095, 0.74, 65279), level(kBlue, -1, 0.34, 65279)},
                    .saturation = 92,
                    .textures = {{"IM_Volcano_bg.jpg", kOverlay}}});
}

bool imDoNashvilleFilter(IMEffectModule& engine, MagickWand* wand)
{
    // Nashville's blue entries span from -13312 up to 80640, the widest last value in this file.
    return runLook(
        engine, wand,
        {.levels = {level(kRGB, -1, 1.05, 65279), level(kRed, 9727, 1.43, 60671), level(kGreen, 2047, 0.85, 59647),
                    level(kGreen, -5632, 1, 71168), level(kBlue, -1, 0.71, 54015), level(kBlue, -13312, 1, 80640)},
         .saturation = 92,
         .textures = {{"IM_Chocolate_bg.jpg", kOverlay}}});
}

// The codes run from 401 to 418 in the order the functions are defined, one function per code. A
// new look needs both a function and a row here before colourLookRecipes can reach it.
constexpr RecipeEntry kLooks[] = {
    {401, imDoAmaroFilter},     {402, imDoEarlybirdFilter}, {403, imDoSutroFilter},   {404, imDoXprollFilter},
    {405, imDoValenciaFilter},  {406, imDoLomofiFilter},    {407, imDoInkwellFilter}, {408, imDo1977Filter},
    {409, imDoEmbervaleFilter}, {410, imDoMayfairFilter},   {411, imDoRiseFilter},    {412, imDoHudsonFilter},
    {413, imDoSierraFilter},    {414, imDoToasterFilter},   {415, imDoBrannanFilter}, {416, imDoWaldenFilter},
    {417, imDoHefeFilter},      {418, imDoNashvilleFilter},
};

} // namespace

std::span<const RecipeEntry> colourLookRecipes()
{
    // The span views a static constexpr array, so it stays valid for the whole run and needs no
    // copying or freeing.
    return kLooks;
}

} // namespace recipes
