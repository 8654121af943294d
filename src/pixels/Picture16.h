#pragma once

#include <cstdint>

namespace pixels {

// A picture of four 16-bit channels per pixel, interleaved, rows one right after the other: the layout
// of the engine's working picture, whatever the order of the channels in it. `channels` bit i selects
// channel i of each pixel.
struct Picture16 {
    std::uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;

    std::uint16_t* at(int x, int y) const { return pixels + (std::int64_t(y) * width + x) * 4; }
};

// The library's rounding of a computed value to a 16-bit channel.
inline std::uint16_t toChannel16(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= 65535.0)
        return 65535;
    return std::uint16_t(value + 0.5);
}

} // namespace pixels
