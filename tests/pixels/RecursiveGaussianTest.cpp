/*
 * Checks RecursiveGaussian against sums done term by term. weight(n) must follow exp(-n²/2σ²)
 * within 6e-4. forwardSums must give, at each position n, the sum over i < length of weight(i)
 * times the line value at n + i. sum(length) must equal the plain sum of the first length weights.
 * One scratch vector is shared by every case, so reusing a buffer already sized by an earlier case
 * is covered too.
 */
#include "pixels/RecursiveGaussian.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

TEST(RecursiveGaussian, WeightsFollowTheGaussian)
{
    for (const double sigma : {1.0, 1.5, 6.0, 22.0, 183.0}) {
        const pixels::RecursiveGaussian gaussian(sigma);
        for (int n = 0; n < int(6 * sigma); ++n)
            EXPECT_NEAR(gaussian.weight(n), std::exp(-n * n / (2 * sigma * sigma)), 6e-4) << sigma << " at " << n;
    }
}

TEST(RecursiveGaussian, ForwardSumsAreTheDirectSumsWithTheLineContinuingAtItsEnd)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(0, 65535);
    std::vector<std::complex<double>> scratch;
    for (const double sigma : {2.0, 9.0, 40.0})
        for (const int count : {1, 5, 300})
            for (const int length : {1, 7, 80, 1000}) {
                const pixels::RecursiveGaussian gaussian(sigma);
                std::vector<double> line(static_cast<std::size_t>(count)), sums(static_cast<std::size_t>(count));
                for (double& v : line)
                    v = value(random);
                gaussian.forwardSums(line.data(), count, length, sums.data(), scratch);
                for (int n = 0; n < count; ++n) {
                    double direct = 0;
                    for (int i = 0; i < length; ++i)
                        direct += gaussian.weight(i) * line[std::size_t(std::min(n + i, count - 1))];
                    // The allowed error scales with the largest drawn value, 65535, times the
                    // window's total weight, so long windows get a proportionally wider margin.
                    ASSERT_NEAR(sums[std::size_t(n)], direct, 1e-6 * 65535 * gaussian.sum(length))
                        << sigma << ", " << count << ", " << length << " at " << n;
                }
                EXPECT_NEAR(
                    gaussian.sum(length),
                    [&] {
                        double s = 0;
                        for (int i = 0; i < length; ++i)
                            s += gaussian.weight(i);
                        return s;
                    }(),
                    1e-9 * length);
            }
}

} // namespace
