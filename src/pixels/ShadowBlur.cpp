#include "pixels/ShadowBlur.h"

#include "pixels/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixels {

namespace {

// Below this many pixels a blur pass runs on the calling thread alone.
constexpr std::int64_t kParallelPixels = std::int64_t(1) << 16;
// The narrowest band of columns a pass hands to a thread.
constexpr int kBandColumns = 64;

// sum / window, rounded, by a multiplication: exact to within half a level for windows up to 257,
// and blurs divide four times per pixel and pass.
struct Divider {
    explicit Divider(std::uint32_t window) : inverse(std::uint32_t(std::lround(65536.0 / window))) {}
    std::uint32_t operator()(std::uint32_t sum) const
    {
        return std::min<std::uint32_t>(255, (sum * inverse + 32768) >> 16);
    }
    std::uint32_t inverse;
};

// One byte per pixel: a shadow's coverage. A shadow is one colour throughout, so only its coverage
// needs blurring, a quarter of the work of blurring the coloured pixels.
struct Plane {
    Plane(int w, int h) : width(w), height(h), bytes(std::size_t(w) * std::size_t(h)) {}
    std::uint8_t* row(int y) { return bytes.data() + std::size_t(y) * std::size_t(width); }
    const std::uint8_t* row(int y) const { return bytes.data() + std::size_t(y) * std::size_t(width); }
    int width;
    int height;
    std::vector<std::uint8_t> bytes;
};

// The plane turned about its diagonal, in tiles that stay in the cache.
Plane transposed(const Plane& in)
{
    Plane out(in.height, in.width);
    constexpr int kTile = 64;
    for (int y0 = 0; y0 < in.height; y0 += kTile) {
        for (int x0 = 0; x0 < in.width; x0 += kTile) {
            for (int y = y0; y < std::min(in.height, y0 + kTile); ++y) {
                const std::uint8_t* src = in.row(y);
                for (int x = x0; x < std::min(in.width, x0 + kTile); ++x)
                    out.row(x)[y] = src[x];
            }
        }
    }
    return out;
}

// One box pass of radius r down the columns [x0, x1), reading `src` and writing `dst` row by row, so
// memory is walked in order; each column keeps its own running sum.
void blurColumns(const Plane& src, Plane& dst, int x0, int x1, int r)
{
    const int h = src.height;
    const int n = x1 - x0;
    const Divider divide(2 * r + 1);
    std::vector<std::uint32_t> sums(std::size_t(n), 0);
    // Bytes may alias anything: promise the compiler they do not, so these loops vectorise.
    std::uint32_t* __restrict sum = sums.data();
    auto add = [&](const std::uint8_t* __restrict in) {
        for (int k = 0; k < n; ++k)
            sum[k] += in[k];
    };
    auto subtract = [&](const std::uint8_t* __restrict in) {
        for (int k = 0; k < n; ++k)
            sum[k] -= in[k];
    };
    for (int y = 0; y <= std::min(r, h - 1); ++y)
        add(src.row(y) + x0);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* __restrict out = dst.row(y) + x0;
        for (int k = 0; k < n; ++k)
            out[k] = std::uint8_t(divide(sum[k]));
        if (y - r >= 0)
            subtract(src.row(y - r) + x0);
        if (y + r + 1 < h)
            add(src.row(y + r + 1) + x0);
    }
}

// Three box passes of radius r down every column, column bands in parallel.
void blurAllColumns(Plane& plane, int r)
{
    Plane other(plane.width, plane.height);
    // A small plane is not worth sharing out; bands narrower than a few cache lines would walk memory
    // in short runs.
    const bool small = std::int64_t(plane.width) * plane.height < kParallelPixels;
    for (int pass = 0; pass < 3; ++pass) {
        parallelRows(plane.width, small ? plane.width : kBandColumns,
                     [&](int x0, int x1) { blurColumns(plane, other, x0, x1, r); });
        std::swap(plane, other);
    }
}

// Three box passes of radius r each way approximate a Gaussian. Rows are blurred as the columns of the
// turned plane, so every pass walks memory in order.
void boxBlur(Plane& plane, int r)
{
    Plane turned = transposed(plane);
    blurAllColumns(turned, r);
    plane = transposed(turned);
    blurAllColumns(plane, r);
}

