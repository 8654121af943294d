/*
 * Splits [0, count) into ranges of grain items. The calling thread and new helper threads take
 * ranges from one atomic counter until none remain. Every helper is joined before returning, so
 * references captured by work stay valid throughout.
 */
#include "platform/ParallelRows.h"

#include "pixels/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace platform {

int availableCores()
{
    return pixels::availableCores();
}

void parallelRanges(int count, int grain, const std::function<void(int begin, int end)>& work)
{
    if (count <= 0)
        return;
    grain = std::max(1, grain);
    // Rounded up: count 10 with grain 4 gives 3 ranges, [0,4), [4,8) and [8,10).
    const int ranges = (count + grain - 1) / grain;
    const int threads = std::min(ranges, availableCores());
    // One range, or one core, runs on the caller with no threads started.
    if (threads <= 1) {
        work(0, count);
        return;
    }
    std::atomic<int> next{0};
    const auto drain = [&] {
        for (int range = next++; range < ranges; range = next++)
            work(range * grain, std::min(count, (range + 1) * grain));
    };
    std::vector<std::thread> helpers;
    helpers.reserve(std::size_t(threads - 1));
    for (int i = 1; i < threads; ++i)
        helpers.emplace_back(drain);
    drain();
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace platform
