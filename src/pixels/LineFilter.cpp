/*
 * Runs a per-line filter over one axis of a 16-bit picture, in place. Each selected channel of a
 * line is copied into doubles, optionally in reverse order. It is then passed to the filter and
 * written back rounded to the same positions. Worker bands each own their buffers.
 */
#include "pixels/LineFilter.h"

#include "pixels/ParallelRows.h"

#include <cstddef>

namespace pixels {

void filterLines(const LineWork& work, const LineFunction& filter)
{
    const Picture16& p = work.picture;
    const int lines = work.columns ? p.width : p.height;
    const int count = work.columns ? p.height : p.width;
    if (lines <= 0 || count <= 0 || work.channels == 0)
        return;
    // A column steps a whole row of four-value pixels, while a row steps one pixel.
    const std::ptrdiff_t step = work.columns ? std::ptrdiff_t(p.width) * 4 : 4;
    // Neighbouring columns share cache lines: a band of them is read while those lines are at hand.
    parallelRowsWith(lines, work.columns ? 16 : 8, [&] {
        // The buffers are captured by value into a mutable lambda, so each worker reuses its own
        // across lines and channels.
        return [&, in = std::vector<double>(std::size_t(count)), out = std::vector<double>(std::size_t(count)),
                scratch = std::vector<std::complex<double>>()](int first, int last) mutable {
            for (int line = first; line < last; ++line) {
                std::uint16_t* start = work.columns ? p.at(line, 0) : p.at(0, line);
                for (int c = 0; c < 4; ++c) {
                    if (!(work.channels & (1u << c)))
                        continue;
                    for (int n = 0; n < count; ++n) {
                        // A reversed line is read and written at mirrored positions, so the
                        // filter's output lands back where its input came from.
                        const int at = work.reversed ? count - 1 - n : n;
                        in[std::size_t(n)] = start[at * step + c];
                    }
                    filter(in.data(), count, out.data(), scratch);
                    for (int n = 0; n < count; ++n) {
                        const int at = work.reversed ? count - 1 - n : n;
                        start[at * step + c] = toChannel16(out[std::size_t(n)]);
                    }
                }
            }
        };
    });
}

} // namespace pixels
