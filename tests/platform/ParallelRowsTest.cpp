// Ranges handed to the worker threads cover every index exactly once, whatever the grain.
#include "platform/ParallelRows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

TEST(ParallelRows, EveryIndexIsVisitedOnce)
{
    for (const auto& [count, grain] : {std::pair{0, 4}, {1, 64}, {7, 3}, {1000, 1}, {1001, 64}, {50, 0}}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> visits(static_cast<std::size_t>(count));
        platform::parallelRanges(count, grain, [&](int begin, int end) {
            EXPECT_LT(begin, end);
            for (int i = begin; i < end; ++i)
                ++visits[static_cast<std::size_t>(i)];
        });
        for (const auto& v : visits)
            EXPECT_EQ(v.load(), 1);
    }
    EXPECT_GE(platform::availableCores(), 1);
}

} // namespace