// The plane reduced by `factor` each way, each pixel the mean of the block it stands for.
Plane reduced(const Plane& in, int factor)
{
    Plane out((in.width + factor - 1) / factor, (in.height + factor - 1) / factor);
    std::vector<std::uint32_t> sums(std::size_t(out.width));
    for (int oy = 0; oy < out.height; ++oy) {
        std::fill(sums.begin(), sums.end(), 0);
        const int y0 = oy * factor;
        const int y1 = std::min(in.height, y0 + factor);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* row = in.row(y);
            for (int ox = 0; ox < out.width; ++ox) {
                std::uint32_t sum = 0;
                for (int x = ox * factor; x < std::min(in.width, (ox + 1) * factor); ++x)
                    sum += row[x];
                sums[std::size_t(ox)] += sum;
            }
        }
        std::uint8_t* out_row = out.row(oy);
        for (int ox = 0; ox < out.width; ++ox) {
            const int count = (std::min(in.width, (ox + 1) * factor) - ox * factor) * (y1 - y0);
            out_row[ox] = std::uint8_t((sums[std::size_t(ox)] + std::uint32_t(count) / 2) / std::uint32_t(count));
        }
    }
    return out;
}

// The reduced plane enlarged back to width x height, by linear interpolation between pixel centres.
Plane enlarged(const Plane& small, int width, int height, int factor)
{
    Plane out(width, height);
    // Where each output column falls between two reduced columns, in 1/256ths.
    std::vector<int> left(static_cast<std::size_t>(width));
    std::vector<int> weight(static_cast<std::size_t>(width));
    const auto place = [factor](int i, int last, int& lo, int& w) {
        const double at = std::clamp((i + 0.5) / factor - 0.5, 0.0, double(last));
        lo = std::min(int(at), std::max(0, last - 1));
        w = int(std::lround((at - lo) * 256));
    };
    for (int x = 0; x < width; ++x)
        place(x, small.width - 1, left[std::size_t(x)], weight[std::size_t(x)]);
    std::vector<int> row(static_cast<std::size_t>(small.width));
    for (int y = 0; y < height; ++y) {
        int top = 0;
        int wy = 0;
        place(y, small.height - 1, top, wy);
        const std::uint8_t* a = small.row(top);
        const std::uint8_t* b = small.row(std::min(top + 1, small.height - 1));
        for (int x = 0; x < small.width; ++x)
            row[std::size_t(x)] = a[x] * (256 - wy) + b[x] * wy;
        std::uint8_t* out_row = out.row(y);
        const int last = small.width - 1;
        for (int x = 0; x < width; ++x) {
            const int l = left[std::size_t(x)];
            const int w = weight[std::size_t(x)];
            const int v = row[std::size_t(l)] * (256 - w) + row[std::size_t(std::min(l + 1, last))] * w;
            out_row[x] = std::uint8_t((v + (1 << 15)) >> 16);
        }
    }
    return out;
}

} // namespace

void paintShadow(const Picture32& picture, double sigma, std::uint32_t colour)
{
    const int w = picture.width;
    const int h = picture.height;
    Plane coverage(w, h);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* __restrict in = picture.row(y);
        std::uint8_t* __restrict out = coverage.row(y);
        for (int x = 0; x < w; ++x)
            out[x] = std::uint8_t(in[x] >> 24);
    }
    const auto radiusFor = [](double s) {
        const double width = std::sqrt(4.0 * s * s + 1.0);
        return std::max(1, static_cast<int>(std::lround((width - 1.0) / 2.0)));
    };
    int factor = 1;
    while (factor < 8 && sigma / (factor * 2) >= 3.0)
        factor *= 2;
    if (factor > 1) {
        Plane small = reduced(coverage, factor);
        boxBlur(small, radiusFor(sigma / factor));
        coverage = enlarged(small, coverage.width, coverage.height, factor);
    } else if (sigma > 0.25) {
        boxBlur(coverage, radiusFor(sigma));
    }
    // The premultiplied colour scaled by each coverage, two channels per multiplication.
    const std::uint32_t rb = colour & 0x00ff00ffu;
    const std::uint32_t ag = (colour >> 8) & 0x00ff00ffu;
    const auto scale = [](std::uint32_t pair, std::uint32_t a) {
        std::uint32_t t = pair * a + 0x00800080u;
        return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    };
    for (int y = 0; y < h; ++y) {
        std::uint32_t* __restrict out = picture.row(y);
        const std::uint8_t* __restrict a = coverage.row(y);
        for (int x = 0; x < w; ++x)
            out[x] = scale(rb, a[x]) | (scale(ag, a[x]) << 8);
    }
}

} // namespace pixels
