#include "pixels/ColorGraph.h"

#include "pixels/LinearLight.h"
#include "pixels/ParallelRows.h"
#include "pixels/PixelRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pixels {

namespace {

using namespace linearlight;

constexpr float kLumaR = 0.2125f;
constexpr float kLumaG = 0.7154f;
constexpr float kLumaB = 0.0721f;

// The sharpening blur: sigma 1.69 px over 6 px on either side.
constexpr int kReach = 6;
constexpr int kTaps = 2 * kReach + 1;
constexpr double kSigma = 1.69;
// Bands shorter than this would spend more on the rows beyond their ends than on their own.
constexpr int kSharpenBandRows = 48;
constexpr int kPlainBandRows = 8;

struct Weights {
    float w[kTaps];
};

Weights gaussianWeights(double sigma = kSigma)
{
    Weights weights{};
    double sum = 0;
    for (int k = -kReach; k <= kReach; ++k)
        sum += std::exp(-(k * k) / (2 * sigma * sigma));
    for (int k = -kReach; k <= kReach; ++k)
        weights.w[k + kReach] = float(std::exp(-(k * k) / (2 * sigma * sigma)) / sum);
    return weights;
}

float luma(float r, float g, float b)
{
    return kLumaR * r + kLumaG * g + kLumaB * b;
}

// Colour controls and exposure on one linear pixel, the stages that are not neutral only.
struct PixelStages {
    explicit PixelStages(const ColorGraph& graph)
        : controls(!graph.controls.isNeutral()), brightness(float(graph.controls.brightness)),
          contrast(float(graph.controls.contrast)), saturation(float(graph.controls.saturation)),
          exposure(graph.exposure != 0.0), gain(float(std::exp2(graph.exposure)))
    {}
    void apply(float& r, float& g, float& b) const
    {
        if (controls) {
            const float y = luma(r, g, b);
            r = ((y + saturation * (r - y) + brightness) - 0.5f) * contrast + 0.5f;
            g = ((y + saturation * (g - y) + brightness) - 0.5f) * contrast + 0.5f;
            b = ((y + saturation * (b - y) + brightness) - 0.5f) * contrast + 0.5f;
        }
        if (exposure) {
            r *= gain;
            g *= gain;
            b *= gain;
        }
    }
    bool controls;
    float brightness, contrast, saturation;
    bool exposure;
    float gain;
};

// Rows without sharpening: each pixel on its own.
RowBand plainWorker(const ConstPicture32& source, const Picture32& target, const PixelStages& stages)
{
    return [&source, &target, &stages](int first, int last) {
        const auto& decodeTable = linearlight::decodeTable();
        const auto& encodeTable = linearlight::encodeTable();
        for (int y = first; y < last; ++y) {
            const std::uint32_t* in = source.row(y);
            std::uint32_t* out = target.row(y);
            for (int x = 0; x < source.width; ++x) {
                LinearPixel p = decodePixel(in[x], decodeTable);
                stages.apply(p.r, p.g, p.b);
                out[x] = encodePixel(p.r, p.g, p.b, p.a, encodeTable);
            }
        }
    };
}

// Rows with sharpening. Each band keeps the luma and colour of the 13 rows around the current one in a
// ring (rows beyond the picture repeat its edge) and reads the six rows beyond its own ends itself, so
// bands never wait on each other and the scratch stays a few rows whatever the picture's height.
RowBand sharpenWorker(const ConstPicture32& source, const Picture32& target, const PixelStages& stages, float sharpness,
                      const Weights& weights)
{
    const int w = source.width;
    const int h = source.height;
    const auto width = std::size_t(w);
    return [&source, &target, &stages, &weights, sharpness, w, h, width, luminance = std::vector<float>(kTaps * width),
            colour = std::vector<float>(kTaps * width * 3), column = std::vector<float>(width),
            blurred = std::vector<float>(width)](int first, int last) mutable {
        const auto& decodeTable = linearlight::decodeTable();
        const auto& encodeTable = linearlight::encodeTable();
        // Row r (from first - 6 on) lives in slot (r + 13) mod 13.
        const auto slot = [](int r) { return std::size_t((r + kTaps) % kTaps); };
        const auto readRow = [&](int r) {
            const std::uint32_t* in = source.row(std::clamp(r, 0, h - 1));
            float* lumaRow = luminance.data() + slot(r) * width;
            float* colourRow = colour.data() + slot(r) * width * 3;
            for (int x = 0; x < w; ++x) {
                LinearPixel p = decodePixel(in[x], decodeTable);
                stages.apply(p.r, p.g, p.b);
                lumaRow[x] = luma(p.r, p.g, p.b);
                colourRow[3 * x] = p.r;
                colourRow[3 * x + 1] = p.g;
                colourRow[3 * x + 2] = p.b;
            }
        };
        for (int r = first - kReach; r < first + kReach; ++r)
            readRow(r);

        for (int y = first; y < last; ++y) {
            readRow(y + kReach);
            // Down the columns.
            std::fill(column.begin(), column.end(), 0.0f);
            for (int k = -kReach; k <= kReach; ++k) {
                const float* src = luminance.data() + slot(y + k) * width;
                const float weight = weights.w[k + kReach];
                for (int x = 0; x < w; ++x)
                    column[std::size_t(x)] += weight * src[x];
            }
            // Along the row: the inner part without bounds checks, the ends with repeated edges.
            const int innerEnd = w - kReach;
            std::fill(blurred.begin(), blurred.end(), 0.0f);
            for (int k = -kReach; k <= kReach; ++k) {
                const float weight = weights.w[k + kReach];
                for (int x = kReach; x < innerEnd; ++x)
                    blurred[std::size_t(x)] += weight * column[std::size_t(x + k)];
            }
            for (int x = 0; x < w; ++x) {
                if (x >= kReach && x < innerEnd)
                    continue;
                float sum = 0.0f;
                for (int k = -kReach; k <= kReach; ++k)
                    sum += weights.w[k + kReach] * column[std::size_t(std::clamp(x + k, 0, w - 1))];
                blurred[std::size_t(x)] = sum;
            }

            const std::uint32_t* in = source.row(y);
            std::uint32_t* out = target.row(y);
            const float* lumaRow = luminance.data() + slot(y) * width;
            const float* colourRow = colour.data() + slot(y) * width * 3;
            for (int x = 0; x < w; ++x) {
                const float detail = sharpness * (lumaRow[x] - blurred[std::size_t(x)]);
                out[x] = encodePixel(colourRow[3 * x] + detail, colourRow[3 * x + 1] + detail,
                                     colourRow[3 * x + 2] + detail, in[x] >> 24, encodeTable);
            }
        }
    };
}

// The luma after the pixel stages, averaged over cells of the reduced grid (each row of the picture
// falls in one grid row, each column in one grid column) and blurred there. Sampled back bilinearly,
// it is the picture's luma blurred `scale` times as wide as the sharpening's blur.
class ReducedBlur {
public:
    ReducedBlur(const ConstPicture32& source, const PixelStages& stages, double scale)
        : w_(std::max(1, int(std::lround(source.width / scale)))),
          h_(std::max(1, int(std::lround(source.height / scale)))), luma_(std::size_t(w_) * std::size_t(h_))
    {
        const int width = source.width;
        const int height = source.height;
        std::vector<int> column(static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x)
            column[std::size_t(x)] = int(std::int64_t(x) * w_ / width);
        parallelRowsWith(h_, kPlainBandRows, [&] {
            return [&, sums = std::vector<float>(std::size_t(w_)),
                    counts = std::vector<int>(std::size_t(w_))](int first, int last) mutable {
                const auto& decodeTable = linearlight::decodeTable();
                for (int j = first; j < last; ++j) {
                    std::fill(sums.begin(), sums.end(), 0.0f);
                    std::fill(counts.begin(), counts.end(), 0);
                    // The picture's rows y with y * h_ / height == j.
                    const int top = int((std::int64_t(j) * height + h_ - 1) / h_);
                    const int bottom = int((std::int64_t(j + 1) * height + h_ - 1) / h_);
                    for (int y = top; y < std::min(bottom, height); ++y) {
                        const std::uint32_t* in = source.row(y);
                        for (int x = 0; x < width; ++x) {
                            LinearPixel p = decodePixel(in[x], decodeTable);
                            stages.apply(p.r, p.g, p.b);
                            const std::size_t i = std::size_t(column[std::size_t(x)]);
                            sums[i] += luma(p.r, p.g, p.b);
                            ++counts[i];
                        }
                    }
                    float* out = luma_.data() + std::size_t(j) * std::size_t(w_);
                    for (int i = 0; i < w_; ++i)
                        out[i] = counts[std::size_t(i)] ? sums[std::size_t(i)] / float(counts[std::size_t(i)]) : 0.0f;
                }
            };
        });
        // The grid's cells and the sampling back widen the blur by about half a cell.
        blur(gaussianWeights(std::sqrt(kSigma * kSigma - 0.25)));
        xStep_ = double(w_) / width;
        yStep_ = double(h_) / height;
    }

