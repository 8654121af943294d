#include "pixels/OilPaint.h"

#include "pixels/KernelWidth.h"
#include "pixels/ParallelRows.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace pixels {

namespace {

constexpr int kBins = 256;

// The bin of a pixel: its Rec. 709 luma, rounded to 16 bits and then to 8 the library's way.
std::uint8_t binOf(const std::uint16_t* pixel, int red, int green, int blue)
{
    const double luma = 0.212656 * pixel[red] + 0.715158 * pixel[green] + 0.072186 * pixel[blue];
    const unsigned q = toChannel16(luma);
    return std::uint8_t(((q + 128u) - ((q + 128u) >> 8)) >> 8);
}

// What every band reads: the pixels' bins, and the clamped column and row of each place the square
// can reach.
struct Layout {
    int width, height, side;
    std::vector<std::uint8_t> bins;
    std::vector<int> columnAt; // columnAt[x + u]: the column of place u of the square at column x
    std::vector<int> rowAt;    // rowAt[y + v]: the row of row v of the square at row y
};

// The square's histogram as it moves over a band of rows. Each column of the picture keeps the
// histogram of its own pixels in the square's rows, moved down a row by one removal and one addition;
// the square's histogram moves right by adding the entering column's histogram and taking off the
// leaving one's. Both are whole-histogram sums the compiler vectorises, so the cost per pixel is the
// same for every width of the square. `Count` holds the square's area.
template <typename Count> class BandHistograms {
public:
    explicit BandHistograms(const Layout& layout)
        : l_(layout), columns_(std::size_t(layout.width) * kBins), window_(kBins)
    {}

    void paintRows(const Picture16& p, std::uint16_t* result, int first, int last)
    {
        startColumns(first);
        for (int y = first; y < last; ++y) {
            if (y > first)
                moveColumnsDown(y);
            const int* rows = l_.rowAt.data() + y;
            std::fill(window_.begin(), window_.end(), Count(0));
            for (int u = 0; u < l_.side; ++u)
                addColumn(l_.columnAt[std::size_t(u)]);
            Count top = *std::max_element(window_.begin(), window_.end());
            for (int x = 0; x < l_.width; ++x) {
                if (x > 0)
                    top = slide(l_.columnAt[std::size_t(x - 1 + l_.side)], l_.columnAt[std::size_t(x - 1)]);
                const auto [u, v] = winner(x, rows, top);
                const std::uint16_t* from = p.at(l_.columnAt[std::size_t(x + u)], rows[v]);
                std::memcpy(result + (std::size_t(y) * std::size_t(l_.width) + std::size_t(x)) * 4, from, 8);
            }
        }
    }

private:
    Count* column(int c) { return columns_.data() + std::size_t(c) * kBins; }
    std::uint8_t binAt(int column, int row) const
    {
        return l_.bins[std::size_t(row) * std::size_t(l_.width) + std::size_t(column)];
    }

    void startColumns(int y)
    {
        std::fill(columns_.begin(), columns_.end(), Count(0));
        for (int v = 0; v < l_.side; ++v) {
            const int row = l_.rowAt[std::size_t(y + v)];
            for (int c = 0; c < l_.width; ++c)
                ++column(c)[binAt(c, row)];
        }
    }

    void moveColumnsDown(int y)
    {
        const int leaving = l_.rowAt[std::size_t(y - 1)];
        const int entering = l_.rowAt[std::size_t(y - 1 + l_.side)];
        for (int c = 0; c < l_.width; ++c) {
            --column(c)[binAt(c, leaving)];
            ++column(c)[binAt(c, entering)];
        }
    }

    void addColumn(int c)
    {
        Count* __restrict w = window_.data();
        const Count* __restrict from = column(c);
        for (int b = 0; b < kBins; ++b)
            w[b] = Count(w[b] + from[b]);
    }

    // Moves the square right by a column, the entering column's counts in and the leaving one's out, in
    // one sweep that also finds the largest count. Returns that count.
    Count slide(int entering, int leaving)
    {
        Count* __restrict w = window_.data();
        const Count* in = column(entering);
        const Count* out = column(leaving);
        Count top = 0;
        for (int b = 0; b < kBins; ++b) {
            w[b] = Count(w[b] + in[b] - out[b]);
            top = std::max(top, w[b]);
        }
        return top;
    }

    // The library's choice in the square at column x: of the most frequent bins, the one that reached
    // that count first in reading order. A bin reaches its final count at its last place in reading
    // order, so reading backwards from the square's end, the last top bin met wins, where it is met.
    // `top` is the largest count.
    std::pair<int, int> winner(int x, const int* rows, Count top)
    {
        const Count* w = window_.data();
        // Every bin marked in one sweep the compiler vectorises: a mark costs less than a test.
        int tops = 0;
        for (int b = 0; b < kBins; ++b) {
            const bool isTop = w[b] == top;
            isTop_[std::size_t(b)] = isTop;
            tops += isTop;
        }
        std::pair<int, int> found{0, 0};
        for (int v = l_.side - 1; v >= 0 && tops > 0; --v) {
            const std::uint8_t* row = l_.bins.data() + std::size_t(rows[v]) * std::size_t(l_.width);
            for (int u = l_.side - 1; u >= 0 && tops > 0; --u) {
                const std::uint8_t bin = row[l_.columnAt[std::size_t(x + u)]];
                if (isTop_[bin]) {
                    isTop_[bin] = false;
                    --tops;
                    found = {u, v};
                }
            }
        }
        return found;
    }

    const Layout& l_;
    std::vector<Count> columns_;
    std::vector<Count> window_;
    std::array<bool, kBins> isTop_{};
};

template <typename Count> void paint(const Picture16& p, const Layout& layout, std::uint16_t* result)
{
    parallelRowsWith(p.height, 2 * layout.side, [&] {
        return [&, histograms = std::make_shared<BandHistograms<Count>>(layout)](int first, int last) {
            histograms->paintRows(p, result, first, last);
        };
    });
}

} // namespace

