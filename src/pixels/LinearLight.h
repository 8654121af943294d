#pragma once

#include <array>
#include <cstdint>

// sRGB bytes to linear light and back, the colour space our Core Image stand-ins work in. Decoding a
// byte is a table of 256 floats; encoding goes through a table of 4096 entries, the smallest that
// brings all 256 bytes back unchanged after a decode.
namespace pixels::linearlight {

inline constexpr int kEncodeSteps = 4096;

// The linear value of every sRGB byte (0 to 255).
const std::array<float, 256>& decodeTable();
// The sRGB byte of the linear value i / 4095, rounded to nearest.
const std::array<std::uint8_t, kEncodeSteps>& encodeTable();

// The sRGB transfer function for a real component in [0, 1].
double decode(double component);

// A linear value clamped to [0, 1] as the nearest sRGB byte; NaN gives 0.
inline std::uint8_t encode(float linear, const std::array<std::uint8_t, kEncodeSteps>& table)
{
    if (!(linear > 0.0f))
        return 0;
    if (linear >= 1.0f)
        return 255;
    return table[static_cast<unsigned>(linear * float(kEncodeSteps - 1) + 0.5f)];
}

// One pixel's straight colour in linear light and its alpha.
struct LinearPixel {
    float r, g, b;
    std::uint32_t a;
};

// A premultiplied pixel as straight linear colour: the colour is divided by its alpha (rounded) when
// 0 < alpha < 255. A fully transparent pixel decodes as black.
inline LinearPixel decodePixel(std::uint32_t premultiplied, const std::array<float, 256>& table)
{
    const std::uint32_t a = premultiplied >> 24;
    std::uint32_t r = (premultiplied >> 16) & 0xffu;
    std::uint32_t g = (premultiplied >> 8) & 0xffu;
    std::uint32_t b = premultiplied & 0xffu;
    if (a != 255u && a != 0u) {
        const std::uint32_t half = a / 2;
        r = r >= a ? 255u : (r * 255u + half) / a;
        g = g >= a ? 255u : (g * 255u + half) / a;
        b = b >= a ? 255u : (b * 255u + half) / a;
    }
    return {table[r], table[g], table[b], a};
}

// c x a / 255 rounded to nearest, exactly, for bytes.
inline std::uint32_t premultiplyByte(std::uint32_t c, std::uint32_t a)
{
    const std::uint32_t t = c * a + 128u;
    return (t + (t >> 8)) >> 8;
}

// Straight linear colour encoded and premultiplied by `a` (0 to 255).
inline std::uint32_t encodePixel(float r, float g, float b, std::uint32_t a,
                                 const std::array<std::uint8_t, kEncodeSteps>& table)
{
    std::uint32_t r8 = encode(r, table);
    std::uint32_t g8 = encode(g, table);
    std::uint32_t b8 = encode(b, table);
    if (a != 255u) {
        r8 = premultiplyByte(r8, a);
        g8 = premultiplyByte(g8, a);
        b8 = premultiplyByte(b8, a);
    }
    return (a << 24) | (r8 << 16) | (g8 << 8) | b8;
}

} // namespace pixels::linearlight
