#include "pixels/OilPaint.h"

#include "pixels/KernelWidth.h"
#include "pixels/ParallelRows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace pixels {

namespace {

// The bin of a pixel: its Rec. 709 luma, rounded to 16 bits and then to 8 the library's way.
std::uint8_t binOf(const std::uint16_t* pixel, int red, int green, int blue)
{
    const double luma = 0.212656 * pixel[red] + 0.715158 * pixel[green] + 0.072186 * pixel[blue];
    const unsigned q = toChannel16(luma);
    return std::uint8_t(((q + 128u) - ((q + 128u) >> 8)) >> 8);
}

// The histogram of one square, kept while it slides one column at a time, with how many bins hold each
// count, so the top count and the number of bins at it follow every change at once.
class SlidingHistogram {
public:
    explicit SlidingHistogram(int area) : binsWith_(std::size_t(area) + 1) {}

    void clear()
    {
        counts_.fill(0);
        std::fill(binsWith_.begin(), binsWith_.end(), 0);
        binsWith_[0] = 256;
        top_ = 0;
        topBin_ = -1;
    }

    void add(std::uint8_t bin)
    {
        const unsigned c = ++counts_[bin];
        --binsWith_[c - 1];
        ++binsWith_[c];
        if (c > top_) {
            top_ = c;
            topBin_ = bin;
        } else if (c == top_) {
            topBin_ = -1;
        }
    }

    void remove(std::uint8_t bin)
    {
        const unsigned c = counts_[bin]--;
        --binsWith_[c];
        ++binsWith_[c - 1];
        if (c == top_) {
            if (binsWith_[c] == 0) {
                --top_; // this bin, and perhaps others, now hold the top count
                topBin_ = binsWith_[top_] == 1 ? bin : -1;
            } else {
                topBin_ = -1;
            }
        }
    }

    unsigned count(std::uint8_t bin) const { return counts_[bin]; }
    unsigned top() const { return top_; }
    unsigned binsAtTop() const { return binsWith_[top_]; }
    // The one bin at the top count when it is known without a search, else -1.
    int knownTopBin() const { return binsAtTop() == 1 ? topBin_ : -1; }

private:
    std::array<unsigned, 256> counts_{};
    std::vector<unsigned> binsWith_;
    unsigned top_ = 0;
    int topBin_ = -1;
};

} // namespace

void oilPaint(const Picture16& picture, double radius, int red, int green, int blue)
{
    const Picture16& p = picture;
    if (p.width <= 0 || p.height <= 0)
        return;
    const int side = gaussianKernelWidth2D(radius, 0.5);
    const int half = side / 2;
    const auto w = std::size_t(p.width);

    std::vector<std::uint8_t> bins(w * std::size_t(p.height));
    parallelRows(p.height, 16, [&](int first, int last) {
        for (int y = first; y < last; ++y)
            for (int x = 0; x < p.width; ++x)
                bins[std::size_t(y) * w + std::size_t(x)] = binOf(p.at(x, y), red, green, blue);
    });
    // Column and row of the square's place i, clamped into the picture.
    std::vector<int> columnAt(w + std::size_t(side)), rowAt(std::size_t(p.height) + std::size_t(side));
    for (std::size_t i = 0; i < columnAt.size(); ++i)
        columnAt[i] = std::clamp(int(i) - half, 0, p.width - 1);
    for (std::size_t i = 0; i < rowAt.size(); ++i)
        rowAt[i] = std::clamp(int(i) - half, 0, p.height - 1);

    std::vector<std::uint16_t> result(w * std::size_t(p.height) * 4);
    parallelRowsWith(p.height, 4, [&] {
        // lastAt[v * 256 + bin]: the square's last place (as a place in columnAt) holding `bin` in row v.
        return [&, histogram = SlidingHistogram(side * side), lastAt = std::vector<int>(std::size_t(side) * 256),
                top = std::vector<std::uint8_t>()](int first, int last) mutable {
            for (int y = first; y < last; ++y) {
                const int* rows = rowAt.data() + y; // rows[v] is the square's row v
                const auto binAt = [&](int u, int v) {
                    return bins[std::size_t(rows[v]) * w + std::size_t(columnAt[std::size_t(u)])];
                };
                const auto enter = [&](int u) {
                    for (int v = 0; v < side; ++v) {
                        const std::uint8_t bin = binAt(u, v);
                        histogram.add(bin);
                        lastAt[std::size_t(v) * 256 + bin] = u;
                    }
                };
                histogram.clear();
                std::fill(lastAt.begin(), lastAt.end(), -1);
                for (int u = 0; u < side; ++u)
                    enter(u);
                for (int x = 0; x < p.width; ++x) {
                    if (x > 0) {
                        for (int v = 0; v < side; ++v)
                            histogram.remove(binAt(x - 1, v));
                        enter(x - 1 + side);
                    }
                    top.clear();
                    if (histogram.knownTopBin() >= 0)
                        top.push_back(std::uint8_t(histogram.knownTopBin()));
                    for (int bin = 0; bin < 256 && top.size() < histogram.binsAtTop(); ++bin)
                        if (histogram.count(std::uint8_t(bin)) == histogram.top())
                            top.push_back(std::uint8_t(bin));
                    // Each top bin reached the top count at its last place in reading order (the lowest row
                    // holding it, the rightmost place there); the earliest of those places wins.
                    int winnerU = 0, winnerV = -1;
                    for (const std::uint8_t bin : top) {
                        int v = side - 1;
                        while (lastAt[std::size_t(v) * 256 + bin] < x)
                            --v;
                        const int u = lastAt[std::size_t(v) * 256 + bin];
                        if (winnerV < 0 || v < winnerV || (v == winnerV && u < winnerU)) {
                            winnerV = v;
                            winnerU = u;
                        }
                    }
                    const std::uint16_t* from = p.at(columnAt[std::size_t(winnerU)], rows[winnerV]);
                    std::memcpy(result.data() + (std::size_t(y) * w + std::size_t(x)) * 4, from, 8);
                }
            }
        };
    });
    std::memcpy(p.pixels, result.data(), result.size() * sizeof(std::uint16_t));
}

} // namespace pixels
