/*
 * Builds each built-in style as a list of small setters, called parts, each writing a few
 * TextArtStyle fields. gallery wraps a row's parts into one callable that lays them in order on
 * the style it is handed, first switching off all five effect flags when asked. Parts only assign
 * fields, so a later part overrides an earlier one where they touch the same field and leaves the
 * rest alone. The texture folder is supplied when a style is applied, not when the table is built.
 */
#pragma once

#include "render/TextArtStyle.h"

#include <QString>
#include <functional>
#include <vector>

// The program's built-in text styles, per gallery: In (fills), Out (outlines) and All (whole looks).
// Each starts from a new text object's style; the first of each gallery is a calm one, because Add
// copies it. Texture fills name the files of resgen/TextTextures.h. Style files keep colours without
// their alpha, so every colour here is opaque.
namespace resgen {

struct TextStyleDefinition {
    QString label; // for the overview sheet only
    // Edits the style it is handed in place without resetting it, so the result depends on the
    // style passed in.
    std::function<void(TextArtStyle&, const QString& textureFolder)> apply;
};

namespace styles {

// One part of a style, a fill or an outline effect, laid over what the parts before it set.
using Part = std::function<void(TextArtStyle&, const QString& textureFolder)>;

inline TextArtColor rgb(int r, int g, int b)
{
    // Scales 0..255 channels to fractions: rgb(255, 128, 0) gives 1.0, about 0.502 and 0.
    return TextArtColor::rgb(r / 255.0, g / 255.0, b / 255.0);
}

inline Part colour(TextArtColor c)
{
    // Colour mode 0 is used only by this single-colour part; the gradient parts set mode 1. Both
    // use display mode 0, which picture replaces with 1 and noFill with 2.
    return [c](TextArtStyle& s, const QString&) {
        s.isFill_t = true;
        s.disPlayMode_t = 0;
        s.colorMode_t = 0;
        s.noGradientColor_t = c;
    };
}

// A linear gradient at `angle` degrees (90 runs from the bottom up).
inline Part linear(double angle, TextArtColor from, TextArtColor to)
{
    return [=](TextArtStyle& s, const QString&) {
        s.isFill_t = true;
        s.disPlayMode_t = 0;
        s.colorMode_t = 1;
        s.isLiner_t = true;
        s.linerGradientAngle_t = float(angle);
        s.gradientColor1_t = from;
        s.gradientColor2_t = to;
        // A third colour left by an earlier linear3 is switched off and its position set to 0.5,
        // so only the two end colours are named.
        s.isHaveColor3_t = false;
        s.gradientColor3Rep_t = 0.5f;
    };
}

// The same with a middle colour `at` the given fraction of the way.
inline Part linear3(double angle, TextArtColor from, TextArtColor middle, TextArtColor to, double at = 0.5)
{
    // The two-colour setter is built once and copied into the lambda; the middle colour is
    // switched on after calling it, because linear clears it.
    return [=, two = linear(angle, from, to)](TextArtStyle& s, const QString& textures) {
        two(s, textures);
        s.isHaveColor3_t = true;
        s.gradientColor3_t = middle;
        s.gradientColor3Rep_t = float(at);
    };
}

inline Part radial(TextArtColor centre, TextArtColor rim, double x, double y)
{
    return [=](TextArtStyle& s, const QString&) {
        s.isFill_t = true;
        s.disPlayMode_t = 0;
        s.colorMode_t = 1;
        // Only the linear flag and the third colour are cleared; an angle written by an earlier
        // gradient part stays in the style untouched.
        s.isLiner_t = false;
        s.isHaveColor3_t = false;
        s.gradientColor1_t = centre;
        s.gradientColor2_t = rim;
        s.xRep_t = float(x);
        s.yRep_t = float(y);
    };
}

// Tile sets the pattern flag, Stretch sets the stretch flag, and Cover leaves both false.
enum class Fit { Tile, Stretch, Cover };

inline Part picture(const char* file, Fit fit, double tileSize = 50)
{
    return [=](TextArtStyle& s, const QString& textures) {
        s.isFill_t = true;
        s.disPlayMode_t = 1;
        // The path is the folder, a slash, then the bare file name, so a folder given with a
        // trailing slash ends up with a doubled separator.
        s.imagePath_t = textures + QLatin1Char('/') + QLatin1String(file);
        s.isPattern_t = fit == Fit::Tile;
        s.isStrech_t = fit == Fit::Stretch;
        // The tile size is written for every fit, 50 unless given, even when the fit is not Tile.
        s.patternSize_t = float(tileSize);
    };
}

// No fill: only the letters' outline effects show.
inline Part noFill()
{
    return [](TextArtStyle& s, const QString&) {
        // The fill flag stays on; display mode 2 is what drops the letters' fill.
        s.isFill_t = true;
        s.disPlayMode_t = 2;
    };
}

inline Part stroke(TextArtColor c, double width)
{
    return [=](TextArtStyle& s, const QString&) {
        // Like shadow, glow and tint, this part only switches its effect on and never off, so
        // effects add up across parts. Turning them off is left to noOutline.
        s.isStroke_t = true;
        s.strokeColor_t = c;
        s.strokeWidth_t = float(width);
    };
}

inline Part shadow(TextArtColor c, double x, double y, double blur)
{
    return [=](TextArtStyle& s, const QString&) {
        // Shadow and glow share the combined flag but each keeps its own, so a row can hold both
        // without one cancelling the other.
        s.isShadowOrGlow_t = true;
        s.isShadow_t = true;
        s.shadowColor_t = c;
        s.xOffset_t = float(x);
        s.yOffset_t = float(y);
        s.blur_t = float(blur);
    };
}

inline Part glow(TextArtColor c, double blur, double width)
{
    return [=](TextArtStyle& s, const QString&) {
        s.isShadowOrGlow_t = true;
        s.isGlow_t = true;
        s.glowColor_t = c;
        s.glowBlur_t = float(blur);
        s.glowWidth_t = float(width);
    };
}

inline Part tint(TextArtColor c)
{
    return [=](TextArtStyle& s, const QString&) {
        s.isTint_t = true;
        s.tintColor_t = c;
    };
}

// Clears exactly the five effect flags that stroke, shadow, glow and tint set. Colours and sizes
// stay as they were, so a part that turns an effect back on supplies its own values.
inline void noOutline(TextArtStyle& s)
{
    s.isShadowOrGlow_t = false;
    s.isShadow_t = false;
    s.isGlow_t = false;
    s.isTint_t = false;
    s.isStroke_t = false;
}

// One line of a gallery's table: the label and the parts, in the order they are laid.
struct Row {
    const char* label;
    std::vector<Part> parts;
};

// Whether a gallery's styles first turn off every outline effect a new text object has, so that each
// shows exactly the effects its row names.
enum class Outlines { Kept, Cleared };

// Each definition copies its row's parts into its lambda, so it stays valid after the rows list is
// gone; at every caller here that list is a temporary.
inline std::vector<TextStyleDefinition> gallery(Outlines outlines, const std::vector<Row>& rows)
{
    std::vector<TextStyleDefinition> definitions;
    definitions.reserve(rows.size());
    for (const Row& row : rows) {
        definitions.push_back(
            {QString::fromLatin1(row.label), [outlines, parts = row.parts](TextArtStyle& s, const QString& textures) {
                 // Clearing runs before the parts, so the effects the parts switch on survive it.
                 if (outlines == Outlines::Cleared)
                     noOutline(s);
                 for (const Part& part : parts)
                     part(s, textures);
             }});
    }
    return definitions;
}

} // namespace styles

inline std::vector<TextStyleDefinition> fillStyles()
{
    using namespace styles;
    // Kept: these rows set only a fill, so whatever effects the style already has stay on.
    return gallery(Outlines::Kept,
                   {
                       {"White", {colour(rgb(255, 255, 255))}},
                       {"Ink", {colour(rgb(22, 26, 38))}},
                       {"Sky", {linear(90, rgb(32, 96, 200), rgb(170, 220, 255))}},
                       {"Sunset", {linear3(90, rgb(92, 32, 120), rgb(236, 84, 60), rgb(255, 214, 92), 0.55)}},
                       {"Radial glow", {radial(rgb(255, 252, 210), rgb(236, 120, 20), 0.5, 0.6)}},
                       {"Gold", {linear3(90, rgb(140, 96, 20), rgb(255, 232, 140), rgb(196, 148, 40), 0.6)}},
                       {"Chrome", {linear3(90, rgb(70, 74, 82), rgb(250, 252, 255), rgb(150, 156, 166), 0.48)}},
                       {"Gold foil", {picture("01-gold-foil.jpg", Fit::Tile, 60)}},
                       {"Wood", {picture("02-wood-grain.jpg", Fit::Tile, 80)}},
                       {"Marble", {picture("03-marble.jpg", Fit::Tile, 70)}},
                       {"Lava, stretched", {picture("12-lava.jpg", Fit::Stretch)}},
                       {"Water, covering", {picture("11-water.jpg", Fit::Cover)}},
                   });
}

inline std::vector<TextStyleDefinition> outlineStyles()
{
    using namespace styles;
    // Cleared, so each row shows only its listed effects. The empty No effect row leaves the five
    // effect flags off and the fill as it was.
    return gallery(Outlines::Cleared,
                   {
                       {"Soft shadow", {shadow(rgb(0, 0, 0), 2, -2, 6)}},
                       {"Long soft shadow", {shadow(rgb(0, 0, 0), 8, -8, 10)}},
                       {"Long hard shadow", {shadow(rgb(70, 70, 84), 6, -6, 0)}},
                       {"White glow", {glow(rgb(255, 255, 255), 14, 2)}},
                       {"Neon", {glow(rgb(60, 255, 240), 12, 2), tint(rgb(255, 40, 200))}},
                       {"Thick black stroke", {stroke(rgb(0, 0, 0), 6)}},
                       {"White outline, shadow", {stroke(rgb(255, 255, 255), 3), shadow(rgb(0, 0, 0), 3, -3, 5)}},
                       {"Thin dark stroke", {stroke(rgb(30, 30, 40), 1.5)}},
                       {"Warm glow", {glow(rgb(255, 170, 40), 18, 1.5)}},
                       {"No effect", {}},
                   });
}

inline std::vector<TextStyleDefinition> wholeStyles()
{
    using namespace styles;
    // Each row names a fill and then its effects. Stamp pairs noFill with a stroke, so that row
    // shows no fill, only a red stroke.
    return gallery(
        Outlines::Cleared,
        {
            {"Elegant", {colour(rgb(250, 248, 242)), shadow(rgb(0, 0, 0), 1, -1, 4)}},
            {"Poster", {colour(rgb(255, 214, 0)), stroke(rgb(20, 20, 20), 5), shadow(rgb(20, 20, 20), 5, -5, 0)}},
            {"Neon", {colour(rgb(255, 245, 255)), glow(rgb(255, 60, 220), 14, 2), tint(rgb(120, 40, 255))}},
            {"Gold",
             {picture("01-gold-foil.jpg", Fit::Tile, 60), stroke(rgb(110, 72, 10), 1.5),
              shadow(rgb(0, 0, 0), 2, -3, 5)}},
            {"Retro",
             {linear(90, rgb(230, 90, 40), rgb(255, 200, 80)), stroke(rgb(250, 240, 220), 3),
              shadow(rgb(40, 120, 140), 5, -5, 0)}},
            {"Comic",
             {linear(90, rgb(240, 60, 30), rgb(255, 230, 60)), stroke(rgb(0, 0, 0), 4),
              shadow(rgb(0, 0, 0), 3, -4, 0)}},
            {"Stamp", {noFill(), stroke(rgb(190, 30, 40), 3)}},
            {"Candy",
             {picture("07-stripes.jpg", Fit::Tile, 40), stroke(rgb(255, 255, 255), 3),
              shadow(rgb(120, 0, 40), 2, -3, 6)}},
            {"Wood sign",
             {picture("02-wood-grain.jpg", Fit::Tile, 80), stroke(rgb(60, 34, 14), 2), shadow(rgb(0, 0, 0), 3, -3, 4)}},
            {"Chalk", {colour(rgb(240, 240, 232)), glow(rgb(255, 255, 255), 3, 0.5)}},
            {"Ice",
             {linear3(90, rgb(120, 190, 240), rgb(240, 252, 255), rgb(170, 220, 250), 0.6),
              stroke(rgb(40, 100, 170), 1.5), glow(rgb(180, 230, 255), 10, 1)}},
            {"Fire",
             {linear3(90, rgb(200, 20, 0), rgb(255, 140, 0), rgb(255, 240, 120), 0.5), glow(rgb(255, 90, 0), 16, 2),
              tint(rgb(255, 210, 0))}},
        });
}

} // namespace resgen
