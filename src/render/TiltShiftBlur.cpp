#include "render/TiltShiftBlur.h"

#include "render/TiltShiftRowBands.h"

#include <QSize>
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

namespace {

// The blur a reduced copy keeps, in its own pixels: wide enough that bringing it back to size adds no
// visible steps.
constexpr double kReducedSigma = 2.0;
// Below this a reduction saves too little to be worth its two resamplings.
constexpr double kLeastReduction = 1.5;

// Per band: the padded source row, 2R + 1 rows of the horizontal pass kept as a ring, one sum row.
struct BandMemory {
    std::vector<float> padded;
    std::vector<float> ring;
    std::vector<float> sums;
};

class SeparableGaussian {
public:
    SeparableGaussian(const QImage& source, QImage& target, double sigma)
        : source_(source), target_(target), radius_(int(sigma)), span_(size_t(source.width()) * 4)
    {
        double total = 0;
        for (int k = -radius_; k <= radius_; ++k) {
            weights_.push_back(float(std::exp(-double(k) * k / (2 * sigma * sigma))));
            total += weights_.back();
        }
        for (float& w : weights_)
            w = float(w / total);
    }

    BandMemory memory() const
    {
        const size_t taps = weights_.size();
        return {std::vector<float>(span_ + 8 * size_t(radius_)), std::vector<float>(taps * span_),
                std::vector<float>(span_)};
    }

    void run(BandMemory& m, int first, int last) const
    {
        const int taps = int(weights_.size());
        auto slot = [&](int y) { return m.ring.data() + size_t(((y % taps) + taps) % taps) * span_; };
        for (int y = first - radius_; y < first + radius_; ++y)
            across(m, std::clamp(y, 0, source_.height() - 1), slot(y));
        for (int y = first; y < last; ++y) {
            across(m, std::min(y + radius_, source_.height() - 1), slot(y + radius_));
            std::fill(m.sums.begin(), m.sums.end(), 0.0f);
            for (int k = 0; k < taps; ++k) {
                const float w = weights_[size_t(k)];
                const float* row = slot(y - radius_ + k);
                float* sums = m.sums.data();
                for (size_t i = 0; i < span_; ++i)
                    sums[i] += w * row[i];
            }
            uchar* out = target_.scanLine(y);
            for (size_t i = 0; i < span_; ++i)
                out[i] = uchar(std::min(255.0f, m.sums[i] + 0.5f));
        }
    }

private:
    // The horizontal pass of source row y into `to`.
    void across(BandMemory& m, int y, float* to) const
    {
        const uchar* in = source_.constScanLine(y);
        const size_t pad = 4 * size_t(radius_);
        float* padded = m.padded.data();
        for (size_t i = 0; i < span_; ++i)
            padded[pad + i] = in[i];
        for (size_t i = 0; i < pad; ++i) {
            padded[i] = in[i % 4];
            padded[pad + span_ + i] = in[span_ - 4 + i % 4];
        }
        std::fill(to, to + span_, 0.0f);
        for (size_t k = 0; k < weights_.size(); ++k) {
            const float w = weights_[k];
            const float* from = padded + 4 * k;
            for (size_t i = 0; i < span_; ++i)
                to[i] += w * from[i];
        }
    }

    const QImage& source_;
    QImage& target_;
    int radius_;
    size_t span_;
    std::vector<float> weights_;
};

} // namespace

QImage getTiltShiftBlurImage(const QImage& image, double blurval)
{
    if (image.isNull() || !(blurval >= 1))
        return image.copy();
    if (!(blurval < std::numeric_limits<int>::max() / 4))
        return image; // no memory holds a kernel this wide
    const QImage source = image.format() == QImage::Format_ARGB32_Premultiplied
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage target(source.size(), QImage::Format_ARGB32_Premultiplied);
    if (source.isNull() || target.isNull())
        return image;
    const SeparableGaussian blur(source, target, blurval);
    const int minRows = 2 * int(blurval) + 1;
    std::vector<BandMemory> memory;
    try {
        for (int i = 0; i < tiltShiftRowBandCount(source.height(), minRows); ++i)
            memory.push_back(blur.memory());
    } catch (const std::bad_alloc&) {
        return image;
    }
    tiltShiftRowBands(source.height(), minRows,
                      [&](int band, int first, int last) { blur.run(memory[size_t(band)], first, last); });
    return target;
}

QImage getTiltShiftBlurImage(const QImage& image, double blurval, double pixelScale)
{
    if (!std::isfinite(pixelScale) || !(pixelScale > 0) || pixelScale == 1.0 || image.isNull() || !(blurval >= 1))
        return getTiltShiftBlurImage(image, blurval);
    const double sigma = blurval * pixelScale;
    // Reduced to the smaller picture's size, or less where its blur would span under a couple of pixels.
    const double reduction = std::min(pixelScale, std::max(1.0, sigma / std::max(blurval, kReducedSigma)));
    if (reduction < kLeastReduction || !(sigma < std::numeric_limits<int>::max() / 4))
        return getTiltShiftBlurImage(image, sigma);
    const QSize reduced(std::max(1, int(std::lround(image.width() / reduction))),
                        std::max(1, int(std::lround(image.height() / reduction))));
    const QImage small = image.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (small.isNull())
        return image;
    // Measured in the reduced copy's pixels: the smaller picture's own value when reduced to its size,
    // so its kernel is cut where the smaller picture's is.
    const QImage blurred = getTiltShiftBlurImage(small, sigma / reduction);
    const QImage back = blurred.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return back.isNull() ? image : back;
}
