/*
 * Checks erodeSquare against a brute-force minimum. For each size and reach, channels 0 and 2
 * (picked by the mask 0b0101) must hold the least source value in the square of side 2·reach + 1
 * around each pixel. Channels 1 and 3 must keep their source values. Sizes smaller than the
 * square, such as 1x1 with reach 30, cover the edges.
 */
#include "pixels/Morphology.h"
#include "FilterReference.h"

#include <gtest/gtest.h>

namespace {

TEST(Morphology, ErosionIsTheLeastValueInTheClampedSquare)
{
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1, 1}, {17, 9}, {3, 40}, {64, 2}})
        for (const int reach : {0, 1, 2, 5, 30}) {
            // The seed depends on width and reach, so each case gets its own random picture.
            filtertest::Buffer buffer = filtertest::randomPicture(width, height, unsigned(width * 31 + reach));
            const filtertest::Buffer source = buffer;
            pixels::erodeSquare(buffer.picture(), 0b0101, reach);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < 4; ++c) {
                        std::uint16_t least = source.at(x, y, c);
                        if (c == 0 || c == 2)
                            for (int v = -reach; v <= reach; ++v)
                                for (int u = -reach; u <= reach; ++u)
                                    least = std::min(least, source.at(x + u, y + v, c));
                        // ASSERT stops at the first wrong value, so a bad case reports one pixel
                        // instead of thousands.
                        ASSERT_EQ(buffer.at(x, y, c), least) << width << "x" << height << " reach " << reach << " at "
                                                             << x << "," << y << " channel " << c;
                    }
        }
}

} // namespace
