/*
 * Renders the vignette in two stages. It first works out, for every picture row, which columns end
 * up pure white, which keep the source pixel and which need the blurred mask, from the oval's
 * per-row runs and the kernel's reach. Rendering then goes strip by strip in parallel. Each strip
 * blurs the oval along the rows it needs, over only the columns its blend bands cover, then blurs
 * those down the columns and blends each band pixel towards white. The plans are built once in the
 * constructor and only read afterwards, and each strip writes only its own rows.
 */
#include "PixelVignette.h"

#include "BlurKernel.h"
#include "VignetteOval.h"
#include "platform/MemorySettings.h"
#include "platform/ParallelRows.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Stands for a column endlessly far off, where a run goes on through the repeated virtual pixels;
// a quarter of INT_MAX leaves room to add or subtract a kernel reach without overflow.
constexpr int kFar = INT_MAX / 4;
// A sigma past this blurs the oval into the whole picture; the library is left to do that.
constexpr double kWidestSigma = 2000;
// Below this the drawn outline's antialiasing shows through, and there the library's many-sided polygon
// and the exact ellipse differ by a few levels on single pixels; the library draws those.
constexpr double kNarrowestSigma = 0.5;

// Where one row of the oval, blurred along the row, is exactly 1 and where it can be above 0 (as
// closed column ranges; lo > hi when empty). Virtual pixels repeat the border pixel.
struct RowReach {
    int oneLo = kFar, oneHi = -kFar;
    int nzLo = kFar, nzHi = -kFar;
};

// Shrinks the fully covered run by the reach on both sides and widens the covered run by it.
// Example: width 100, full run 20 to 79, covered run 15 to 84, reach 5: exactly 1 on 25 to 74,
// above 0 on 10 to 89.
RowReach rowReach(const VignetteOval::Row& row, int width, int reach)
{
    RowReach r;
    if (row.fullBegin < row.fullEnd) {
        // A full run touching the border, where the value beyond the border is at least 1, goes on
        // through the virtual pixels and has no end on that side.
        const int lo = row.fullBegin == 0 && row.first >= 1 ? -kFar : row.fullBegin;
        const int hi = row.fullEnd == width && row.last >= 1 ? kFar : row.fullEnd - 1;
        r.oneLo = lo + reach;
        r.oneHi = hi - reach;
    }
    if (row.anyBegin < row.anyEnd) {
        // Any value beyond the border reaches into the picture from that side through the blur.
        r.nzLo = (row.first > 0 ? -kFar : row.anyBegin) - reach;
        r.nzHi = (row.last > 0 ? kFar : row.anyEnd - 1) + reach;
    }
    return r;
}

struct Span {
    int lo, hi; // closed; empty when lo > hi
    bool empty() const { return lo > hi; }
};

// Per output row: the columns left white (outside nz), kept (inside one) and blended (the rest).
struct RowPlan {
    Span nz{0, -1};
    Span one{0, -1};
    Span bands[2] = {{0, -1}, {0, -1}};
};

// Lays the pixel over white with mask as its alpha. Example: channel 100 at mask 0.5 becomes 255 -
// 155 × 0.5 = 177.5, rounded to 178; mask 1 keeps the channel and mask 0 gives 255.
std::uint32_t blend(std::uint32_t pixel, float mask)
{
    const auto channel = [mask](std::uint32_t c) {
        const float v = 255.0f - (255.0f - float(c)) * mask;
        return std::uint32_t(v + 0.5f);
    };
    return 0xff000000u | (channel((pixel >> 16) & 0xffu) << 16) | (channel((pixel >> 8) & 0xffu) << 8) |
           channel(pixel & 0xffu);
}

class Vignette {
public:
    Vignette(const QImage& source, QImage& result, const VignetteOval& oval, const BlurKernel& kernel)
        : source_(source), pixels_(result.bits()), bytesPerLine_(result.bytesPerLine()), oval_(oval), kernel_(kernel),
          width_(source.width()), height_(source.height()), reach_(kernel.reach())
    {
        // Each output row's plan combines the reaches of the 2·reach + 1 oval rows its vertical
        // blur covers, so every oval row is worked out once first.
        std::vector<RowReach> reaches(static_cast<std::size_t>(height_));
        for (int v = 0; v < height_; ++v)
            reaches[std::size_t(v)] = rowReach(oval.row(v), width_, reach_);
        plans_.resize(std::size_t(height_));
        for (int y = 0; y < height_; ++y)
            plans_[std::size_t(y)] = plan(reaches, y);
    }

