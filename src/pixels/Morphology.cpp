#include "pixels/Morphology.h"

#include "pixels/LineFilter.h"

#include <algorithm>
#include <vector>

namespace pixels {

namespace {

// out[n] = the least of in[n - reach] to in[n + reach], the ends continuing: blocks of the window's
// length hold running minima from their start and from their end, and any window is one block's tail
// and the next block's head.
void runningMin(const double* in, int count, int reach, double* out, std::vector<double>& line,
                std::vector<double>& ahead, std::vector<double>& behind)
{
    const int window = 2 * reach + 1;
    const int n = count + 2 * reach;
    line.resize(std::size_t(n));
    ahead.resize(std::size_t(n));
    behind.resize(std::size_t(n));
    for (int i = 0; i < n; ++i)
        line[std::size_t(i)] = in[std::clamp(i - reach, 0, count - 1)];
    for (int start = 0; start < n; start += window) {
        const int end = std::min(n, start + window);
        ahead[std::size_t(start)] = line[std::size_t(start)];
        for (int i = start + 1; i < end; ++i)
            ahead[std::size_t(i)] = std::min(ahead[std::size_t(i - 1)], line[std::size_t(i)]);
        behind[std::size_t(end - 1)] = line[std::size_t(end - 1)];
        for (int i = end - 2; i >= start; --i)
            behind[std::size_t(i)] = std::min(behind[std::size_t(i + 1)], line[std::size_t(i)]);
    }
    for (int k = 0; k < count; ++k) // window over line[k .. k + 2 reach]
        out[k] = std::min(behind[std::size_t(k)], ahead[std::size_t(k + 2 * reach)]);
}

} // namespace

void erodeSquare(const Picture16& picture, unsigned channels, int reach)
{
    if (reach <= 0)
        return;
    for (const bool columns : {false, true}) {
        const LineWork work{picture, channels, columns, false};
        filterLines(work, [reach](const double* in, int count, double* out, auto&) {
            thread_local std::vector<double> line, ahead, behind;
            runningMin(in, count, reach, out, line, ahead, behind);
        });
    }
}

} // namespace pixels
