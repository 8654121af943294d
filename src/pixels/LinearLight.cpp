/*
 * Builds each lookup table once, on its first call, from the sRGB transfer function and its
 * inverse. The header's inline per-pixel helpers index these tables instead of calling pow.
 */
#include "pixels/LinearLight.h"

#include <cmath>

namespace pixels::linearlight {

namespace {

double encodeComponent(double linear)
{
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

} // namespace

double decode(double component)
{
    return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

const std::array<float, 256>& decodeTable()
{
    static const std::array<float, 256> table = [] {
        std::array<float, 256> values{};
        for (int i = 0; i < 256; ++i)
            values[std::size_t(i)] = float(decode(i / 255.0));
        return values;
    }();
    return table;
}

const std::array<std::uint8_t, kEncodeSteps>& encodeTable()
{
    static const std::array<std::uint8_t, kEncodeSteps> table = [] {
        std::array<std::uint8_t, kEncodeSteps> values{};
        // Entry i holds the byte for linear i / 4095. For example, i = 4095 gives
        // encodeComponent(1) = 1.055 − 0.055 = 1, so 255.
        for (int i = 0; i < kEncodeSteps; ++i)
            values[std::size_t(i)] = std::uint8_t(std::lround(255.0 * encodeComponent(i / double(kEncodeSteps - 1))));
        return values;
    }();
    return table;
}

} // namespace pixels::linearlight
