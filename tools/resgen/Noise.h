#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

// Deterministic randomness for the resource generator. The raw output of std::mt19937 is the same
// everywhere; the standard distributions are not, so every mapping to numbers is done here.
namespace resgen {

class Rng {
public:
    explicit Rng(std::uint32_t seed) : engine_(seed) {}
    // [0, 1) from the top 24 bits.
    double unit() { return double(engine_() >> 8) / 16777216.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return int(unit() * n); }

private:
    std::mt19937 engine_;
};

inline double smooth(double t)
{
    return t * t * (3 - 2 * t);
}

inline double clamp01(double v)
{
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Value noise on a lattice that wraps around, so a texture made from it tiles seamlessly with the
// period of the whole lattice. Coordinates run over [0, 1) per period; values lie in [-1, 1].
class PeriodicNoise {
public:
    PeriodicNoise(std::uint32_t seed, int cellsX, int cellsY) : cellsX_(cellsX), cellsY_(cellsY)
    {
        Rng rng(seed);
        values_.resize(std::size_t(cellsX) * std::size_t(cellsY));
        for (double& v : values_)
            v = rng.unit() * 2 - 1;
    }

    double at(double u, double v) const
    {
        const double x = u * cellsX_;
        const double y = v * cellsY_;
        const double fx = std::floor(x);
        const double fy = std::floor(y);
        const int x0 = wrap(int(fx), cellsX_);
        const int y0 = wrap(int(fy), cellsY_);
        const int x1 = wrap(x0 + 1, cellsX_);
        const int y1 = wrap(y0 + 1, cellsY_);
        const double tx = smooth(x - fx);
        const double ty = smooth(y - fy);
        const double top = lattice(x0, y0) + (lattice(x1, y0) - lattice(x0, y0)) * tx;
        const double bottom = lattice(x0, y1) + (lattice(x1, y1) - lattice(x0, y1)) * tx;
        return top + (bottom - top) * ty;
    }

private:
    static int wrap(int i, int n) { return ((i % n) + n) % n; }
    double lattice(int x, int y) const { return values_[std::size_t(y) * std::size_t(cellsX_) + std::size_t(x)]; }

    int cellsX_;
    int cellsY_;
    std::vector<double> values_;
};

// Octaves of periodic noise, each twice as fine and half as strong; the sum stays in [-1, 1].
class Fractal {
public:
    Fractal(std::uint32_t seed, int cellsX, int cellsY, int octaves)
    {
        for (int i = 0; i < octaves; ++i) {
            layers_.emplace_back(seed + std::uint32_t(i) * 7919u, cellsX << i, cellsY << i);
            norm_ += 1.0 / double(1 << i);
        }
    }

    double at(double u, double v) const
    {
        double sum = 0;
        for (std::size_t i = 0; i < layers_.size(); ++i)
            sum += layers_[i].at(u, v) / double(1 << i);
        return sum / norm_;
    }

private:
    std::vector<PeriodicNoise> layers_;
    double norm_ = 0;
};

} // namespace resgen
