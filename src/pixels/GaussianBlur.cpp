#include "pixels/GaussianBlur.h"

#include "pixels/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <complex>
#include <memory>
#include <vector>

namespace pixels {

namespace {

constexpr int kOrder = 4;
// Columns blurred together by one worker in the vertical pass: each row of the band is a few cache lines.
constexpr int kBandColumns = 16;
constexpr int kRowsPerTask = 16;

// Deriche's fit of the Gaussian's right half: (a0 cos(w0 t) + a1 sin(w0 t)) e^(-b0 t) + (c0 cos(w1 t) +
// c1 sin(w1 t)) e^(-b1 t), t = x / sigma. Its step response stays within a tenth of a level of the
// Gaussian's at every sigma.
constexpr double a0 = 1.68, a1 = 3.735, b0 = 1.783, w0 = 0.6318;
constexpr double c0 = -0.6803, c1 = -0.2598, b1 = 1.723, w1 = 1.997;

// The blur as the sum of a causal part (n[0] x[i] + ... + n[3] x[i-3] - d[1] y[i-1] - ... - d[4] y[i-4]) and
// an anticausal one (m[1] x[i+1] + ... + m[4] x[i+4] - d[1] y[i+1] - ...), normalised so a flat line stays
// flat. For a line that continues with its end value forever each part settles at its gain times that
// value, which starts both recursions exactly where the border repeats.
struct Recursion {
    double n[kOrder] = {};
    double m[kOrder + 1] = {};
    double d[kOrder + 1] = {};
    double causalGain = 0;
    double anticausalGain = 0;

    explicit Recursion(double sigma)
    {
        using C = std::complex<long double>;
        const long double s = sigma;
        const C poles[kOrder] = {std::exp(C(-b0, w0) / s), std::exp(C(-b0, -w0) / s), std::exp(C(-b1, w1) / s),
                                 std::exp(C(-b1, -w1) / s)};
        const C residues[kOrder] = {C(a0, -a1) / 2.0L, C(a0, a1) / 2.0L, C(c0, -c1) / 2.0L, C(c0, c1) / 2.0L};
        // Polynomials in z^-1: the denominator is the product of (1 - p z^-1), the numerator the sum of each
        // residue over the other poles' factors.
        C den[kOrder + 1] = {1};
        for (const C& p : poles)
            for (int i = kOrder; i >= 1; --i)
                den[i] -= p * den[i - 1];
        C num[kOrder] = {};
        for (int k = 0; k < kOrder; ++k) {
            C part[kOrder] = {residues[k]};
            for (int j = 0; j < kOrder; ++j) {
                if (j == k)
                    continue;
                for (int i = kOrder - 1; i >= 1; --i)
                    part[i] -= poles[j] * part[i - 1];
            }
            for (int i = 0; i < kOrder; ++i)
                num[i] += part[i];
        }
        for (int i = 0; i <= kOrder; ++i)
            d[i] = double(den[i].real());
        for (int i = 0; i < kOrder; ++i)
            n[i] = double(num[i].real());
        // The anticausal part is the causal one mirrored without its centre tap.
        for (int i = 1; i <= kOrder; ++i)
            m[i] = (i < kOrder ? n[i] : 0.0) - n[0] * d[i];
        // Gains from the rounded coefficients the recursions run with, so a flat line comes out flat.
        long double sumD = 0, sumN = 0, sumM = 0;
        for (int i = 0; i <= kOrder; ++i)
            sumD += d[i];
        for (int i = 0; i < kOrder; ++i)
            sumN += n[i];
        for (int i = 1; i <= kOrder; ++i)
            sumM += m[i];
        const long double total = (sumN + sumM) / sumD;
        for (double& v : n)
            v = double(v / total);
        for (double& v : m)
            v = double(v / total);
        sumN /= total;
        sumM /= total;
        causalGain = double(sumN / sumD);
        anticausalGain = double(sumM / sumD);
    }
};

// One line of `length` samples of `lanes` values each, blurred from `in` to `out` (both length x lanes).
// `forward` and `backward` are scratch of (length + 4) x lanes.
class LineFilter {
public:
    LineFilter(const Recursion& r, int lanes) : r_(r), lanes_(lanes) {}

