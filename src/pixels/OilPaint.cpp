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

// The histogram of one square, kept while it slides one column at a time.
class SlidingHistogram {
public:
    void clear()
    {
        counts_.fill(0);
        top_ = 0;
        atTop_ = 0;
    }

    void add(std::uint8_t bin)
    {
        const unsigned c = ++counts_[bin];
        if (c > top_) {
            top_ = c;
            atTop_ = 1;
        } else if (c == top_) {
            ++atTop_;
        }
    }

    void remove(std::uint8_t bin)
    {
        const unsigned c = counts_[bin]--;
        if (c == top_ && --atTop_ == 0) {
            top_ = 0;
            for (const unsigned n : counts_)
                if (n > top_) {
                    top_ = n;
                    atTop_ = 1;
                } else if (n == top_) {
                    ++atTop_;
                }
        }
    }

    unsigned count(std::uint8_t bin) const { return counts_[bin]; }
    unsigned top() const { return top_; }
    unsigned binsAtTop() const { return atTop_; }

private:
    std::array<unsigned, 256> counts_{};
    unsigned top_ = 0;
    unsigned atTop_ = 0;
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
        return [&, histogram = SlidingHistogram(), seen = std::array<unsigned, 256>{}, stamp = 0u](int first,
                                                                                                   int last) mutable {
            for (int y = first; y < last; ++y) {
                const int* rows = rowAt.data() + y; // rows[v] is the square's row v
                const auto binAt = [&](int u, int v) {
                    return bins[std::size_t(rows[v]) * w + std::size_t(columnAt[std::size_t(u)])];
                };
                histogram.clear();
                for (int v = 0; v < side; ++v)
                    for (int u = 0; u < side; ++u)
                        histogram.add(binAt(u, v));
                for (int x = 0; x < p.width; ++x) {
                    if (x > 0)
                        for (int v = 0; v < side; ++v) {
                            histogram.remove(binAt(x - 1, v));
                            histogram.add(binAt(x - 1 + side, v));
                        }
                    // Read backwards, each bin at the top count is met first at its last place; the one
                    // met last of them reached the count first.
                    const unsigned top = histogram.top();
                    unsigned left = histogram.binsAtTop();
                    ++stamp;
                    int winnerU = 0, winnerV = 0;
                    for (int v = side - 1; v >= 0 && left > 0; --v)
                        for (int u = x + side - 1; u >= x && left > 0; --u) {
                            const std::uint8_t bin = binAt(u, v);
                            if (histogram.count(bin) == top && seen[bin] != stamp) {
                                seen[bin] = stamp;
                                --left;
                                winnerU = u;
                                winnerV = v;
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
