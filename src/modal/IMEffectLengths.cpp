#include "IMEffectLengths.h"

#include "IMEffectRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace {

constexpr unsigned R = 1; // radius
constexpr unsigned S = 2; // sigma
constexpr unsigned B = 4; // brightness
constexpr unsigned C = 8; // contrast

struct LengthRow {
    int code;
    unsigned lengths;
};

// Every code with an operation, with the parameters that are pixel lengths (radii, sigmas, widths,
// offsets, positions, amplitudes). Decisions that are not obvious from the parameter names:
// 50 and 69/70 take their list as coefficients, not positions; 63's kernel is fixed; 130 shares its
// radius between the circle's centre and the angle, so its circle cannot scale as a whole (the polaroid
// draws nothing with it); 208's first point is always (r + 2, s + 2), what follows depends on the
// channels; 226's black and white points are the blur radius and sigma of the oval's edge.
constexpr LengthRow kLengths[] = {
    {5, R | S},
    {7, 0},
    {8, 0},
    {13, 0},
    {16, 0},
    {17, 0},
    {18, R | S},
    {19, R | S},
    {20, R | S},
    {21, 0},
    {22, 0},
    {23, R | S},
    {32, 0},
    {35, R | S},
    {36, R | S},
    {38, 0},
    {44, 0},
    {50, 0},
    {52, R},
    {53, R | S},
    {56, 0},
    {57, 0},
    {58, 0},
    {59, 0},
    {62, 0},
    {63, 0},
    {64, 0},
    {65, S | B},
    {66, 0},
    {67, 0},
    {68, R | S | B | C},
    {69, 0},
    {70, 0},
    {71, 0},
    {72, 0},
    {73, R | S},
    {95, 0},
    {98, 0},
    {102, 0},
    {103, 0},
    {106, 0},
    {108, 0},
    {110, 0},
    {113, R | S},
    {114, R | S},
    {115, 0},
    {116, 0},
    {121, R},
    {122, 0},
    {123, 0},
    {125, 0},
    {126, 0},
    {130, 0},
    {131, 0},
    {133, 0},
    {134, 0},
    {135, 0},
    {136, 0},
    {137, R | S | B | C},
    {138, 0},
    {139, 0},
    {146, 0},
    {148, 0},
    {149, R | S},
    {150, 0},
    {152, R | S},
    {153, 0},
    {156, 0},
    {157, 0},
    {160, 0},
    {161, 0},
    {171, 0},
    {187, 0},
    {193, 0},
    {198, 0},
    {199, S | B | C},
    {200, R | S},
    {201, R | S},
    {202, R | S},
    {203, 0},
    {204, 0},
    {205, 0},
    {206, R | S},
    {207, 0},
    {208, R | S},
    {209, R | S | B | C},
    {210, R},
    {211, R | S},
    {214, 0},
    {215, 0},
    {216, 0},
    {220, 0},
    {223, 0},
    {224, R | S},
    {225, R | S},
    {226, R | S | B | C},
    {227, R | S},
    {228, 0},
};

static_assert(std::size(kLengths) == 98, "one row for every code with an operation");

constexpr bool sortedByCode()
{
    for (std::size_t i = 1; i < std::size(kLengths); ++i)
        if (kLengths[i - 1].code >= kLengths[i].code)
            return false;
    return true;
}
static_assert(sortedByCode(), "the table is looked up by binary search");

} // namespace

std::optional<EffectLengths> effectLengths(int code)
{
    if (isRecipeCode(code))
        return EffectLengths{};
    const auto* end = std::end(kLengths);
    const auto* found = std::lower_bound(std::begin(kLengths), end, code,
                                         [](const LengthRow& row, int value) { return row.code < value; });
    if (found == end || found->code != code)
        return std::nullopt;
    return EffectLengths{(found->lengths & R) != 0, (found->lengths & S) != 0, (found->lengths & B) != 0,
                         (found->lengths & C) != 0};
}

EffectParameters scaledParameters(int code, EffectParameters parameters, double scale)
{
    const std::optional<EffectLengths> lengths = effectLengths(code);
    if (!lengths)
        return parameters;
    const auto scaled = [scale](float value, bool isLength) { return isLength ? float(value * scale) : value; };
    return {scaled(parameters.radius, lengths->radius), scaled(parameters.sigma, lengths->sigma),
            scaled(parameters.brightness, lengths->brightness), scaled(parameters.contrast, lengths->contrast)};
}

size_t effectSize(float value)
{
    if (!(value > 0.0f))
        return 0;
    constexpr double top = std::numeric_limits<std::int32_t>::max();
    return static_cast<size_t>(std::min(std::trunc(double(value)), top));
}

ssize_t effectInt(float value)
{
    if (std::isnan(value))
        return 0;
    constexpr double top = std::numeric_limits<std::int32_t>::max();
    constexpr double bottom = std::numeric_limits<std::int32_t>::min();
    return static_cast<ssize_t>(std::clamp(std::trunc(double(value)), bottom, top));
}
