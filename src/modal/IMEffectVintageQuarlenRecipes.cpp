/*
 * Defines the ten vintage looks for codes 301 to 310 and lists them in the table findRecipe scans.
 * Nine are runLook descriptions: levels applied in order, then a saturation, then, for all but the
 * first, a texture laid with soft light. The tenth calls the library directly and replaces the
 * engine's two colours. Starred rows leave their channel and parameters in the engine, so their
 * order matters to every later row and step.
 */
#include "IMEffectModule.h"
#include "IMEffectRecipesSteps.h"

namespace recipes {
namespace {

constexpr CompositeOperator kSoftLight = SoftLightCompositeOp;

bool imDoQuarlenFilterVintage1(IMEffectModule& engine, MagickWand* wand)
{
    // starred(kRed, 8, 1, 255) levels red from 256*8-1 = 2047 to 256*255-1 = 65279 with gamma 1,
    // and leaves radius 8, sigma 1 and brightness 255 in the engine.
    return runLook(
        engine, wand,
        {.levels = {level(kRGBChannels, 0, 1, 70400), starred(kRed, 8, 1, 255), starred(kGreen, 34, 1.06f, 218),
                    starred(kBlue, 55, 1.36f, 239), level(kBlue, 0, 1, 74752)},
         .saturation = 70});
}

bool imDoQuarlenFilterVintage2(IMEffectModule& engine, MagickWand* wand)
{
    // If the texture cannot be loaded, the look fails after the levels and saturation have already
    // changed the picture and the engine.
    return runLook(engine, wand,
                   {.levels = {starred(kRed, 0, 1.53f, 255), level(kRed, 0, 1, 68096), starred(kGreen, 17, 1, 212),
                               level(kGreen, 0, 1, 69632), starred(kBlue, 13, 1, 255), level(kBlue, 0, 1, 69632)},
                    .saturation = 80,
                    .textures = {{"FilterVintage2_bg.jpg", kSoftLight}}});
}

bool imDoQuarlenFilterVintage3(IMEffectModule& engine, MagickWand* wand)
{
    // The first row's mask is the imchannel the engine holds on entry, because no row has written
    // one yet.
    return runLook(engine, wand,
                   {.levels = {level(kCurrentChannel, 16895, 1.64, 61439), starred(kRed, 0, 1.06f, 220),
                               level(kRed, -7168, 1, 69632), starred(kGreen, 24, 1.44f, 255),
                               level(kGreen, -3584, 1, 65792), starred(kBlue, 47, 1.73f, 231)},
                    .saturation = 75,
                    .textures = {{"FilterVintage3_bg.jpg", kSoftLight}}});
}

bool imDoQuarlenFilterVintage4(IMEffectModule& engine, MagickWand* wand)
{
    return runLook(engine, wand,
                   {.levels = {level(kRGBChannels, 0, 1, 69376), starred(kRed, 11, 1, 214), level(kRed, 0, 1, 68864),
                               starred(kGreen, 0, 1, 238), level(kGreen, 0, 1, 70144), starred(kBlue, 12, 1, 251),
                               level(kBlue, 0, 1, 72192)},
                    .saturation = 90,
                    .textures = {{"FilterVintage4_bg.jpg", kSoftLight}}});
}

bool imDoQuarlenFilterVintage5(IMEffectModule& engine, MagickWand* wand)
{
    // The last row writes blue into the engine's channel in place of the starred green. It keeps
    // its own constants, so radius, sigma and brightness stay 21, 1 and 230.
    return runLook(engine, wand,
                   {.levels = {starred(kRed, 40, 1.25f, 249), starred(kGreen, 21, 1, 230), level(kGreen, 0, 1, 67328),
                               afterChannel(level(kBlue, -10240, 1, 76032))},
                    .saturation = 90,
                    .textures = {{"FilterVintage5_bg.jpg", kSoftLight}}});
}

bool imDoQuarlenFilterVintage6(IMEffectModule& engine, MagickWand* wand)
{
    return runLook(engine, wand,
                   {.levels = {starred(kRed, 28, 1, 213), level(kRed, 0, 1, 69376), starred(kGreen, 12, 1, 231),
                               level(kGreen, 0, 1, 68864), starred(kBlue, 0, 1, 232), level(kBlue, 0, 1, 69120)},
                    .saturation = 80,
                    .textures = {{"FilterVintage6_bg.jpg", kSoftLight}}});
}

bool imDoQuarlenFilterVintage7(IMEffectModule& engine, MagickWand* wand)
{
    // The first row's gamma is the sigma the engine holds on entry; the starred rows after it
    // overwrite that sigma.
    return runLook(engine, wand,
                   {.levels = {withSigmaGamma(kRGBChannels, -1, 62463), starred(kRed, 32, 1, 237),
                               level(kRed, 0, 1, 69376), starred(kGreen, 19, 1, 224), level(kGreen, 0, 1, 70656),
                               starred(kBlue, 27, 1, 235), level(kBlue, 0, 1, 69120)},
                    .saturation = 70,
                    .textures = {{"FilterVintage7_bg.jpg", kSoftLight}}});
}

bool imDoQuarlenFilterVintage8(IMEffectModule& engine, MagickWand* wand)
{
    return runLook(engine, wand,
                   {.levels = {starred(kRed, 0, 1, 232), level(kRed, 0, 1, 70656), starred(kGreen, 32, 1, 223),
                               level(kGreen, 0, 1, 68864), starred(kBlue, 0, 1, 227), level(kBlue, 0, 1, 79616)},
                    .saturation = 80,
                    .textures = {{"FilterVintage8_bg.jpg", kSoftLight}}});
}

bool imDoQuarlenFilterVintage9(IMEffectModule& engine, MagickWand* wand)
{
    return runLook(engine, wand,
                   {.levels = {starred(kRed, 7, 0.7f, 255), level(kRed, 0, 1, 74752), starred(kGreen, 29, 0.93f, 254),
                               level(kGreen, 0, 1, 71424), starred(kBlue, 8, 1, 211), level(kBlue, 0, 1, 85760)},
                    .saturation = 80,
                    .textures = {{"FilterVintage9_bg.jpg", kSoftLight}}});
}

// The tint colours become the engine's colours and stay there for the steps that follow.
bool imDoQuarlenFilterVintage10(IMEffectModule& engine, MagickWand* wand)
{
    // The results of this call and the next are not checked; only the tint's result is returned.
    MagickBrightnessContrastImage(wand, 3, 1);
    MagickSigmoidalContrastImageChannel(wand, RedChannel, MagickTrue, 3, 1);
    const RGBAd tint = engine.color1();
    const RGBAd opacity = engine.color2();
    // Only the colour components are replaced; each colour keeps the alpha the engine held.
    engine.setColor1(RGBAd{0.47677, 0.820279, 1, tint.a});
    engine.setColor2(RGBAd{0.948302, 0.964066, 0.696362, opacity.a});
    return MagickTintImage(wand, engine.pw1(), engine.pw2()) != MagickFalse;
}

// findRecipe returns the first entry of any family whose code matches, so these codes must stay
// distinct from the other families' codes.
constexpr RecipeEntry kQuarlenVintages[] = {
    {301, imDoQuarlenFilterVintage1},  {302, imDoQuarlenFilterVintage2}, {303, imDoQuarlenFilterVintage3},
    {304, imDoQuarlenFilterVintage4},  {305, imDoQuarlenFilterVintage5}, {306, imDoQuarlenFilterVintage6},
    {307, imDoQuarlenFilterVintage7},  {308, imDoQuarlenFilterVintage8}, {309, imDoQuarlenFilterVintage9},
    {310, imDoQuarlenFilterVintage10},
};

} // namespace

// The span views a constant array with static storage, so it stays valid for the whole program.
std::span<const RecipeEntry> quarlenVintageRecipes()
{
    return kQuarlenVintages;
}

} // namespace recipes
