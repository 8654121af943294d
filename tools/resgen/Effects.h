#pragma once

#include <QString>
#include <optional>
#include <vector>

// The effects of the catalogue: engine steps by code (single library operations and the built-in
// recipes) with their parameters. Quantum values are on the library's 16-bit scale (65535 is 100%).
namespace resgen {

struct Colour {
    double r, g, b, a;
};

struct Step {
    int code;
    double r = 0, s = 0, b = 0, c = 0;
    int channel = 19; // the library's default channels
    int nenum = 1;
    int flag1 = 0;
    std::optional<Colour> colour1 = std::nullopt;
    std::optional<Colour> colour2 = std::nullopt;
};

struct EffectEntry {
    QString name;
    QString kind;
    std::vector<Step> steps;
};

inline constexpr double kMidQuantum = 32768;
inline constexpr int kEvaluateAdd = 1;
inline constexpr int kEvaluateMultiply = 7;

inline Step recipe(int code)
{
    // 307 takes its first gamma from sigma; the others ignore the parameters.
    return {code, 0, 1};
}

// 303 levels the step's own channels first: blue alone gives a soft autumn cast.
inline Step withChannel(Step step, int channel)
{
    step.channel = channel;
    return step;
}

// Darkens the corners. The library's vignette fades to the picture's background colour, which is
// white on every picture the engine makes; between two negations that white comes out black.
// The oval touches the picture's edges, so only the corners darken at any picture size.
inline std::vector<Step> vignette(double sigma)
{
    return {{115}, {226, 0, sigma, 0, 0}, {115}};
}

// A grey picture washed with `tint`; `strength` (0..1) of the tint per channel.
inline std::vector<Step> toned(Colour tint, double strength)
{
    return {{110, 100, 0, 100}, {32, 0, 0, 0, 0, 19, 1, 0, tint, Colour{strength, strength, strength, 1}}};
}

inline std::vector<Step> concat(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::vector<EffectEntry> effectEntries()
{
    const Step mono{110, 100, 0, 100};
    const Step sCurve{204, 3, kMidQuantum, 0, 0, 19, 1, 1};
    std::vector<EffectEntry> list{
        // Effect 1 is the darkening effect that lights named as textures are laid over.
        {"Enhance", "Basic", {sCurve, {224, 0, 1.2, 0.6, 0.02}}},
        {"Darken", "Basic", {{21, -15, 0}}},
        {"Brighten", "Basic", {{21, 12, 0}}},
        {"Punch", "Basic", {{21, 0, 18}, {110, 100, 125, 100}}},
        {"Sharpen", "Basic", {{224, 0, 2, 1.2, 0.02}}},

        {"Pencil", "Sketch", {recipe(251)}},
        {"Bold Pencil", "Sketch", {recipe(252)}},
        {"Ink Sketch", "Sketch", {recipe(253)}},
        {"Soft Sketch", "Sketch", {recipe(254)}},
        {"Tinted Sketch", "Sketch", {recipe(255)}},

        {"Faded Sepia", "Vintage", {recipe(501)}},
        {"Dusty Film", "Vintage", {recipe(502)}},
        {"Rose Print", "Vintage", {recipe(503)}},
        {"Cool Fade", "Vintage", {recipe(504)}},
        {"Aged Print", "Vintage", {recipe(505)}},
        {"Burnt Print", "Vintage", {recipe(506)}},
        {"Retro Warm", "Vintage", {recipe(301)}},
        {"Cream Print", "Vintage", {recipe(302)}},
        {"Autumn Fade", "Vintage", {withChannel(recipe(303), 6)}},
        {"Summer 1972", "Vintage", {recipe(304)}},
        {"Magenta Fade", "Vintage", {recipe(305)}},
        {"Olive Days", "Vintage", {recipe(306)}},
        {"Golden Hour", "Vintage", {recipe(307)}},
        {"Dusk", "Vintage", {recipe(308)}},
        {"Red Leak", "Vintage", {recipe(309)}},
        {"Pale Tint", "Vintage", {recipe(310)}},
        {"Sepia", "Vintage", {{157, 0.8 * 65535}}},
        {"Old Photo", "Vintage", {{157, 0.8 * 65535}, {21, 0, -12}, {226, 0, 10, 0, 0}}},

        {"Amber", "Colour", {recipe(401)}},
        {"Early Light", "Colour", {recipe(402)}},
        {"Memory Lane", "Colour", {recipe(403)}},
        {"Valley", "Colour", {recipe(405)}},
        {"Seventy Seven", "Colour", {recipe(408)}},
        {"Ember", "Colour", {recipe(409)}},
        {"Moonlight", "Colour", {recipe(410)}},
        {"Sunrise", "Colour", {recipe(411)}},
        {"Lavender", "Colour", {recipe(412)}},
        {"Romance", "Colour", {recipe(413)}},
        {"Peony", "Colour", {recipe(414)}},
        {"Khaki", "Colour", {recipe(415)}},
        {"Violet Hour", "Colour", {recipe(416)}},
        {"Volcano", "Colour", {recipe(417)}},
        {"Chocolate", "Colour", {recipe(418)}},
        {"Warm", "Colour", {{103, 0, 1.12, 255, 0, 1}, {103, 0, 0.9, 255, 0, 6}}},
        {"Cool", "Colour", {{103, 0, 0.9, 255, 0, 1}, {103, 0, 1.12, 255, 0, 6}}},
        {"Vivid", "Colour", {{110, 100, 145, 100}, sCurve}},

        {"Silver", "Black & White", {recipe(407)}},
        {"Mono", "Black & White", {mono}},
        {"High Contrast", "Black & White", {mono, {204, 6, kMidQuantum, 0, 0, 19, 1, 1}}},
        {"Selenium", "Black & White", toned({0.42, 0.36, 0.5, 1}, 0.2)},
        {"Cyanotype", "Black & White", toned({0.12, 0.32, 0.62, 1}, 0.4)},
        {"Noir", "Black & White", concat({mono, {21, -8, 25}}, vignette(12))},

        {"Lomo", "Toy Camera", {recipe(406)}},
        {"Toy Camera", "Toy Camera",
         concat({{110, 100, 135, 100}, {204, 4, kMidQuantum, 0, 0, 19, 1, 1}}, vignette(10))},
        {"Pinhole", "Toy Camera", concat({{110, 100, 60, 100}}, vignette(24))},

        {"HDR Detail", "HDR", {{225, 0, 10, 0.3, 0}, {224, 0, 1, 0.5, 0.02}}},
        {"Grunge HDR", "HDR", {{225, 0, 12, 0.5, 0}, {110, 100, 70, 100}, {224, 0, 1, 0.6, 0}}},

        {"Cross Film", "Cross Process", {recipe(404)}},
        {"Cross Process",
         "Cross Process",
         {{205, 4, kMidQuantum, 0, 0, 1, 1, 1},
          {205, 3, 29000, 0, 0, 4, 1, 1},
          {59, 0.75, 0, 0, 0, 6, kEvaluateMultiply},
          {59, 8000, 0, 0, 0, 6, kEvaluateAdd}}},
        {"Cross Blue",
         "Cross Process",
         {{205, 4, kMidQuantum, 0, 0, 6, 1, 1},
          {59, 0.85, 0, 0, 0, 1, kEvaluateMultiply},
          {59, 6000, 0, 0, 0, 1, kEvaluateAdd},
          {110, 100, 110, 100}}},

        {"Oil Paint", "Artistic", {{121, 2}}},
        {"Posterize", "Artistic", {{131, 6}}},
        {"Solarize", "Artistic", {{207, kMidQuantum}}},
        {"Frosted Glass", "Artistic", {{210, 2}}},
        {"Motion", "Artistic", {{113, 0, 10, 0}}},
    };
    return list;
}

} // namespace resgen
