#pragma once

#include <functional>

namespace platform {

// The cores this process may run on (its CPU affinity, so `taskset` is honoured); at least 1.
int availableCores();

// Runs work(begin, end) over consecutive ranges covering [0, count), each at most `grain` long, on up to
// availableCores() threads that take the next range as they finish one, so uneven ranges still balance.
// A count that fits in one range runs on the calling thread. Returns when every range is done. The
// work must be reentrant: it runs on several threads at once.
void parallelRanges(int count, int grain, const std::function<void(int begin, int end)>& work);

} // namespace platform