    void render(int y0, int y1)
    {
        // The union of each band's columns over the strip's rows; only these columns are blurred
        // along the row.
        Span hull[2] = {{kFar, -kFar}, {kFar, -kFar}};
        for (int y = y0; y < y1; ++y)
            for (int i = 0; i < 2; ++i) {
                const Span& b = plans_[std::size_t(y)].bands[i];
                if (!b.empty())
                    hull[i] = {std::min(hull[i].lo, b.lo), std::max(hull[i].hi, b.hi)};
            }
        // When the left and right hulls touch or overlap they are packed as one, so no column is
        // stored twice.
        if (!hull[0].empty() && !hull[1].empty() && hull[0].hi + 1 >= hull[1].lo) {
            hull[0] = {std::min(hull[0].lo, hull[1].lo), std::max(hull[0].hi, hull[1].hi)};
            hull[1] = {0, -1};
        }
        const int spanWidth = std::max(0, hull[0].hi - hull[0].lo + 1) + std::max(0, hull[1].hi - hull[1].lo + 1);
        // The strip's rows plus reach rows above and below; rows outside the picture are clamped
        // to its first or last row, as the edge rule repeats them. A strip with no band needs
        // none.
        const int bufferRows = spanWidth > 0 ? (y1 - y0) + 2 * reach_ : 0;
        std::vector<float> blurredRows(std::size_t(bufferRows) * std::size_t(spanWidth));
        for (int i = 0; i < bufferRows; ++i)
            blurAlongRow(std::clamp(y0 - reach_ + i, 0, height_ - 1), hull, &blurredRows[std::size_t(i) * spanWidth]);

        std::vector<float> mask(std::size_t(std::max(spanWidth, 1)));
        for (int y = y0; y < y1; ++y) {
            const RowPlan& p = plans_[std::size_t(y)];
            const auto* in = reinterpret_cast<const std::uint32_t*>(source_.constScanLine(y));
            auto* out = reinterpret_cast<std::uint32_t*>(pixels_ + y * bytesPerLine_);
            // Outside the covered range the oval's blurred value is 0, which gives white.
            std::fill(out, out + width_, 0xffffffffu);
            for (int x = std::max(p.one.lo, 0); x <= std::min(p.one.hi, width_ - 1); ++x)
                out[x] = in[x] | 0xff000000u;
            for (const Span& band : p.bands) {
                if (band.empty())
                    continue;
                const int offset = columnOffset(hull, band.lo);
                const int n = band.hi - band.lo + 1;
                std::fill(mask.begin(), mask.begin() + n, 0.0f);
                // The vertical pass weights buffer row y - j by tap j. The index y - j - (y0 -
                // reach) runs from y - y0 to y - y0 + 2·reach, inside the buffer.
                for (int j = -reach_; j <= reach_; ++j) {
                    const float k = float(kernel_.tap(j));
                    const float* h = &blurredRows[std::size_t(y - j - (y0 - reach_)) * spanWidth + offset];
                    for (int x = 0; x < n; ++x)
                        mask[std::size_t(x)] += k * h[x];
                }
                for (int x = 0; x < n; ++x)
                    out[band.lo + x] = blend(in[band.lo + x], std::clamp(mask[std::size_t(x)], 0.0f, 1.0f));
            }
        }
    }

private:
    // Over the vertical window a column is exactly 1 only where every row is 1, so the kept run is
    // the intersection of the rows' runs. It is above 0 where any row is, so nz is their union.
    // Rows beyond the picture repeat its first or last row, which the clipped window already
    // contains.
    RowPlan plan(const std::vector<RowReach>& reaches, int y) const
    {
        // Each field starts at its identity: the widest kept run and an empty nz.
        RowReach w{-kFar, kFar, kFar, -kFar};
        for (int v = std::max(0, y - reach_); v <= std::min(height_ - 1, y + reach_); ++v) {
            const RowReach& r = reaches[std::size_t(v)];
            w.oneLo = std::max(w.oneLo, r.oneLo);
            w.oneHi = std::min(w.oneHi, r.oneHi);
            w.nzLo = std::min(w.nzLo, r.nzLo);
            w.nzHi = std::max(w.nzHi, r.nzHi);
        }
        RowPlan p;
        p.nz = {std::max(w.nzLo, 0), std::min(w.nzHi, width_ - 1)};
        // A row with nothing covered stays all white: no kept run and no bands.
        if (p.nz.empty())
            return p;
        p.one = {std::max(w.oneLo, p.nz.lo), std::min(w.oneHi, p.nz.hi)};
        // With no kept run the whole covered range is one band; otherwise the bands are the
        // covered columns left and right of the kept run, either of which may be empty.
        if (p.one.empty()) {
            p.bands[0] = p.nz;
        } else {
            p.bands[0] = {p.nz.lo, p.one.lo - 1};
            p.bands[1] = {p.one.hi + 1, p.nz.hi};
        }
        return p;
    }