    void run(const double* in, double* out, double* forward, double* backward, int length) const
    {
        const int L = lanes_;
        const auto x = [&](int i) { return in + std::clamp(i, 0, length - 1) * L; };
        // forward[i + 4] holds the causal output at i; the four before the line are settled values.
        for (int i = 0; i < kOrder; ++i)
            for (int l = 0; l < L; ++l)
                forward[i * L + l] = r_.causalGain * in[l];
        for (int i = 0; i < length; ++i) {
            const double* x0 = x(i);
            const double* x1 = x(i - 1);
            const double* x2 = x(i - 2);
            const double* x3 = x(i - 3);
            double* y = forward + (i + kOrder) * L;
            for (int l = 0; l < L; ++l)
                y[l] = r_.n[0] * x0[l] + r_.n[1] * x1[l] + r_.n[2] * x2[l] + r_.n[3] * x3[l] - r_.d[1] * y[l - L] -
                       r_.d[2] * y[l - 2 * L] - r_.d[3] * y[l - 3 * L] - r_.d[4] * y[l - 4 * L];
        }
        // backward[i] holds the anticausal output at i; the four after the line are settled values.
        const double* last = x(length - 1);
        for (int i = length; i < length + kOrder; ++i)
            for (int l = 0; l < L; ++l)
                backward[i * L + l] = r_.anticausalGain * last[l];
        for (int i = length - 1; i >= 0; --i) {
            const double* x1 = x(i + 1);
            const double* x2 = x(i + 2);
            const double* x3 = x(i + 3);
            const double* x4 = x(i + 4);
            double* y = backward + i * L;
            const double* f = forward + (i + kOrder) * L;
            double* o = out + i * L;
            for (int l = 0; l < L; ++l) {
                y[l] = r_.m[1] * x1[l] + r_.m[2] * x2[l] + r_.m[3] * x3[l] + r_.m[4] * x4[l] - r_.d[1] * y[l + L] -
                       r_.d[2] * y[l + 2 * L] - r_.d[3] * y[l + 3 * L] - r_.d[4] * y[l + 4 * L];
                o[l] = f[l] + y[l];
            }
        }
    }

private:
    const Recursion& r_;
    int lanes_;
};

// Scratch for one worker: the line in, the line out and the two recursions.
struct Scratch {
    Scratch(int length, int lanes)
        : in(std::size_t(length) * lanes), out(in.size()), forward(std::size_t(length + kOrder) * lanes),
          backward(forward.size())
    {}
    std::vector<double> in, out, forward, backward;
};

// The values the passes filter, one lane each. Masked values that are equal in every pixel (the three
// colours of a grey picture) share a lane: one line through one filter gives them the same blur it would
// give each of them, for a third of the work.
struct Lanes {
    std::array<int, 4> value{}; // the value each lane reads
    int count = 0;
    std::array<int, 4> lane{-1, -1, -1, -1}; // the lane each value is written from; -1 leaves it

