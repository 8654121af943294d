#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pixels {

// A picture of four 16-bit values per pixel, rows `stride` pixels apart, worked on in place.
struct Image16 {
    std::uint16_t* values;
    int width;
    int height;
    std::ptrdiff_t stride;
};

// A value in 16-bit units rounded to the nearest, clamped to the range.
inline std::uint16_t toValue16(double v)
{
    if (v <= 0.0)
        return 0;
    if (v >= 65535.0)
        return 65535;
    return std::uint16_t(v + 0.5);
}

// Which of the four values of each pixel a filter changes.
using ValueMask = std::array<bool, 4>;

// A Gaussian blur of standard deviation `sigma` (in pixels) along the rows, then along the columns, each
// pass rounded back to 16 bits; pixels beyond the border repeat the border pixel. A recursive filter
// (Deriche's fourth-order fit, run forward and backward in double precision) does each pass, so its time
// per pixel is the same at any sigma. Its step response stays within a tenth of a level of the exact
// Gaussian's; below a sigma of about 2 the sampled kernel differs from the continuous one the fit follows,
// and short kernels are better convolved directly. The masked-out values stay as they are. Rows and
// columns run in parallel.
void gaussianBlur(Image16 image, double sigma, ValueMask values);

} // namespace pixels
