#include "platform/ColorGraph.h"

#include "platform/LinearLight.h"
#include "platform/PixelRows.h"
#include "platform/RowBands.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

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

Weights gaussianWeights()
{
    Weights weights{};
    double sum = 0;
    for (int k = -kReach; k <= kReach; ++k)
        sum += std::exp(-(k * k) / (2 * kSigma * kSigma));
    for (int k = -kReach; k <= kReach; ++k)
        weights.w[k + kReach] = float(std::exp(-(k * k) / (2 * kSigma * kSigma)) / sum);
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
BandWorker plainWorker(const PixelRows& rows, const PixelStages& stages)
{
    return [&rows, &stages](int first, int last) {
        const auto& decodeTable = linearlight::decodeTable();
        const auto& encodeTable = linearlight::encodeTable();
        for (int y = first; y < last; ++y) {
            const QRgb* in = rows.input(y);
            QRgb* out = rows.output(y);
            for (int x = 0; x < rows.width(); ++x) {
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
BandWorker sharpenWorker(const PixelRows& rows, const PixelStages& stages, float sharpness, const Weights& weights)
{
    const int w = rows.width();
    const int h = rows.height();
    const auto width = std::size_t(w);
    return [&rows, &stages, &weights, sharpness, w, h, width, luminance = std::vector<float>(kTaps * width),
            colour = std::vector<float>(kTaps * width * 3), column = std::vector<float>(width),
            blurred = std::vector<float>(width)](int first, int last) mutable {
        const auto& decodeTable = linearlight::decodeTable();
        const auto& encodeTable = linearlight::encodeTable();
        // Row r (from first - 6 on) lives in slot (r + 13) mod 13.
        const auto slot = [](int r) { return std::size_t((r + kTaps) % kTaps); };
        const auto readRow = [&](int r) {
            const QRgb* in = rows.input(std::clamp(r, 0, h - 1));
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

            const QRgb* in = rows.input(y);
            QRgb* out = rows.output(y);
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

} // namespace

QImage renderColorGraph(const QImage& source, const ColorGraph& graph)
{
    if (source.isNull() || source.width() <= 0 || source.height() <= 0)
        return QImage();
    if (graph.isNeutral())
        return source;
    const PixelRows rows(source);
    if (rows.isNull())
        return QImage();
    const PixelStages stages(graph);
    if (graph.sharpness == 0.0) {
        forEachRowBand(rows.height(), kPlainBandRows, [&] { return plainWorker(rows, stages); });
    } else {
        const Weights weights = gaussianWeights();
        const auto sharpness = float(graph.sharpness);
        forEachRowBand(rows.height(), kSharpenBandRows,
                       [&] { return sharpenWorker(rows, stages, sharpness, weights); });
    }
    return rows.result();
}

} // namespace platform
