/*
 * Blurs a picture's bytes by a truncated Gaussian, a horizontal pass then a vertical one, in
 * parallel row bands. Each band keeps a ring of 2R + 1 horizontally blurred rows. The ring is
 * primed with the 2R rows starting R above the band's first row. It then takes one more row per
 * output row, and a weighted sum down the ring gives that output row.
 */
#include "pixels/SeparableGaussian.h"

#include "pixels/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace pixels {

namespace {

// Per thread: the padded source row, 2R + 1 rows of the horizontal pass kept as a ring, one sum row.
struct BandMemory {
    std::vector<float> padded;
    std::vector<float> ring;
    std::vector<float> sums;
};

class SeparableGaussian {
public:
    SeparableGaussian(const ConstPicture32& source, const Picture32& target, double sigma)
        : source_(source), target_(target), radius_(int(sigma)), span_(std::size_t(source.width) * 4)
    {
        double total = 0;
        for (int k = -radius_; k <= radius_; ++k) {
            weights_.push_back(float(std::exp(-double(k) * k / (2 * sigma * sigma))));
            total += weights_.back();
        }
        // Normalising makes the weights sum to one, so a flat area keeps its value despite the cut
        // at R.
        for (float& w : weights_)
            w = float(w / total);
    }

    BandMemory memory() const
    {
        const std::size_t taps = weights_.size();
        return {std::vector<float>(span_ + 8 * std::size_t(radius_)), std::vector<float>(taps * span_),
                std::vector<float>(span_)};
    }

    void run(BandMemory& m, int first, int last) const
    {
        const int taps = int(weights_.size());
        // The ring slot of row y uses a modulo kept non-negative, since priming reaches y < 0:
        // with taps 5, y = -2 gives slot 3.
        auto slot = [&](int y) { return m.ring.data() + std::size_t(((y % taps) + taps) % taps) * span_; };
        for (int y = first - radius_; y < first + radius_; ++y)
            across(m, std::clamp(y, 0, source_.height - 1), slot(y));
        for (int y = first; y < last; ++y) {
            // The row R below enters the ring, overwriting the slot of row y - R - 1, which this
            // row no longer needs; rows past the bottom repeat the last one.
            across(m, std::min(y + radius_, source_.height - 1), slot(y + radius_));
            std::fill(m.sums.begin(), m.sums.end(), 0.0f);
            for (int k = 0; k < taps; ++k) {
                const float w = weights_[std::size_t(k)];
                const float* row = slot(y - radius_ + k);
                float* sums = m.sums.data();
                for (std::size_t i = 0; i < span_; ++i)
                    sums[i] += w * row[i];
            }
            // Results are written as bytes where the source's bytes stood, so channel order is
            // kept; sums are never negative, so only 255 needs clamping before rounding.
            auto* out = reinterpret_cast<std::uint8_t*>(target_.row(y));
            for (std::size_t i = 0; i < span_; ++i)
                out[i] = std::uint8_t(std::min(255.0f, m.sums[i] + 0.5f));
        }
    }

private:
    // The horizontal pass of source row y into `to`.
    void across(BandMemory& m, int y, float* to) const
    {
        const auto* in = reinterpret_cast<const std::uint8_t*>(source_.row(y));
        const std::size_t pad = 4 * std::size_t(radius_);
        float* padded = m.padded.data();
        for (std::size_t i = 0; i < span_; ++i)
            padded[pad + i] = in[i];
        // Each edge is padded with R copies of the first or last pixel, four bytes each, which
        // fills exactly the 8R extra floats memory() allocates.
        for (std::size_t i = 0; i < pad; ++i) {
            padded[i] = in[i % 4];
            padded[pad + span_ + i] = in[span_ - 4 + i % 4];
        }
        std::fill(to, to + span_, 0.0f);
        for (std::size_t k = 0; k < weights_.size(); ++k) {
            const float w = weights_[k];
            // Tap k reads pixel x + k - R, because the padded row starts 4R bytes early.
            const float* from = padded + 4 * k;
            for (std::size_t i = 0; i < span_; ++i)
                to[i] += w * from[i];
        }
    }

    const ConstPicture32 source_;
    const Picture32 target_;
    int radius_;
    std::size_t span_;
    std::vector<float> weights_;
};

} // namespace

bool separableGaussian(const ConstPicture32& source, const Picture32& target, double sigma)
{
    const SeparableGaussian blur(source, target, sigma);
    // Each band first blurs the 2R rows above it; as few bands as there are threads keep that small.
    const int radius = int(sigma);
    const int cores = availableCores();
    // For example, 1000 rows, 8 cores and R = 3 give bands of at least max(7, 125) = 125 rows.
    const int minRows = std::max(2 * radius + 1, (source.height + cores - 1) / cores);
    std::atomic<bool> shortOfMemory{false};
    parallelRowsWith(source.height, minRows, [&]() -> RowBand {
        try {
            return [&blur, memory = std::make_shared<BandMemory>(blur.memory())](int first, int last) {
                blur.run(*memory, first, last);
            };
        } catch (const std::bad_alloc&) {
            shortOfMemory = true;
            return [](int, int) {};
        }
    });
    return !shortOfMemory;
}

} // namespace pixels
