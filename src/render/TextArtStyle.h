#pragma once

#include <QColor>
#include <QString>
#include <optional>

// A colour of a text object: components as doubles, kept apart from QColor until paint time so that
// packing and reading a style record are exact. A grey colour has one white value (r) and alpha.
struct TextArtColor {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
    bool grey = false;

    static TextArtColor rgb(double r, double g, double b, double a = 1) { return {r, g, b, a, false}; }
    static TextArtColor white(double w, double a = 1) { return {w, w, w, a, true}; }

    // Red, green and blue; a grey colour gives its white value three times.
    double red() const { return r; }
    double green() const { return grey ? r : g; }
    double blue() const { return grey ? r : b; }

    // The paint colour, components clamped to 0..1 (NaN taken as 0).
    QColor toQColor() const;

    bool operator==(const TextArtColor&) const = default;
};

// The text-art style of a text object: the fields that say how its outlines are drawn. A value, so
// snapshots, the editing mirror and style records copy it in one assignment.
struct TextArtStyle {
    // Shadow, glow and tint.
    bool isShadowOrGlow_t = true;
    bool isShadow_t = true;
    TextArtColor shadowColor_t = TextArtColor::rgb(0, 0, 0);
    float xOffset_t = 2;
    float yOffset_t = -1;
    float blur_t = 6;
    bool isGlow_t = false;
    TextArtColor glowColor_t = TextArtColor::rgb(0, 1, 0);
    float glowBlur_t = 20;
    float glowWidth_t = 1;
    bool isTint_t = false;
    TextArtColor tintColor_t = TextArtColor::rgb(0, 0, 1);

    // Stroke.
    bool isStroke_t = true;
    TextArtColor strokeColor_t = TextArtColor::rgb(1, 1, 1);
    float strokeWidth_t = 2.2f;

    // Fill.
    bool isFill_t = true;
    // The fill's kind ("display mode").
    int disPlayMode_t = 0; // 0 colour, 1 image, 2 none
    int colorMode_t = 0;   // 0 one colour, otherwise a gradient
    TextArtColor noGradientColor_t = TextArtColor::rgb(0, 0, 0);
    // A gradient fill is linear ("liner", sic); false: radial, centred at xRep_t, yRep_t.
    bool isLiner_t = true;
    TextArtColor gradientColor1_t = TextArtColor::rgb(1, 0, 0);
    TextArtColor gradientColor2_t = TextArtColor::rgb(0, 1, 0);
    TextArtColor gradientColor3_t = TextArtColor::rgb(0, 0, 1);
    bool isHaveColor3_t = true;
    float gradientColor3Rep_t = 0.5f;
    float linerGradientAngle_t = 0;
    float xRep_t = 0.5f;
    float yRep_t = 0.5f;
    std::optional<QString> imagePath_t; // no fill image until one is chosen
    bool isPattern_t = false;
    // A fill image is stretched over the text box ("strech", sic); false: it covers it, proportions kept.
    bool isStrech_t = true;
    float patternSize_t = 50;
    bool textMode_t = true;

    bool operator==(const TextArtStyle&) const = default;
};
