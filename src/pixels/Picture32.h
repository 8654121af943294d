#pragma once

#include <cstddef>
#include <cstdint>

namespace pixels {

// A picture of premultiplied 32-bit pixels, each 0xAARRGGBB in a native word (the layout of a
// Format_ARGB32_Premultiplied QImage), with rows `stride` pixels apart. `Word` is const for a picture
// only read.
template <typename Word> struct BasicPicture32 {
    Word* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    Word* row(int y) const { return pixels + y * stride; }
    bool isEmpty() const { return !pixels || width <= 0 || height <= 0; }
};

using Picture32 = BasicPicture32<std::uint32_t>;
using ConstPicture32 = BasicPicture32<const std::uint32_t>;

} // namespace pixels