    // Position of column x in a packed buffer row, with the first hull's columns first and the
    // second's after them. Example: hulls 10 to 19 and 50 to 59, x = 52 gives 10 + 2 = 12.
    static int columnOffset(const Span* hull, int x)
    {
        if (x >= hull[0].lo && x <= hull[0].hi)
            return x - hull[0].lo;
        return (hull[0].hi - hull[0].lo + 1) + (x - hull[1].lo);
    }

    // Row v of the oval blurred along the row, over the hull's columns: the full run and the virtual
    // pixels through the kernel's running sum, the partly covered pixels tap by tap.
    void blurAlongRow(int v, const Span* hull, float* out) const
    {
        const VignetteOval::Row& row = oval_.row(v);
        for (int i = 0; i < 2; ++i) {
            const Span& span = hull[i];
            if (span.empty())
                continue;
            float* h = out + columnOffset(hull, span.lo);
            for (int x = span.lo; x <= span.hi; ++x) {
                double value = 0;
                // Each run adds its value times the kernel's weight over its columns, taken as a
                // difference of the running sum, so a long run costs no more than a short one.
                if (row.fullBegin < row.fullEnd)
                    value += kernel_.cumulative(x - row.fullBegin) - kernel_.cumulative(x - row.fullEnd);
                // Virtual pixels left of column 0 carry row.first, and those from column width on
                // carry row.last.
                if (row.first > 0)
                    value += row.first * (1.0 - kernel_.cumulative(x));
                if (row.last > 0)
                    value += row.last * kernel_.cumulative(x - width_);
                h[x - span.lo] = float(value);
            }
            // Each partly covered pixel adds its coverage, spread by the kernel, only within reach
            // of itself.
            for (const VignetteOval::Partial& part : row.partials) {
                const int lo = std::max(span.lo, part.x - reach_);
                const int hi = std::min(span.hi, part.x + reach_);
                for (int x = lo; x <= hi; ++x)
                    h[x - span.lo] += part.coverage * float(kernel_.tap(x - part.x));
            }
        }
    }

    const QImage& source_;
    // Taken once: scanLine() on the result would touch its sharing state from every thread.
    uchar* pixels_;
    qsizetype bytesPerLine_;
    const VignetteOval& oval_;
    const BlurKernel& kernel_;
    int width_, height_, reach_;
    std::vector<RowPlan> plans_;
};

} // namespace

QImage vignettePixels(const QImage& source, double blackPoint, double whitePoint, long insetX, long insetY)
{
    // Example: a 200 × 100 picture with insets 20 and 10 gives radii 80 and 40.
    const double radiusX = source.width() / 2.0 - double(insetX);
    const double radiusY = source.height() / 2.0 - double(insetY);
    // Written as !(… <= …) so that a NaN point is refused as well.
    if (source.isNull() || radiusX < 0.5 || radiusY < 0.5 || !(std::fabs(whitePoint) <= kWidestSigma) ||
        std::fabs(whitePoint) < kNarrowestSigma || !(blackPoint <= kWidestSigma))
        return QImage();
    QImage result = platform::newPixelImage(source.width(), source.height());
    if (result.isNull())
        return QImage();
    const VignetteOval oval(source.width(), source.height(), radiusX, radiusY);
    const BlurKernel kernel(blackPoint, whitePoint);
    Vignette vignette(source, result, oval, kernel);
    // Each render call blurs 2·reach rows beyond its own strip, so the strip grows with the kernel
    // and is never below 32 rows.
    const int strip = std::max(32, kernel.reach());
    platform::parallelRanges(source.height(), strip, [&](int begin, int end) { vignette.render(begin, end); });
    return result;
}
