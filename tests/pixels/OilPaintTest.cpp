#include "pixels/OilPaint.h"
#include "FilterReference.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// The library's reading, literally: the square row by row, a histogram of the pixels' bins, and the
// pixel at which some bin's count first went above every count before it.
std::array<std::uint16_t, 4> painted(const filtertest::Buffer& b, int x, int y, int half)
{
    std::array<int, 256> histogram{};
    int count = 0, wx = 0, wy = 0;
    for (int v = -half; v <= half; ++v)
        for (int u = -half; u <= half; ++u) {
            const double luma =
                0.212656 * b.at(x + u, y + v, 2) + 0.715158 * b.at(x + u, y + v, 1) + 0.072186 * b.at(x + u, y + v, 0);
            const unsigned q = pixels::toChannel16(luma);
            const int bin = int(((q + 128u) - ((q + 128u) >> 8)) >> 8);
            if (++histogram[std::size_t(bin)] > count) {
                count = histogram[std::size_t(bin)];
                wx = x + u;
                wy = y + v;
            }
        }
    return {b.at(wx, wy, 0), b.at(wx, wy, 1), b.at(wx, wy, 2), b.at(wx, wy, 3)};
}

TEST(OilPaint, TakesThePixelWhereTheLibrarysHistogramFirstPeaks)
{
    // Few distinct values, so bins tie often; squares wider than the picture; a picture tall enough for
    // several bands of rows; a square whose area needs wider counts.
    struct Case {
        int width, height;
        double radius;
    };
    std::vector<Case> cases{{64, 160, 4.0}, {12, 9, 91.0}};
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1, 1}, {23, 17}, {4, 30}})
        for (const double radius : {1.0, 2.5, 7.0})
            cases.push_back({width, height, radius});
    for (const auto& [width, height, radius] : cases)
        for (const int levels : {6, 65536}) {
            filtertest::Buffer buffer = filtertest::randomPicture(width, height, unsigned(levels + width), levels);
            const filtertest::Buffer source = buffer;
            pixels::oilPaint(buffer.picture(), radius, 2, 1, 0);
            const int half = int(std::ceil(radius));
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const auto expected = painted(source, x, y, half);
                    for (int c = 0; c < 4; ++c)
                        ASSERT_EQ(buffer.at(x, y, c), expected[std::size_t(c)])
                            << width << "x" << height << " radius " << radius << " levels " << levels << " at " << x
                            << "," << y;
                }
        }
}

} // namespace
