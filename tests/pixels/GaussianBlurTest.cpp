// Our recursive Gaussian held to the exact one: the sampled Gaussian, wide enough to lose nothing, run
// along the rows and then the columns with the border repeated, each pass rounded to 16 bits.
#include "pixels/GaussianBlur.h"
#include "pixels/UnsharpMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct Picture {
    int width, height;
    std::vector<std::uint16_t> values;

    std::uint16_t& at(int x, int y, int c) { return values[(std::size_t(y) * width + x) * 4 + c]; }
    pixels::Image16 image() { return {values.data(), width, height, width}; }
};

// Hard edges, a gradient and fine texture over the whole 16-bit range; the fourth value is a ramp.
Picture texturedPicture(int width, int height)
{
    Picture p{width, height, std::vector<std::uint16_t>(std::size_t(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            p.at(x, y, 0) = (x / 7 + y / 5) % 2 ? 65535 : 0;
            p.at(x, y, 1) = std::uint16_t((x * 65535) / std::max(1, width - 1));
            p.at(x, y, 2) = std::uint16_t(((x * 7919) ^ (y * 104729)) % 65536);
            p.at(x, y, 3) = std::uint16_t((y * 65535) / std::max(1, height - 1));
        }
    return p;
}

std::uint16_t rounded(double v)
{
    return std::uint16_t(std::clamp(v, 0.0, 65535.0) + 0.5);
}

// One pass of the exact blur, along x (dx 1) or y.
void exactPass(Picture& p, double sigma, bool alongRows)
{
    const int reach = int(std::ceil(8 * sigma));
    std::vector<double> kernel(std::size_t(2 * reach + 1));
    double sum = 0;
    for (int i = -reach; i <= reach; ++i)
        sum += kernel[std::size_t(i + reach)] = std::exp(-double(i) * i / (2 * sigma * sigma));
    const Picture in = p;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            for (int c = 0; c < 4; ++c) {
                double v = 0;
                for (int i = -reach; i <= reach; ++i) {
                    const int sx = alongRows ? std::clamp(x + i, 0, p.width - 1) : x;
                    const int sy = alongRows ? y : std::clamp(y + i, 0, p.height - 1);
                    v += kernel[std::size_t(i + reach)] * in.values[(std::size_t(sy) * p.width + sx) * 4 + c];
                }
                p.at(x, y, c) = rounded(v / sum);
            }
}

struct Difference {
    double mean = 0;
    int max = 0;
};

Difference difference(const Picture& a, const Picture& b, int channel)
{
    Difference d;
    const std::size_t n = std::size_t(a.width) * a.height;
    for (std::size_t i = 0; i < n; ++i) {
        const int diff = std::abs(int(a.values[i * 4 + channel]) - int(b.values[i * 4 + channel]));
        d.mean += diff / double(n);
        d.max = std::max(d.max, diff);
    }
    return d;
}

TEST(GaussianBlur, StaysWithinALevelOfTheExactBlurAtAnySigma)
{
    // In 16-bit units a level is 257: the mean stays far below it and no pixel moves a whole level.
    struct Case {
        int width, height;
        double sigma;
    };
    for (const Case& c : {Case{90, 70, 2.5}, Case{90, 70, 4}, Case{120, 80, 11.3}, Case{64, 300, 40}, Case{200, 3, 150},
                          Case{1, 1, 30}, Case{2, 50, 600}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at sigma " << c.sigma);
        Picture exact = texturedPicture(c.width, c.height);
        Picture own = exact;
        exactPass(exact, c.sigma, true);
        exactPass(exact, c.sigma, false);
        pixels::gaussianBlur(own.image(), c.sigma, {true, true, true, true});
        for (int channel = 0; channel < 4; ++channel) {
            const Difference d = difference(own, exact, channel);
            EXPECT_LE(d.mean, 0.25 * 257) << "value " << channel;
            EXPECT_LT(d.max, 257) << "value " << channel;
        }
    }
}

TEST(GaussianBlur, LeavesMaskedValuesAndFlatPicturesAlone)
{
    Picture p = texturedPicture(50, 40);
    const Picture before = p;
    pixels::gaussianBlur(p.image(), 20, {false, true, false, true});
    EXPECT_EQ(difference(p, before, 0).max, 0);
    EXPECT_EQ(difference(p, before, 2).max, 0);
    EXPECT_GT(difference(p, before, 1).max, 0);

    Picture flat{300, 200, std::vector<std::uint16_t>(300 * 200 * 4, 51234)};
    const Picture flatBefore = flat;
    pixels::gaussianBlur(flat.image(), 700, {true, true, true, true});
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_EQ(difference(flat, flatBefore, channel).max, 0);
}

TEST(GaussianBlur, BlursEachValueAsItWouldAloneWhateverTheOthersHold)
{
    // Values equal in every pixel are blurred once for all of them: a grey picture, two equal colours
    // beside a third, equal values of which one is masked out, a picture equal everywhere but in one
    // pixel of its last row (found in every band), and a colour picture.
    const auto make = [](int kind) {
        Picture p = texturedPicture(97, 61);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const std::uint16_t grey = p.at(x, y, 2);
                if (kind == 0 || kind == 3)
                    p.at(x, y, 0) = p.at(x, y, 1) = grey;
                if (kind == 1 || kind == 2)
                    p.at(x, y, 0) = p.at(x, y, 1);
            }
        if (kind == 3)
            p.at(50, p.height - 1, 1) ^= 0x100;
        return p;
    };
    struct Case {
        int kind;
        pixels::ValueMask mask;
    };
    for (const Case& c :
         {Case{0, {true, true, true, false}}, Case{1, {true, true, true, true}}, Case{2, {false, true, true, false}},
          Case{3, {true, true, true, false}}, Case{4, {true, true, true, true}}}) {
        SCOPED_TRACE(c.kind);
        Picture together = make(c.kind);
        pixels::gaussianBlur(together.image(), 9.5, c.mask);
        for (int value = 0; value < 4; ++value) {
            Picture alone = make(c.kind);
            pixels::ValueMask one{};
            one[std::size_t(value)] = c.mask[std::size_t(value)];
            pixels::gaussianBlur(alone.image(), 9.5, one);
            EXPECT_EQ(difference(together, alone, value).max, 0) << "value " << value;
        }
    }
}

TEST(UnsharpMask, PushesAwayFromTheBlurOnlyPastTheThreshold)
{
    Picture p = texturedPicture(60, 40);
    Picture blurred = p;
    pixels::gaussianBlur(blurred.image(), 10, {true, true, true, true});
    const Picture before = p;
    ASSERT_TRUE(pixels::unsharpMask(p.image(), 10, {true, true, true, false}, 2.0, 0.1));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            for (int c = 0; c < 4; ++c) {
                const double v = before.values[(std::size_t(y) * p.width + x) * 4 + c];
                const double diff = v - blurred.values[(std::size_t(y) * p.width + x) * 4 + c];
                const bool moves = c < 3 && std::fabs(2 * diff) >= 0.1 * 65535;
                ASSERT_EQ(p.at(x, y, c), moves ? rounded(v + 2.0 * diff) : std::uint16_t(v))
                    << x << ", " << y << " value " << c;
            }
}

} // namespace
