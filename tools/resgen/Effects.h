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

// Darkens the corners softly. The library's vignette fades to the picture's background colour, which is
// white on every picture the engine makes; between two negations that white comes out black. `inset`
// moves the oval's rim out beyond the picture's edges (negative) so the edges stay lit; `softness` is
// the blur of the rim. Both are lengths at canvas size, so the fall-off is the same at every size.
inline std::vector<Step> vignette(double softness, double inset)
{
    return {{115}, {226, 0, softness, inset, inset}, {115}};
}

// A grey picture washed with `tint`; `strength` (0..1) of the tint per channel.
inline std::vector<Step> toned(Colour tint, double strength)
{
    return {{110, 100, 0, 100}, {32, 0, 0, 0, 0, 19, 1, 0, tint, Colour{strength, strength, strength, 1}}};
}

// value x factor + offset on the catalogue channel `channel` (offset in the library's 16-bit units).
inline std::vector<Step> scaleAndLift(int channel, double factor, double offset)
{
    return {{59, factor, 0, 0, 0, channel, kEvaluateMultiply}, {59, offset, 0, 0, 0, channel, kEvaluateAdd}};
}

inline std::vector<Step> concat(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline constexpr int kRedIndex = 1;
inline constexpr int kGreenIndex = 4;
inline constexpr int kBlueIndex = 6;
inline constexpr int kAllIndex = 19;

inline std::vector<EffectEntry> effectEntries()
{
    const Step mono{110, 100, 0, 100};
    const Step sCurve{204, 3, kMidQuantum, 0, 0, 19, 1, 1};
    const Step strongCurve{204, 6, kMidQuantum, 0, 0, 19, 1, 1};
    const auto saturation = [](double percent) { return Step{110, 100, percent, 100}; };
    const auto gammaOn = [](int channel, double gamma) { return Step{103, 0, gamma, 255, 0, channel}; };
    std::vector<EffectEntry> list{
        // Effect 1 is the darkening effect that lights named as textures are laid over.
        // The automatic gamma brings the mean to the middle grey; the lift after it keeps high-key pictures light.
        {"Auto Fix", "Basic", {{13}, {71, 1.1}, sCurve, saturation(125)}},
        {"Darken", "Basic", {{21, -15, 0}}},
        {"Brighten", "Basic", {{21, 14, 0}}},
        {"Punch", "Basic", {{21, 0, 22}, saturation(130)}},
        {"Sharpen", "Basic", {{224, 0, 2, 3.5, 0}}},
        {"Soft Focus", "Basic", {{73, 0, 4}, {21, 10, -10}}},
        {"Warm", "Basic", {gammaOn(kRedIndex, 1.25), gammaOn(kBlueIndex, 0.78)}},
        {"Cool", "Basic", {gammaOn(kRedIndex, 0.8), gammaOn(kBlueIndex, 1.25)}},
        {"Vivid", "Basic", {saturation(165), sCurve}},

        {"Pencil", "Sketch", {recipe(251)}},
        {"Bold Pencil", "Sketch", {recipe(252)}},
        {"Ink Sketch", "Sketch", {recipe(253)}},
        {"Soft Sketch", "Sketch", {recipe(254)}},
        {"Tinted Sketch", "Sketch", {recipe(255)}},
        // Smudged grey with strong local contrast. Built from blurs, whose sizes follow the picture, rather
        // than from edge strength, which is a difference per pixel and so changes with the picture's size.
        {"Charcoal", "Sketch", {mono, {73, 0, 1.5}, {224, 0, 8, 2.5, 0}, strongCurve, {21, 20, 0}}},
        // Black and white cut at the middle grey once the mean is brought there; a steep curve rather than a
        // threshold in a local window, so the cut keeps its soft edge and its place at every size.
        {"Stencil", "Sketch", {{13}, mono, {73, 0, 2}, {204, 25, kMidQuantum, 0, 0, 19, 1, 1}}},

        {"Faded Sepia", "Vintage", {saturation(15), recipe(501)}},
        {"Dusty Film", "Vintage", {recipe(502)}},
        {"Rose Print", "Vintage", {recipe(503)}},
        {"Teal Fade", "Vintage", {recipe(504)}},
        {"Yellowed Print", "Vintage", {recipe(505)}},
        {"Burnt Edges", "Vintage", {recipe(506)}},
        {"Retro Warm", "Vintage", {recipe(301)}},
        {"Cream Print", "Vintage", {recipe(302)}},
        {"Autumn Fade", "Vintage", {withChannel(recipe(303), 6)}},
        {"Summer 1972", "Vintage", {recipe(304)}},
        {"Magenta Fade", "Vintage", {recipe(305)}},
        {"Olive Days", "Vintage", {recipe(306)}},
        {"Sepia", "Vintage", {{157, 0.8 * 65535}}},
        {"Old Photo", "Vintage", concat({{157, 0.8 * 65535}, {21, 4, -18}}, vignette(90, -60))},
        {"Matte Fade", "Vintage", concat(scaleAndLift(kAllIndex, 0.7, 13000), {saturation(70)})},

        {"Amber", "Colour", {recipe(401)}},
        {"Early Light", "Colour", {recipe(402)}},
        {"Memory Lane", "Colour", {recipe(403)}},
        {"Valley", "Colour", {recipe(405)}},
        {"Seventy Seven", "Colour", {recipe(408), gammaOn(kBlueIndex, 0.8)}},
        {"Ember", "Colour", {recipe(409), gammaOn(kRedIndex, 1.2)}},
        {"Moonlight", "Colour", {recipe(410)}},
        {"Sunrise", "Colour", {recipe(411)}},
        {"Lavender", "Colour", {recipe(412)}},
        {"Romance", "Colour", {recipe(413)}},
        {"Peony", "Colour", {recipe(414)}},
        {"Khaki", "Colour", {recipe(415)}},
        {"Violet Hour", "Colour", {recipe(416)}},
        {"Volcano", "Colour", {recipe(417)}},
        {"Chocolate", "Colour", {recipe(418)}},
        {"Golden Hour", "Colour", {recipe(307)}},
        {"Dusk", "Colour", {recipe(308)}},

        {"Silver", "Black & White", {recipe(407)}},
        {"Mono", "Black & White", {mono}},
        {"High Contrast", "Black & White", {mono, strongCurve}},
        {"Selenium", "Black & White", toned({0.42, 0.3, 0.5, 1}, 0.35)},
        {"Cyanotype", "Black & White", toned({0.12, 0.32, 0.62, 1}, 0.5)},
        {"Noir", "Black & White", concat({mono, {21, -10, 30}}, vignette(110, -40))},
        {"Split Tone", "Black & White",
         concat(concat({mono}, scaleAndLift(kBlueIndex, 0.55, 15000)),
                {gammaOn(kRedIndex, 1.12), gammaOn(kGreenIndex, 1.04)})},

        {"Lomo", "Toy Camera", {recipe(406)}},
        {"Toy Camera", "Toy Camera",
         concat({saturation(140), {204, 4, kMidQuantum, 0, 0, 19, 1, 1}}, vignette(120, -80))},
        {"Pinhole", "Toy Camera", concat({saturation(55), {21, 4, -10}}, vignette(160, 0))},
        {"Red Leak", "Toy Camera", {recipe(309)}},
        {"Pale Tint", "Toy Camera", {recipe(310)}},

        {"HDR Detail", "HDR", {{225, 0, 24, 1.2, 0}, saturation(125)}},
        {"Grunge HDR", "HDR", {{225, 0, 14, 1.6, 0}, saturation(45), {224, 0, 1, 1.2, 0}}},
        {"Clarity", "HDR", {{224, 0, 40, 0.8, 0}, {21, -6, 0}}},

        {"Cross Film", "Cross Process", {recipe(404)}},
        {"Cross Process", "Cross Process",
         concat({{205, 4, kMidQuantum, 0, 0, 1, 1, 1}, {205, 3, 29000, 0, 0, 4, 1, 1}},
                scaleAndLift(kBlueIndex, 0.75, 8000))},
        {"Cross Blue", "Cross Process",
         concat({{205, 4, kMidQuantum, 0, 0, 6, 1, 1}},
                concat(scaleAndLift(kRedIndex, 0.72, 7000), {saturation(120)}))},
        {"Teal & Orange", "Cross Process",
         concat({{205, 6, kMidQuantum, 0, 0, 1, 1, 1}},
                concat(scaleAndLift(kBlueIndex, 0.65, 14000), {saturation(125)}))},

        {"Oil Paint",
         "Artistic",
         {{121, 3}, saturation(145), gammaOn(kRedIndex, 1.15), gammaOn(kBlueIndex, 0.8), sCurve}},
        {"Posterize", "Artistic", {{131, 5}}},
        // Bold colour printed in coarse comic dots, whose size follows the picture's.
        {"Pop Art", "Artistic", {saturation(170), {204, 4, kMidQuantum, 0, 0, 19, 1, 1}, recipe(257)}},
        {"Frosted Glass", "Artistic", {{210, 4}, {110, 112, 70, 100}}},
        {"Motion", "Artistic", {{113, 0, 22, 0}, {21, 12, 5}}},
        {"Emboss", "Artistic", {mono, {53, 0, 1.5}}},
        {"Halftone", "Artistic", {recipe(256)}},
        {"Inverted Hues", "Artistic", {{110, 100, 120, 200}}},
    };
    return list;
}

} // namespace resgen
