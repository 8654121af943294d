/*
 * Sharpens a 16-bit image in place: the image is copied into a packed buffer and gaussianBlur
 * softens the copy. Parallel row bands then push each masked value away from its blurred one.
 */
#include "pixels/UnsharpMask.h"

#include "pixels/ParallelRows.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace pixels {

namespace {

constexpr int kRowsPerTask = 32;

} // namespace

bool unsharpMask(Image16 image, double sigma, ValueMask values, double gain, double threshold)
{
    // An empty or missing image needs nothing and counts as success.
    if (!image.values || image.width < 1 || image.height < 1)
        return true;
    const std::size_t rowValues = std::size_t(image.width) * 4;
    std::vector<std::uint16_t> blurred;
    try {
        blurred.resize(rowValues * std::size_t(image.height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Rows are packed one after another, because the image's stride, in pixels, may be longer than
    // its width.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(blurred.data() + std::size_t(y) * rowValues, image.values + std::ptrdiff_t(y) * image.stride * 4,
                    rowValues * sizeof(std::uint16_t));
    gaussianBlur({blurred.data(), image.width, image.height, image.width}, sigma, values);
    const double limit = 65535.0 * threshold;
    parallelRows(image.height, kRowsPerTask, [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            std::uint16_t* row = image.values + std::ptrdiff_t(y) * image.stride * 4;
            const std::uint16_t* soft = blurred.data() + std::size_t(y) * rowValues;
            for (std::size_t i = 0; i < rowValues; ++i) {
                if (!values[i % 4])
                    continue;
                const double v = row[i];
                const double difference = v - double(soft[i]);
                // For example, threshold 0.01 gives a limit of 655.35, so a difference of 300 (600
                // doubled) leaves the value as it is.
                if (!(std::fabs(2.0 * difference) < limit))
                    row[i] = toValue16(v + difference * gain);
            }
        }
    });
    return true;
}

} // namespace pixels
