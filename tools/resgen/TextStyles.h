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
    std::function<void(TextArtStyle&, const QString& textureFolder)> apply;
};

namespace styles {

inline TextArtColor rgb(int r, int g, int b)
{
    return TextArtColor::rgb(r / 255.0, g / 255.0, b / 255.0);
}

inline void colour(TextArtStyle& s, TextArtColor c)
{
    s.isFill_t = true;
    s.disPlayMode_t = 0;
    s.colorMode_t = 0;
    s.noGradientColor_t = c;
}

// A linear gradient at `angle` degrees (90 runs from the bottom up), with an optional middle colour.
inline void linear(TextArtStyle& s, double angle, TextArtColor from, TextArtColor to)
{
    s.isFill_t = true;
    s.disPlayMode_t = 0;
    s.colorMode_t = 1;
    s.isLiner_t = true;
    s.linerGradientAngle_t = float(angle);
    s.gradientColor1_t = from;
    s.gradientColor2_t = to;
    s.isHaveColor3_t = false;
    s.gradientColor3Rep_t = 0.5f;
}

inline void linear3(TextArtStyle& s, double angle, TextArtColor from, TextArtColor middle, TextArtColor to,
                    double at = 0.5)
{
    linear(s, angle, from, to);
    s.isHaveColor3_t = true;
    s.gradientColor3_t = middle;
    s.gradientColor3Rep_t = float(at);
}

inline void radial(TextArtStyle& s, TextArtColor centre, TextArtColor rim, double x, double y)
{
    s.isFill_t = true;
    s.disPlayMode_t = 0;
    s.colorMode_t = 1;
    s.isLiner_t = false;
    s.isHaveColor3_t = false;
    s.gradientColor1_t = centre;
    s.gradientColor2_t = rim;
    s.xRep_t = float(x);
    s.yRep_t = float(y);
}

enum class Fit { Tile, Stretch, Cover };

inline void picture(TextArtStyle& s, const QString& folder, const char* file, Fit fit, double tileSize = 50)
{
    s.isFill_t = true;
    s.disPlayMode_t = 1;
    s.imagePath_t = folder + QLatin1Char('/') + QLatin1String(file);
    s.isPattern_t = fit == Fit::Tile;
    s.isStrech_t = fit == Fit::Stretch;
    s.patternSize_t = float(tileSize);
}

inline void noOutline(TextArtStyle& s)
{
    s.isShadowOrGlow_t = false;
    s.isShadow_t = false;
    s.isGlow_t = false;
    s.isTint_t = false;
    s.isStroke_t = false;
}

inline void stroke(TextArtStyle& s, TextArtColor c, double width)
{
    s.isStroke_t = true;
    s.strokeColor_t = c;
    s.strokeWidth_t = float(width);
}

inline void shadow(TextArtStyle& s, TextArtColor c, double x, double y, double blur)
{
    s.isShadowOrGlow_t = true;
    s.isShadow_t = true;
    s.shadowColor_t = c;
    s.xOffset_t = float(x);
    s.yOffset_t = float(y);
    s.blur_t = float(blur);
}

inline void glow(TextArtStyle& s, TextArtColor c, double blur, double width)
{
    s.isShadowOrGlow_t = true;
    s.isGlow_t = true;
    s.glowColor_t = c;
    s.glowBlur_t = float(blur);
    s.glowWidth_t = float(width);
}

inline void tint(TextArtStyle& s, TextArtColor c)
{
    s.isTint_t = true;
    s.tintColor_t = c;
}

} // namespace styles

inline std::vector<TextStyleDefinition> fillStyles()
{
    using namespace styles;
    using F = const QString&;
    return {
        {"White", [](TextArtStyle& s, F) { colour(s, rgb(255, 255, 255)); }},
        {"Ink", [](TextArtStyle& s, F) { colour(s, rgb(22, 26, 38)); }},
        {"Sky", [](TextArtStyle& s, F) { linear(s, 90, rgb(32, 96, 200), rgb(170, 220, 255)); }},
        {"Sunset",
         [](TextArtStyle& s, F) { linear3(s, 90, rgb(92, 32, 120), rgb(236, 84, 60), rgb(255, 214, 92), 0.55); }},
        {"Radial glow", [](TextArtStyle& s, F) { radial(s, rgb(255, 252, 210), rgb(236, 120, 20), 0.5, 0.6); }},
        {"Gold",
         [](TextArtStyle& s, F) {
             linear3(s, 90, rgb(140, 96, 20), rgb(255, 232, 140), rgb(196, 148, 40), 0.6);
         }},
        {"Chrome",
         [](TextArtStyle& s, F) { linear3(s, 90, rgb(70, 74, 82), rgb(250, 252, 255), rgb(150, 156, 166), 0.48); }},
        {"Gold foil", [](TextArtStyle& s, F t) { picture(s, t, "01-gold-foil.jpg", Fit::Tile, 60); }},
        {"Wood", [](TextArtStyle& s, F t) { picture(s, t, "02-wood-grain.jpg", Fit::Tile, 80); }},
        {"Marble", [](TextArtStyle& s, F t) { picture(s, t, "03-marble.jpg", Fit::Tile, 70); }},
        {"Lava, stretched", [](TextArtStyle& s, F t) { picture(s, t, "12-lava.jpg", Fit::Stretch); }},
        {"Water, covering", [](TextArtStyle& s, F t) { picture(s, t, "11-water.jpg", Fit::Cover); }},
    };
}

