#include "pixels/Halftone.h"

#include "pixels/ParallelRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace pixels {

namespace {

constexpr int kRowsPerTask = 16;
constexpr double kTop = 65535.0;
// Samples per period in the cosine table; the dot edge is smoothed over a sample, so this is ample.
constexpr int kCosineSteps = 4096;
constexpr int kThresholdSteps = 1024;

const std::array<double, kCosineSteps>& cosineTable()
{
    static const std::array<double, kCosineSteps> table = [] {
        std::array<double, kCosineSteps> t{};
        for (int i = 0; i < kCosineSteps; ++i)
            t[std::size_t(i)] = std::cos(2 * std::numbers::pi * i / kCosineSteps);
        return t;
    }();
    return table;
}

// cos(2 pi x), x in periods.
double cosine(double x)
{
    const double turns = x - std::floor(x);
    return cosineTable()[std::size_t(turns * kCosineSteps) % kCosineSteps];
}

// The spot function (cos a + cos b) / 2 over one cell, sorted, with running sums: it is high at the
// dots' centres, so inking everything above a level gives round dots that grow until they merge at half
// coverage and leave round holes beyond.
struct SpotValues {
    std::vector<double> sorted;
    std::vector<double> sums; // sums[i]: the sum of sorted[0..i)

    SpotValues()
    {
        constexpr int n = 64;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                sorted.push_back(0.5 * (std::cos(2 * std::numbers::pi * (i + 0.5) / n) +
                                        std::cos(2 * std::numbers::pi * (j + 0.5) / n)));
        std::sort(sorted.begin(), sorted.end());
        sums.assign(sorted.size() + 1, 0.0);
        for (std::size_t i = 0; i < sorted.size(); ++i)
            sums[i + 1] = sums[i] + sorted[i];
    }

    // The inked share of a cell when a spot value s inks clamp((s - level) / edge + 0.5).
    double inked(double level, double edge) const
    {
        const auto at = [&](double v) {
            return std::size_t(std::lower_bound(sorted.begin(), sorted.end(), v) - sorted.begin());
        };
        const std::size_t low = at(level - edge / 2), high = at(level + edge / 2);
        const double ramp = (sums[high] - sums[low] - double(high - low) * level) / edge + 0.5 * double(high - low);
        return (double(sorted.size() - high) + ramp) / double(sorted.size());
    }
};

const SpotValues& spotValues()
{
    static const SpotValues values;
    return values;
}

// One screen at one pixel scale: the inked share of a pixel for a coverage.
class Screen {
public:
    Screen(const HalftoneScreen& screen, double pixelScale)
    {
        const double radians = screen.degrees * std::numbers::pi / 180.0;
        // Canvas pixels to periods along the two grid directions.
        const double perPixel = 1.0 / (pixelScale * screen.period);
        ax_ = std::cos(radians) * perPixel;
        ay_ = std::sin(radians) * perPixel;
        // Enough samples per pixel that each covers at most an eighth of a period: a dot smaller than a
        // pixel then adds up to its share of the pixel, as it would in a larger render shrunk.
        const double periodInPixels = screen.period * pixelScale;
        samples_ = std::clamp(int(std::ceil(8.0 / periodInPixels)), 1, 8);
        // The spot function changes by about pi/period per pixel; its edge is smoothed over one sample.
        edge_ = std::numbers::pi / (periodInPixels * samples_);
        // The level for each coverage, so a cell's inked share is the coverage whatever the edge's width.
        const SpotValues& spots = spotValues();
        constexpr int kLevelSteps = 512;
        std::vector<std::pair<double, double>> curve; // (inked share, level), the share falling
        for (int i = 0; i <= kLevelSteps; ++i) {
            const double level = -1 - edge_ + (2 + 2 * edge_) * i / kLevelSteps;
            curve.emplace_back(spots.inked(level, edge_), level);
        }
        for (int k = 0; k <= kThresholdSteps; ++k) {
            const double covered = double(k) / kThresholdSteps;
            std::size_t i = 1;
            while (i + 1 < curve.size() && curve[i].first > covered)
                ++i;
            const auto [shareA, levelA] = curve[i - 1];
            const auto [shareB, levelB] = curve[i];
            const double t = shareA > shareB ? (shareA - covered) / (shareA - shareB) : 0;
            levels_[std::size_t(k)] = levelA + std::clamp(t, 0.0, 1.0) * (levelB - levelA);
        }
        // Dots about a pixel apart or closer cannot be drawn, only beat against the pixels; from 1.25
        // pixels apart down to 0.75 they give way to the tone they stand for.
        fade_ = std::clamp((1.25 - periodInPixels) / 0.5, 0.0, 1.0);
    }

    double ink(int x, int y, double coverage) const
    {
        const double threshold = levels_[std::size_t(std::lround(coverage * kThresholdSteps))];
        double inked = 0;
        for (int j = 0; j < samples_; ++j) {
            const double py = y + (j + 0.5) / samples_;
            for (int i = 0; i < samples_; ++i) {
                const double px = x + (i + 0.5) / samples_;
                const double a = px * ax_ + py * ay_;
                const double b = py * ax_ - px * ay_;
                const double spot = 0.5 * (cosine(a) + cosine(b));
                inked += std::clamp((spot - threshold) / edge_ + 0.5, 0.0, 1.0);
            }
        }
        return fade_ * coverage + (1 - fade_) * inked / (samples_ * samples_);
    }

private:
    std::array<double, kThresholdSteps + 1> levels_{};
    double ax_ = 0, ay_ = 0, edge_ = 1, fade_ = 0;
    int samples_ = 1;
};

std::uint16_t toQuantum(double v)
{
    return std::uint16_t(std::clamp(v, 0.0, 1.0) * kTop + 0.5);
}

} // namespace

void halftone(const Picture16& picture, int red, int green, int blue, double pixelScale, bool grey,
              const HalftoneScreen (&screens)[3])
{
    const Screen redScreen(screens[0], pixelScale), greenScreen(screens[1], pixelScale),
        blueScreen(screens[2], pixelScale);
    parallelRows(picture.height, kRowsPerTask, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            std::uint16_t* p = picture.at(0, y);
            for (int x = 0; x < picture.width; ++x, p += 4) {
                constexpr double unit = 1.0 / kTop;
                if (grey) {
                    const double luma = (0.299 * p[red] + 0.587 * p[green] + 0.114 * p[blue]) * unit;
                    p[red] = p[green] = p[blue] =
                        toQuantum(1.0 - redScreen.ink(x, y, std::clamp(1.0 - luma, 0.0, 1.0)));
                    continue;
                }
                p[red] = toQuantum(1.0 - redScreen.ink(x, y, 1.0 - p[red] * unit));
                p[green] = toQuantum(1.0 - greenScreen.ink(x, y, 1.0 - p[green] * unit));
                p[blue] = toQuantum(1.0 - blueScreen.ink(x, y, 1.0 - p[blue] * unit));
            }
        }
    });
}

} // namespace pixels
