#pragma once

#include <complex>
#include <vector>

namespace pixels {

// exp(-n² / 2σ²) for n ≥ 0 as the real part of two damped complex exponentials (Deriche's fit; it
// differs from the Gaussian by less than 6e-4 of its peak at any σ), so that a weighted sum of any length
// along a line costs two first-order recursions per sample, whatever σ and the length.
class RecursiveGaussian {
public:
    explicit RecursiveGaussian(double sigma);

    // The fitted weight at n ≥ 0.
    double weight(int n) const;
    // The sum of the fitted weights 0 to length - 1.
    double sum(int length) const;

    // out[n] = Σ weight(i) x[n + i] for i from 0 to length - 1, for every n of the line; beyond its end
    // the line continues with its last value. `scratch` is the caller's, reused between lines.
    void forwardSums(const double* x, int count, int length, double* out,
                     std::vector<std::complex<double>>& scratch) const;

private:
    std::complex<double> pole_[2];
    std::complex<double> gain_[2];
};

} // namespace pixels
