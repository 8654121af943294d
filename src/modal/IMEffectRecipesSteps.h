#pragma once

#include <wand/MagickWand.h>

#include <initializer_list>
#include <optional>
#include <span>

class IMEffectModule;

// The building blocks the recipe families share: levels that may go through the engine's parameters,
// textures from the resources, pixel passes and the erosion.
namespace recipes {

using Recipe = bool (*)(IMEffectModule& engine, MagickWand* wand);

struct RecipeEntry {
    int code;
    Recipe run;
};

std::span<const RecipeEntry> sketchRecipes();
std::span<const RecipeEntry> screenRecipes();
std::span<const RecipeEntry> quarlenVintageRecipes();
std::span<const RecipeEntry> vintageRecipes();
std::span<const RecipeEntry> colourLookRecipes();

inline constexpr int kRed = 1;
inline constexpr int kGreen = 2;
inline constexpr int kBlue = 4;
// The library's RGBChannels value. It holds none of the red, green and blue bits, so a level on it
// returns success and leaves the picture as it is. The levels stay in the recipes on purpose: the looks
// are defined with them, and "correcting" the mask to 7 would change every look that has one.
inline constexpr int kRGBChannels = 128;
// The engine's own mask, as the catalogue step loaded it.
inline constexpr int kCurrentChannel = -1;

// One MagickLevelImageChannel call of a recipe, and what it writes into the engine first.
struct LevelRow {
    enum class Writes { Nothing, Channel, ChannelAndParams };
    enum class Values { Constants, FromParams, SigmaGamma };
    int channel;
    double black, gamma, white;
    Writes writes = Writes::Nothing;
    Values values = Values::Constants;
    float r = 0, g = 0, b = 0;
};

// level(channel; black, gamma, white) with the values as written.
constexpr LevelRow level(int channel, double black, double gamma, double white)
{
    return {channel, black, gamma, white};
}

// A level computed from the engine: the channel and R, G, B become the engine's imchannel, radius, sigma
// and brightness (later steps inherit them), then the level is 256R - 1, G, 256B - 1. G reaches the library
// as the float widened, as every parameter does.
constexpr LevelRow starred(int channel, float r, float g, float b)
{
    return {channel, 0, 0, 0, LevelRow::Writes::ChannelAndParams, LevelRow::Values::FromParams, r, g, b};
}

// The same writes as a starred level, but the level itself keeps its constants.
constexpr LevelRow afterParams(LevelRow row, float r, float g, float b)
{
    row.writes = LevelRow::Writes::ChannelAndParams;
    row.r = r;
    row.g = g;
    row.b = b;
    return row;
}

// Writes only the channel into the engine, then levels with the constants.
constexpr LevelRow afterChannel(LevelRow row)
{
    row.writes = LevelRow::Writes::Channel;
    return row;
}

// A level whose gamma is the engine's current sigma, as the catalogue step loaded it.
constexpr LevelRow withSigmaGamma(int channel, double black, double white)
{
    return {channel, black, 0, white, LevelRow::Writes::Nothing, LevelRow::Values::SigmaGamma};
}

struct Texture {
    const char* file;
    CompositeOperator op;
};

// A tone look: an optional brightness/contrast (brightness 0), the levels in order, an optional
// saturation, then the textures in order. The last library call decides; a texture that cannot be made
// into a wand fails the look wherever it sits.
struct Look {
    std::optional<double> contrast = std::nullopt;
    std::initializer_list<LevelRow> levels = {};
    std::optional<double> saturation = std::nullopt;
    std::initializer_list<Texture> textures = {};
};

bool runLook(IMEffectModule& engine, MagickWand* wand, const Look& look);

// Lays the resources' texture `file`, stretched to the wand's size, over the wand at (0, 0). Null when the
// texture cannot be loaded or handed to the library; otherwise the composite's result.
std::optional<bool> compositeTexture(IMEffectModule& engine, MagickWand* wand, const char* file, CompositeOperator op);

// MagickCompositeImage of `layer` over `wand` at (0, 0); the composite's result.
bool composite(const IMEffectModule& engine, MagickWand* wand, MagickWand* layer, CompositeOperator op);

enum class Grey { Luma, Mean };

// Pixel passes through the library's iterator; false when the iterator cannot start. Opacity is in the
// library's 16-bit units, 0 being opaque.
bool greyPass(MagickWand* wand, Grey grey);
bool opacityPass(MagickWand* wand, double opacity);

// Erodes with a 3 x 3 square.
void erode(const IMEffectModule& engine, MagickWand* wand, ssize_t iterations);

} // namespace recipes