    // The blurred luma at the centre of the picture's pixel (x, y).
    float at(int x, int y) const
    {
        const auto tap = [](double at, int size, int& first, int& second) {
            at = std::clamp(at, 0.0, double(size - 1));
            first = int(at);
            second = std::min(first + 1, size - 1);
            return float(at - first);
        };
        int x0, x1, y0, y1;
        const float fx = tap((x + 0.5) * xStep_ - 0.5, w_, x0, x1);
        const float fy = tap((y + 0.5) * yStep_ - 0.5, h_, y0, y1);
        const auto v = [this](int i, int j) { return luma_[std::size_t(j) * std::size_t(w_) + std::size_t(i)]; };
        const float top = v(x0, y0) + (v(x1, y0) - v(x0, y0)) * fx;
        const float bottom = v(x0, y1) + (v(x1, y1) - v(x0, y1)) * fx;
        return top + (bottom - top) * fy;
    }

private:
    // Across the rows, then down the columns, edges repeated.
    void blur(const Weights& weights)
    {
        std::vector<float> pass(luma_.size());
        const auto index = [this](int i, int j) { return std::size_t(j) * std::size_t(w_) + std::size_t(i); };
        for (int j = 0; j < h_; ++j)
            for (int i = 0; i < w_; ++i) {
                float sum = 0;
                for (int k = -kReach; k <= kReach; ++k)
                    sum += weights.w[k + kReach] * luma_[index(std::clamp(i + k, 0, w_ - 1), j)];
                pass[index(i, j)] = sum;
            }
        for (int j = 0; j < h_; ++j)
            for (int i = 0; i < w_; ++i) {
                float sum = 0;
                for (int k = -kReach; k <= kReach; ++k)
                    sum += weights.w[k + kReach] * pass[index(i, std::clamp(j + k, 0, h_ - 1))];
                luma_[index(i, j)] = sum;
            }
    }

