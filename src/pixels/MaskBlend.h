#pragma once

#include "pixels/Picture32.h"

#include <cstddef>
#include <cstdint>

namespace pixels {

// A picture of one byte per pixel, rows `stride` bytes apart.
struct ConstGrey8 {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    const std::uint8_t* row(int y) const { return pixels + y * stride; }
};

// Lays `blurred` over `picture` (both of one size) through `mask`: every byte of every pixel becomes
// picture x (255 - v) + blurred x v (rounded, / 255), v the mask's value there. A mask of another size
// is stretched bilinearly as it is read, so a large picture needs no mask of its size.
void blendThroughMask(const Picture32& picture, const ConstPicture32& blurred, const ConstGrey8& mask);

} // namespace pixels