    // Rows filtered side by side in the horizontal pass, so that a line has at least four lanes to keep
    // the arithmetic busy while each sample waits for the ones before it.
    int rowsTogether() const { return count == 3 ? 2 : 4 / count; }
};

Lanes lanesOf(const Image16& image, const ValueMask& values)
{
    // Bit (4a + b) set: values a and b differ somewhere.
    std::atomic<unsigned> differ{0};
    unsigned pairs = 0;
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            if (values[std::size_t(a)] && values[std::size_t(b)])
                pairs |= 1u << (4 * a + b);
    if (pairs != 0)
        parallelRows(image.height, kRowsPerTask, [&](int first, int last) {
            unsigned found = differ.load(std::memory_order_relaxed);
            for (int y = first; y < last && found != pairs; ++y) {
                const std::uint16_t* p = image.values + std::ptrdiff_t(y) * image.stride * 4;
                for (int x = 0; x < image.width; ++x, p += 4)
                    for (int a = 0; a < 4; ++a)
                        for (int b = a + 1; b < 4; ++b)
                            if ((pairs & (1u << (4 * a + b))) != 0 && p[a] != p[b])
                                found |= 1u << (4 * a + b);
            }
            differ.fetch_or(found, std::memory_order_relaxed);
        });
    const unsigned different = differ.load();
    Lanes lanes;
    for (int v = 0; v < 4; ++v) {
        if (!values[std::size_t(v)])
            continue;
        for (int l = 0; l < lanes.count && lanes.lane[std::size_t(v)] < 0; ++l)
            if ((different & (1u << (4 * lanes.value[std::size_t(l)] + v))) == 0)
                lanes.lane[std::size_t(v)] = l;
        if (lanes.lane[std::size_t(v)] < 0) {
            lanes.value[std::size_t(lanes.count)] = v;
            lanes.lane[std::size_t(v)] = lanes.count++;
        }
    }
    return lanes;
}

// Pixel x of a row into its lanes of a line, and back.
void gather(const std::uint16_t* row, int x, double* line, const Lanes& lanes)
{
    for (int l = 0; l < lanes.count; ++l)
        line[l] = row[x * 4 + lanes.value[std::size_t(l)]];
}

void scatter(const double* line, std::uint16_t* row, int x, const Lanes& lanes)
{
    // Each lane rounded once, however many values it goes to.
    std::uint16_t rounded[4];
    for (int l = 0; l < lanes.count; ++l)
        rounded[l] = toValue16(line[l]);
    for (int v = 0; v < 4; ++v)
        if (lanes.lane[std::size_t(v)] >= 0)
            row[x * 4 + v] = rounded[lanes.lane[std::size_t(v)]];
}

void blurRows(Image16 image, const Recursion& r, const Lanes& lanes)
{
    const int together = lanes.rowsTogether();
    parallelRowsWith(image.height, kRowsPerTask, [&]() -> RowBand {
        auto scratch = std::make_shared<Scratch>(image.width, together * lanes.count);
        return [&, scratch](int first, int last) {
            for (int y0 = first; y0 < last; y0 += together) {
                const int rows = std::min(together, last - y0);
                const int width = rows * lanes.count;
                const auto row = [&](int g) { return image.values + std::ptrdiff_t(y0 + g) * image.stride * 4; };
                for (int x = 0; x < image.width; ++x)
                    for (int g = 0; g < rows; ++g)
                        gather(row(g), x, scratch->in.data() + std::size_t(x * width + g * lanes.count), lanes);
                LineFilter(r, width).run(scratch->in.data(), scratch->out.data(), scratch->forward.data(),
                                         scratch->backward.data(), image.width);
                for (int x = 0; x < image.width; ++x)
                    for (int g = 0; g < rows; ++g)
                        scatter(scratch->out.data() + std::size_t(x * width + g * lanes.count), row(g), x, lanes);
            }
        };
    });
}

void blurColumns(Image16 image, const Recursion& r, const Lanes& lanes)
{
    const int bands = (image.width + kBandColumns - 1) / kBandColumns;
    parallelRowsWith(bands, 1, [&]() -> RowBand {
        auto scratch = std::make_shared<Scratch>(image.height, kBandColumns * lanes.count);
        return [&, scratch](int first, int last) {
            for (int band = first; band < last; ++band) {
                const int x0 = band * kBandColumns;
                const int columns = std::min(kBandColumns, image.width - x0);
                const int width = columns * lanes.count;
                for (int y = 0; y < image.height; ++y) {
                    const std::uint16_t* row = image.values + std::ptrdiff_t(y) * image.stride * 4;
                    double* in = scratch->in.data() + std::size_t(y) * width;
                    for (int c = 0; c < columns; ++c)
                        gather(row, x0 + c, in + c * lanes.count, lanes);
                }
                LineFilter(r, width).run(scratch->in.data(), scratch->out.data(), scratch->forward.data(),
                                         scratch->backward.data(), image.height);
                for (int y = 0; y < image.height; ++y) {
                    std::uint16_t* row = image.values + std::ptrdiff_t(y) * image.stride * 4;
                    const double* out = scratch->out.data() + std::size_t(y) * width;
                    for (int c = 0; c < columns; ++c)
                        scatter(out + c * lanes.count, row, x0 + c, lanes);
                }
            }
        };
    });
}

} // namespace

void gaussianBlur(Image16 image, double sigma, ValueMask values)
{
    if (!image.values || image.width < 1 || image.height < 1 || !(sigma > 0))
        return;
    const Lanes lanes = lanesOf(image, values);
    if (lanes.count == 0)
        return;
    const Recursion r(sigma);
    blurRows(image, r, lanes);
    blurColumns(image, r, lanes);
}

} // namespace pixels