void oilPaint(const Picture16& picture, double radius, int red, int green, int blue)
{
    const Picture16& p = picture;
    if (p.width <= 0 || p.height <= 0)
        return;
    Layout layout{p.width, p.height, gaussianKernelWidth2D(radius, 0.5), {}, {}, {}};
    const int side = layout.side;
    const int half = side / 2;
    const auto w = std::size_t(p.width);

    layout.bins.resize(w * std::size_t(p.height));
    parallelRows(p.height, 16, [&](int first, int last) {
        for (int y = first; y < last; ++y)
            for (int x = 0; x < p.width; ++x)
                layout.bins[std::size_t(y) * w + std::size_t(x)] = binOf(p.at(x, y), red, green, blue);
    });
    layout.columnAt.resize(w + std::size_t(side));
    layout.rowAt.resize(std::size_t(p.height) + std::size_t(side));
    for (std::size_t i = 0; i < layout.columnAt.size(); ++i)
        layout.columnAt[i] = std::clamp(int(i) - half, 0, p.width - 1);
    for (std::size_t i = 0; i < layout.rowAt.size(); ++i)
        layout.rowAt[i] = std::clamp(int(i) - half, 0, p.height - 1);

    // Every value is written by the paint: no need to clear them first.
    const std::size_t count = w * std::size_t(p.height) * 4;
    const auto result = std::make_unique_for_overwrite<std::uint16_t[]>(count);
    if (std::int64_t(side) * side <= std::numeric_limits<std::int16_t>::max())
        paint<std::int16_t>(p, layout, result.get());
    else
        paint<std::int32_t>(p, layout, result.get());
    std::memcpy(p.pixels, result.get(), count * sizeof(std::uint16_t));
}

} // namespace pixels
