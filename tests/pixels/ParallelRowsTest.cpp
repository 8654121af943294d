/*
 * Checks parallelRows and parallelRowsWith, which split a row count into bands and hand each band
 * to a callback as half-open bounds [first, last), possibly on several threads. One test counts
 * each row's visits with atomic counters. Another shows that a call made from inside a band still
 * completes. The last counts how many per-thread workers parallelRowsWith builds.
 */
#include "pixels/ParallelRows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

TEST(ParallelRows, CoversEveryRowOnceWhateverTheBandSize)
{
    for (const auto& [rows, minBand] :
         std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {7, 64}, {1000, 1}, {1001, 37}}) {
        // Sized at least one so that zero rows still gives a valid vector; only the first `rows`
        // counters are checked.
        std::vector<std::atomic<int>> seen(std::size_t(std::max(rows, 1)));
        pixels::parallelRows(rows, minBand, [&](int first, int last) {
            for (int y = first; y < last; ++y)
                seen[std::size_t(y)]++;
        });
        for (int y = 0; y < rows; ++y)
            EXPECT_EQ(seen[std::size_t(y)].load(), 1) << rows << " rows, row " << y;
    }
}

TEST(ParallelRows, NestedCallsFromPoolThreadsFinish)
{
    std::atomic<long> total{0};
    pixels::parallelRows(64, 1, [&](int first, int last) {
        for (int y = first; y < last; ++y)
            pixels::parallelRows(64, 1, [&](int a, int b) { total += b - a; });
    });
    // Each of the 64 outer rows runs a full 64-row inner call adding b - a, so the total is 64 ·
    // 64 = 4096.
    EXPECT_EQ(total.load(), 64 * 64);
}

TEST(ParallelRows, WorkersAreMadeOncePerThreadTakingPart)
{
    std::atomic<int> made{0};
    std::atomic<int> rowsDone{0};
    pixels::parallelRowsWith(4000, 1, [&] {
        ++made;
        return [&](int first, int last) { rowsDone += last - first; };
    });
    EXPECT_EQ(rowsDone.load(), 4000);
    EXPECT_GE(made.load(), 1);
    // The worker factory runs once per thread that takes part, so it can run no more times than
    // there are cores.
    EXPECT_LE(made.load(), pixels::availableCores());
}

} // namespace
