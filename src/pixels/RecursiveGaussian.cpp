#include "pixels/RecursiveGaussian.h"

#include <cmath>

namespace pixels {

namespace {

// Deriche's four-term fit of the Gaussian, for a unit σ.
constexpr double a0 = 1.680, a1 = 3.735, b0 = 1.783, b1 = 1.723;
constexpr double w0 = 0.6318, w1 = 1.997, c0 = -0.6803, c1 = -0.2598;

} // namespace

RecursiveGaussian::RecursiveGaussian(double sigma)
{
    const double s = std::fabs(sigma);
    pole_[0] = std::exp(std::complex<double>(-b0, w0) / s);
    pole_[1] = std::exp(std::complex<double>(-b1, w1) / s);
    gain_[0] = {a0, -a1};
    gain_[1] = {c0, -c1};
}

double RecursiveGaussian::weight(int n) const
{
    return (gain_[0] * std::pow(pole_[0], n) + gain_[1] * std::pow(pole_[1], n)).real();
}

double RecursiveGaussian::sum(int length) const
{
    double total = 0;
    for (int k = 0; k < 2; ++k)
        total += (gain_[k] * (1.0 - std::pow(pole_[k], length)) / (1.0 - pole_[k])).real();
    return total;
}

void RecursiveGaussian::forwardSums(const double* x, int count, int length, double* out,
                                    std::vector<std::complex<double>>& scratch) const
{
    if (count <= 0)
        return;
    // y_k[n] = x[n] + p_k y_k[n + 1], run from the end; the constant beyond the end is in its steady state.
    // A sum of `length` weights is the whole sum less the part from n + length on, which is p_k^length
    // times the recursion there.
    scratch.resize(std::size_t(count) * 2);
    const std::complex<double> p0 = pole_[0], p1 = pole_[1];
    const std::complex<double> rest0 = x[count - 1] / (1.0 - p0), rest1 = x[count - 1] / (1.0 - p1);
    std::complex<double> y0 = rest0, y1 = rest1;
    for (int n = count - 1; n >= 0; --n) {
        y0 = x[n] + p0 * y0;
        y1 = x[n] + p1 * y1;
        scratch[std::size_t(n) * 2] = y0;
        scratch[std::size_t(n) * 2 + 1] = y1;
    }
    const std::complex<double> g0 = gain_[0], g1 = gain_[1];
    const std::complex<double> cut0 = g0 * std::pow(p0, length), cut1 = g1 * std::pow(p1, length);
    for (int n = 0; n < count; ++n) {
        const std::size_t i = std::size_t(n) * 2;
        const bool inside = n + length < count;
        const std::size_t t = std::size_t(n + length) * 2;
        const std::complex<double> far0 = inside ? scratch[t] : rest0;
        const std::complex<double> far1 = inside ? scratch[t + 1] : rest1;
        out[n] = (g0 * scratch[i] - cut0 * far0 + g1 * scratch[i + 1] - cut1 * far1).real();
    }
}

} // namespace pixels
