#include "IMEffectModule.h"
#include "IMEffectRecipesSteps.h"
#include "WandBlur.h"
#include "WandToneCurves.h"

#include <algorithm>
#include <cmath>

namespace recipes {
namespace {

// The fifth sketch lays its strokes over the photo made a little less than half opaque (alpha byte 124).
constexpr double kFadedOpacity = 33660;

// The grey picture is softened by this much (a pixel length at canvas size) before the strokes are
// drawn from it. Strokes follow every difference they find, and a smaller picture holds less fine
// texture than a larger one; drawn from the softened picture they come from the shapes that both hold,
// so a thumbnail and a full-size render show the strokes the canvas shows.
constexpr double kSoftening = 1.0;

// The spread of a fine and of a broad stroke, pixel lengths at canvas size.
constexpr double kFineStroke = 6;
constexpr double kBroadStroke = 12;
// The dodge with a blurred copy draws lighter lines than the eroded copy it stands in for; a gamma
// deepens them back to graphite, more for the bold sketch, less for the light one.
constexpr double kStrokeGamma = 0.6;
constexpr double kLightGamma = 0.85;
constexpr double kDarkGamma = 0.5;

// The pencil lines over a greyed wand: a negated copy whose dark strokes are spread by a blur of
// `strokeWidth` (a pixel length at canvas size), dodged back over the wand. The dodge divides the picture
// by its spread copy, so each edge's darker side turns into a stroke and flat areas into white paper.
// A blur rather than an erosion, whose whole pixels cannot follow the picture's size. Returns the
// composite's result.
bool drawLines(const IMEffectModule& engine, MagickWand* wand, bool brighten, double strokeWidth,
               double gamma = kStrokeGamma)
{
    const double scale = engine.pixelScale();
    const bool ownCode = engine.usesOwnPixelCode();
    if (brighten)
        throughToneCurves(ownCode, wand, [](MagickWand* tones) {
            return MagickBrightnessContrastImageChannel(tones, DefaultChannels, -3, 3);
        });
    blurWand(engine, wand, DefaultChannels, 0, kSoftening * scale);
    MagickWand* lines = CloneMagickWand(wand);
    if (!lines)
        return false;
    // After the grey pass every pixel is grey, so negating the grey values negates the whole picture.
    MagickNegateImage(lines, MagickTrue);
    blurWand(engine, lines, DefaultChannels, 0, strokeWidth * scale);
    const bool ok = composite(engine, wand, lines, ColorDodgeCompositeOp);
    DestroyMagickWand(lines);
    throughToneCurves(ownCode, wand,
                      [gamma](MagickWand* tones) { return MagickLevelImage(tones, 0, gamma, QuantumRange); });
    return ok;
}

bool sketch(const IMEffectModule& engine, MagickWand* wand, Grey grey, bool brighten, double strokeWidth,
            double gamma = kStrokeGamma)
{
    return greyPass(wand, grey) && drawLines(engine, wand, brighten, strokeWidth, gamma);
}

bool doSketch1(IMEffectModule& engine, MagickWand* wand)
{
    return sketch(engine, wand, Grey::Luma, true, kFineStroke, kLightGamma);
}

bool doSketch2(IMEffectModule& engine, MagickWand* wand)
{
    return sketch(engine, wand, Grey::Mean, true, kBroadStroke, kDarkGamma);
}

// Adding the eroded negative instead of dodging with it: the sum stays below white only where the
// negative was eroded, so this sketch keeps the erosion (a blurred negative would wrap round to black
// wherever a pixel is lighter than its surroundings). Erosion comes in whole pixels; its fine lines are
// light enough that the rounding stays within what the sizes may differ by.
bool doSketch3(IMEffectModule& engine, MagickWand* wand)
{
    if (!greyPass(wand, Grey::Mean))
        return false;
    MagickWand* lines = CloneMagickWand(wand);
    if (!lines)
        return false;
    MagickNegateImage(lines, MagickTrue);
    erode(engine, lines, std::max<ssize_t>(1, std::lround(3 * engine.pixelScale())));
    const bool ok = MagickCompositeImage(wand, lines, ModulusAddCompositeOp, 0, 0) != MagickFalse;
    DestroyMagickWand(lines);
    return ok;
}

// Softened and darkened afterwards; the line composite still decides.
bool doSketch4(IMEffectModule& engine, MagickWand* wand)
{
    if (!sketch(engine, wand, Grey::Mean, true, kFineStroke))
        return false;
    MagickWand* soft = CloneMagickWand(wand);
    if (!soft)
        return false;
    blurWand(engine, soft, DefaultChannels, 3 * engine.pixelScale(), engine.pixelScale());
    composite(engine, wand, soft, MultiplyCompositeOp);
    DestroyMagickWand(soft);
    throughToneCurves(engine.usesOwnPixelCode(), wand,
                      [](MagickWand* tones) { return MagickLevelImage(tones, 5610, 1, 61200); });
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
        drawLines(engine, strokes, true, kFineStroke);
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