inline std::vector<TextStyleDefinition> outlineStyles()
{
    using namespace styles;
    using F = const QString&;
    return {
        {"Soft shadow",
         [](TextArtStyle& s, F) {
             noOutline(s);
             shadow(s, rgb(0, 0, 0), 2, -2, 6);
         }},
        {"Long soft shadow",
         [](TextArtStyle& s, F) {
             noOutline(s);
             shadow(s, rgb(0, 0, 0), 8, -8, 10);
         }},
        {"Long hard shadow",
         [](TextArtStyle& s, F) {
             noOutline(s);
             shadow(s, rgb(70, 70, 84), 6, -6, 0);
         }},
        {"White glow",
         [](TextArtStyle& s, F) {
             noOutline(s);
             glow(s, rgb(255, 255, 255), 14, 2);
         }},
        {"Neon",
         [](TextArtStyle& s, F) {
             noOutline(s);
             glow(s, rgb(60, 255, 240), 12, 2);
             tint(s, rgb(255, 40, 200));
         }},
        {"Thick black stroke",
         [](TextArtStyle& s, F) {
             noOutline(s);
             stroke(s, rgb(0, 0, 0), 6);
         }},
        {"White outline, shadow",
         [](TextArtStyle& s, F) {
             noOutline(s);
             stroke(s, rgb(255, 255, 255), 3);
             shadow(s, rgb(0, 0, 0), 3, -3, 5);
         }},
        {"Thin dark stroke",
         [](TextArtStyle& s, F) {
             noOutline(s);
             stroke(s, rgb(30, 30, 40), 1.5);
         }},
        {"Warm glow",
         [](TextArtStyle& s, F) {
             noOutline(s);
             glow(s, rgb(255, 170, 40), 18, 1.5);
         }},
        {"No effect", [](TextArtStyle& s, F) { noOutline(s); }},
    };
}

inline std::vector<TextStyleDefinition> wholeStyles()
{
    using namespace styles;
    using F = const QString&;
    return {
        {"Elegant",
         [](TextArtStyle& s, F) {
             noOutline(s);
             colour(s, rgb(250, 248, 242));
             shadow(s, rgb(0, 0, 0), 1, -1, 4);
         }},
        {"Poster",
         [](TextArtStyle& s, F) {
             noOutline(s);
             colour(s, rgb(255, 214, 0));
             stroke(s, rgb(20, 20, 20), 5);
             shadow(s, rgb(20, 20, 20), 5, -5, 0);
         }},
        {"Neon",
         [](TextArtStyle& s, F) {
             noOutline(s);
             colour(s, rgb(255, 245, 255));
             glow(s, rgb(255, 60, 220), 14, 2);
             tint(s, rgb(120, 40, 255));
         }},
        {"Gold",
         [](TextArtStyle& s, F t) {
             noOutline(s);
             picture(s, t, "01-gold-foil.jpg", Fit::Tile, 60);
             stroke(s, rgb(110, 72, 10), 1.5);
             shadow(s, rgb(0, 0, 0), 2, -3, 5);
         }},
        {"Retro",
         [](TextArtStyle& s, F) {
             noOutline(s);
             linear(s, 90, rgb(230, 90, 40), rgb(255, 200, 80));
             stroke(s, rgb(250, 240, 220), 3);
             shadow(s, rgb(40, 120, 140), 5, -5, 0);
         }},
        {"Comic",
         [](TextArtStyle& s, F) {
             noOutline(s);
             linear(s, 90, rgb(240, 60, 30), rgb(255, 230, 60));
             stroke(s, rgb(0, 0, 0), 4);
             shadow(s, rgb(0, 0, 0), 3, -4, 0);
         }},
        {"Stamp",
         [](TextArtStyle& s, F) {
             noOutline(s);
             s.isFill_t = true;
             s.disPlayMode_t = 2;
             stroke(s, rgb(190, 30, 40), 3);
         }},
        {"Candy",
         [](TextArtStyle& s, F t) {
             noOutline(s);
             picture(s, t, "07-stripes.jpg", Fit::Tile, 40);
             stroke(s, rgb(255, 255, 255), 3);
             shadow(s, rgb(120, 0, 40), 2, -3, 6);
         }},
        {"Wood sign",
         [](TextArtStyle& s, F t) {
             noOutline(s);
             picture(s, t, "02-wood-grain.jpg", Fit::Tile, 80);
             stroke(s, rgb(60, 34, 14), 2);
             shadow(s, rgb(0, 0, 0), 3, -3, 4);
         }},
        {"Chalk",
         [](TextArtStyle& s, F) {
             noOutline(s);
             colour(s, rgb(240, 240, 232));
             glow(s, rgb(255, 255, 255), 3, 0.5);
         }},
        {"Ice",
         [](TextArtStyle& s, F) {
             noOutline(s);
             linear3(s, 90, rgb(120, 190, 240), rgb(240, 252, 255), rgb(170, 220, 250), 0.6);
             stroke(s, rgb(40, 100, 170), 1.5);
             glow(s, rgb(180, 230, 255), 10, 1);
         }},
        {"Fire",
         [](TextArtStyle& s, F) {
             noOutline(s);
             linear3(s, 90, rgb(200, 20, 0), rgb(255, 140, 0), rgb(255, 240, 120), 0.5);
             glow(s, rgb(255, 90, 0), 16, 2);
             tint(s, rgb(255, 210, 0));
         }},
    };
}

} // namespace resgen