    int w_;
    int h_;
    std::vector<float> luma_;
    double xStep_ = 1;
    double yStep_ = 1;
};

// Rows sharpened against the reduced blur: each pixel on its own once the blur is made.
RowBand scaledSharpenWorker(const ConstPicture32& source, const Picture32& target, const PixelStages& stages,
                            float sharpness, const ReducedBlur& blurred)
{
    return [&source, &target, &stages, &blurred, sharpness](int first, int last) {
        const auto& decodeTable = linearlight::decodeTable();
        const auto& encodeTable = linearlight::encodeTable();
        for (int y = first; y < last; ++y) {
            const std::uint32_t* in = source.row(y);
            std::uint32_t* out = target.row(y);
            for (int x = 0; x < source.width; ++x) {
                LinearPixel p = decodePixel(in[x], decodeTable);
                stages.apply(p.r, p.g, p.b);
                const float detail = sharpness * (luma(p.r, p.g, p.b) - blurred.at(x, y));
                out[x] = encodePixel(p.r + detail, p.g + detail, p.b + detail, p.a, encodeTable);
            }
        }
    };
}

} // namespace

void renderColorGraph(const ConstPicture32& source, const Picture32& target, const ColorGraph& graph)
{
    const PixelStages stages(graph);
    if (graph.sharpness == 0.0) {
        parallelRowsWith(source.height, kPlainBandRows, [&] { return plainWorker(source, target, stages); });
    } else if (graph.sharpenScale > 1.0 && std::isfinite(graph.sharpenScale)) {
        const ReducedBlur blurred(source, stages, graph.sharpenScale);
        const auto sharpness = float(graph.sharpness);
        parallelRowsWith(source.height, kPlainBandRows,
                         [&] { return scaledSharpenWorker(source, target, stages, sharpness, blurred); });
    } else {
        const Weights weights = gaussianWeights();
        const auto sharpness = float(graph.sharpness);
        parallelRowsWith(source.height, kSharpenBandRows,
                         [&] { return sharpenWorker(source, target, stages, sharpness, weights); });
    }
}

QImage renderColorGraph(const QImage& source, const ColorGraph& graph)
{
    if (source.isNull() || source.width() <= 0 || source.height() <= 0)
        return QImage();
    if (graph.isNeutral())
        return source;
    const PixelRows rows(source);
    if (rows.isNull())
        return QImage();
    renderColorGraph(rows.input(), rows.output(), graph);
    return rows.result();
}

} // namespace pixels
