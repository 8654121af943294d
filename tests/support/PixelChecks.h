#pragma once

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// Reference pixel maths and checks for the colour filters' tests, independent of the code under test.
namespace testsupport {

// The sRGB curve in double precision: a byte to linear light, and linear light (clamped) to the
// nearest byte.
inline double toLinear(int byte)
{
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline int toByte(double linear)
{
    const double l = std::clamp(linear, 0.0, 1.0);
    return int(std::lround(255.0 * (l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055)));
}

// A w x h picture of straight colours under alphas from 0 to 255, premultiplied.
inline QImage semiTransparentImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           qPremultiply(qRgba(250 - 30 * x % 250, 20 + 30 * y % 230, 99, (x * 41 + y * 67) % 256)));
    return image;
}

// Every pixel of `result` has the alpha of the same pixel of `source` and is valid premultiplied
// colour (no channel above its alpha).
inline ::testing::AssertionResult keepsAlpha(const QImage& result, const QImage& source)
{
    if (result.size() != source.size())
        return ::testing::AssertionFailure() << "size changed";
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const QRgb p = result.pixel(x, y);
            if (qAlpha(p) != qAlpha(source.pixel(x, y)) || std::max({qRed(p), qGreen(p), qBlue(p)}) > qAlpha(p))
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is " << std::hex << p << " from " << source.pixel(x, y);
        }
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
