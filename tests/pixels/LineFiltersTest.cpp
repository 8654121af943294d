// Motion blur and emboss against their definitions summed directly.
#include "FilterReference.h"
#include "pixels/Emboss.h"
#include "pixels/KernelWidth.h"
#include "pixels/MotionBlur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// Largest difference over the selected channels, and whether the others stayed.
int largestDifference(const filtertest::Buffer& a, const filtertest::Buffer& b, const filtertest::Buffer& source,
                      unsigned channels)
{
    int largest = 0;
    for (std::size_t i = 0; i < a.values.size(); ++i) {
        if (channels & (1u << (i % 4)))
            largest = std::max(largest, std::abs(int(a.values[i]) - int(b.values[i])));
        else if (a.values[i] != source.values[i])
            return 65535;
    }
    return largest;
}

TEST(LineFilters, MotionBlurIsTheOneSidedGaussianAlongItsAxis)
{
    // Direct sums for short kernels, within rounding; recursions for long ones (σ 22), within a few 16-bit
    // levels (0.03 of an 8-bit one).
    for (const auto& [radius, sigma, angle] : std::vector<std::array<double, 3>>{
             {0, 3, 0}, {0, 22, 0}, {0, 22, 90}, {0, 22, 180}, {0, 22, 270}, {6, 22, 0}, {50, 22, 90}}) {
        const filtertest::Buffer source = filtertest::randomPicture(70, 50, 3);
        filtertest::Buffer own = source, expected = source;
        ASSERT_TRUE(pixels::motionBlur(own.picture(), 0b0111, radius, sigma, angle));
        const int width = pixels::gaussianKernelWidth(radius, sigma);
        const int dx = int(std::lround(std::cos(angle * M_PI / 180))),
                  dy = int(std::lround(std::sin(angle * M_PI / 180)));
        for (int y = 0; y < source.height; ++y)
            for (int x = 0; x < source.width; ++x)
                for (int c = 0; c < 3; ++c) {
                    double sum = 0, total = 0;
                    for (int i = 0; i < width; ++i) {
                        const double w = std::exp(-double(i) * i / (2 * sigma * sigma));
                        sum += w * source.at(x + i * dx, y + i * dy, c);
                        total += w;
                    }
                    expected.values[(std::size_t(y) * 70 + std::size_t(x)) * 4 + std::size_t(c)] =
                        pixels::toChannel16(sum / total);
                }
        EXPECT_LE(largestDifference(own, expected, source, 0b0111), width <= 32 ? 1 : 8)
            << radius << ", " << sigma << ", " << angle;
    }
}

TEST(LineFilters, MotionBlurAtASlantIsDeclinedUntouched)
{
    const filtertest::Buffer source = filtertest::randomPicture(20, 20, 4);
    filtertest::Buffer own = source;
    EXPECT_FALSE(pixels::motionBlur(own.picture(), 0b0111, 0, 5, 30));
    EXPECT_EQ(own.values, source.values);
}

TEST(LineFilters, EmbossIsTheDiagonalKernelNormalised)
{
    // σ 1.5 sums directly; σ 6 and 12 run as recursions, a few 16-bit levels from the direct sum.
    for (const auto& [sigma, tolerance] : std::vector<std::pair<double, int>>{{1.5, 1}, {6, 32}, {12, 32}})
        for (const auto& [width, height] : std::vector<std::pair<int, int>>{{60, 45}, {1, 1}, {2, 40}}) {
            const filtertest::Buffer source = filtertest::randomPicture(width, height, 5);
            filtertest::Buffer own = source, expected = source;
            pixels::embossConvolve(own.picture(), 0b0111, 0, sigma);
            const int half = (pixels::gaussianKernelWidth(0, sigma) - 1) / 2;
            double normalize = 1;
            for (int u = 1; u <= half; ++u)
                normalize -= 2 * std::exp(-double(u) * u / (sigma * sigma));
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < 3; ++c) {
                        double sum = 0;
                        for (int u = -half; u <= half; ++u)
                            sum += (u == 0 ? 1.0 : -std::exp(-double(u) * u / (sigma * sigma))) / normalize *
                                   source.at(x + u, y - u, c);
                        expected.values[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + std::size_t(c)] =
                            pixels::toChannel16(sum);
                    }
            EXPECT_LE(largestDifference(own, expected, source, 0b0111), tolerance)
                << sigma << " on " << width << "x" << height;
        }
}

} // namespace
