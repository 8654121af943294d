#pragma once

#include "pixels/Picture16.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

// Small pictures of four 16-bit channels for the filters' tests, and the clamped reads the library's
// edge rule gives.
namespace filtertest {

struct Buffer {
    int width, height;
    std::vector<std::uint16_t> values;

    pixels::Picture16 picture() { return {values.data(), width, height}; }
    std::uint16_t at(int x, int y, int c) const
    {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return values[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + std::size_t(c)];
    }
};

// Smooth shading under coarse random patches and fine noise; `levels` limits the distinct values so
// that histograms tie.
inline Buffer randomPicture(int width, int height, unsigned seed, int levels = 65536)
{
    std::mt19937 random(seed);
    Buffer b{width, height, std::vector<std::uint16_t>(std::size_t(width) * std::size_t(height) * 4)};
    std::uniform_int_distribution<int> noise(0, 4000);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) {
                const int patch = ((x / 5 + y / 7 + c) % 3) * 15000;
                const int value = std::min(65535, patch + x * 300 + y * 200 + noise(random));
                const int step = 65536 / levels;
                b.values[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + std::size_t(c)] =
                    std::uint16_t(value / step * step);
            }
    return b;
}

} // namespace filtertest
