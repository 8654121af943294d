#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

// How far two pictures of one size are apart, per byte of a pixel (blue, green, red, alpha): the mean
// and the largest difference, in 8-bit levels; for holding our own pixel code to the library's.
struct Difference {
    double mean[4] = {};
    int max[4] = {};
};

inline Difference difference(const QImage& a, const QImage& b)
{
    Difference d;
    const double count = double(a.width()) * a.height();
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            for (int c = 0; c < 4; ++c) {
                const int va = int((pa[x] >> (8 * c)) & 0xffu);
                const int vb = int((pb[x] >> (8 * c)) & 0xffu);
                d.mean[c] += std::abs(va - vb) / count;
                d.max[c] = std::max(d.max[c], std::abs(va - vb));
            }
    }
    return d;
}
