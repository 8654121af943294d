/*
 * Blends a blurred copy into the picture in place, each byte weighted by the mask, in bands of at
 * least 64 rows on the shared pool. One read-only MaskSampler serves every band and resamples the
 * mask bilinearly when its size differs. Each band fills its own width-long buffer with one mask
 * row at a time.
 */
#include "pixels/MaskBlend.h"

#include "pixels/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace pixels {

namespace {

// Reads rows of the mask stretched (bilinearly) to `size`; rows of a mask of that size as they are.
class MaskSampler {
public:
    MaskSampler(const ConstGrey8& mask, int width, int height) : mask_(mask), height_(height)
    {
        // When the sizes match, columns_ stays empty, and row() takes that as the signal to copy
        // mask rows directly.
        if (mask.width == width && mask.height == height)
            return;
        columns_.reserve(std::size_t(width));
        for (int x = 0; x < width; ++x)
            columns_.push_back(tap(x, width, mask.width));
    }

    void row(int y, std::uint8_t* v) const
    {
        if (columns_.empty()) {
            std::copy_n(mask_.row(y), mask_.width, v);
            return;
        }
        const Tap r = tap(y, height_, mask_.height);
        const std::uint8_t* m0 = mask_.row(r.first);
        const std::uint8_t* m1 = mask_.row(r.second);
        for (const Tap& c : columns_) {
            // Each weight is out of 256, so top and bottom are in byte × 256 units and the
            // vertical pass brings the sum to byte × 65536. Adding 32768 and then shifting by 16
            // rounds to nearest.
            const unsigned top = m0[c.first] * (256 - c.weight) + m0[c.second] * c.weight;
            const unsigned bottom = m1[c.first] * (256 - c.weight) + m1[c.second] * c.weight;
            *v++ = std::uint8_t((top * (256 - r.weight) + bottom * r.weight + 32768) >> 16);
        }
    }

private:
    // The two source pixels around the centre of target pixel i and the second one's share (of 256).
    struct Tap {
        int first;
        int second;
        unsigned weight;
    };
    static Tap tap(int i, int target, int source)
    {
        // Maps pixel centres between the two sizes. For example, with target 4 and source 2, i = 1
        // gives 1.5 × 2 / 4 − 0.5 = 0.25, so first is 0, second is 1 and the weight is 64.
        const double at = std::clamp((i + 0.5) * source / target - 0.5, 0.0, source - 1.0);
        const int first = int(at);
        return {first, std::min(first + 1, source - 1), unsigned(std::lround((at - first) * 256))};
    }

    const ConstGrey8 mask_;
    int height_;
    std::vector<Tap> columns_;
};

} // namespace

void blendThroughMask(const Picture32& picture, const ConstPicture32& blurred, const ConstGrey8& mask)
{
    const int width = picture.width;
    const MaskSampler sampler(mask, width, picture.height);
    parallelRows(picture.height, 64, [&](int first, int last) {
        std::vector<std::uint8_t> v(static_cast<std::size_t>(width));
        for (int y = first; y < last; ++y) {
            sampler.row(y, v.data());
            auto* __restrict o = reinterpret_cast<std::uint8_t*>(picture.row(y));
            const auto* __restrict b = reinterpret_cast<const std::uint8_t*>(blurred.row(y));
            const std::uint8_t* __restrict m = v.data();
            // There are four bytes per pixel, so i >> 2 picks the mask value of the pixel that
            // byte i belongs to.
            for (int i = 0; i < 4 * width; ++i) {
                // (t + 127) / 255 for t up to 255 * 255, without a division.
                const unsigned t = o[i] * (255u - m[i >> 2]) + b[i] * unsigned(m[i >> 2]) + 128;
                o[i] = std::uint8_t((t + (t >> 8)) >> 8);
            }
        }
    });
}

} // namespace pixels
