#include "platform/RowBands.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <latch>
#include <memory>

namespace platform {

namespace {

// Bands per pool thread: enough to even out uneven threads, few enough to keep per-band costs small.
constexpr int kBandsPerThread = 4;

struct BandRun {
    BandRun(int rows, int bandRows, int bands, const std::function<BandWorker()>& makeWorker)
        : rows(rows), bandRows(bandRows), bands(bands), makeWorker(makeWorker), left(bands)
    {}
    const int rows;
    const int bandRows;
    const int bands;
    // Only called while some band is unfinished, so whatever it refers to in the caller still lives.
    const std::function<BandWorker()> makeWorker;
    std::atomic<int> next{0};
    std::latch left;
};

// Takes bands until none remain. A helper that starts after the last band was taken does nothing.
void takeBands(BandRun& run)
{
    int band = run.next.fetch_add(1);
    if (band >= run.bands)
        return;
    BandWorker work = run.makeWorker();
    do {
        const int first = band * run.bandRows;
        work(first, std::min(run.rows, first + run.bandRows));
        run.left.count_down();
    } while ((band = run.next.fetch_add(1)) < run.bands);
}

} // namespace

void forEachRowBand(int rows, int minBandRows, const std::function<BandWorker()>& makeWorker)
{
    if (rows <= 0)
        return;
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = std::max(1, pool->maxThreadCount());
    const int target = threads * kBandsPerThread;
    const int bandRows = std::max({1, minBandRows, (rows + target - 1) / target});
    const int bands = (rows + bandRows - 1) / bandRows;
    auto run = std::make_shared<BandRun>(rows, bandRows, bands, makeWorker);
    // The helpers keep the run alive: one that starts late still finds its counters.
    const int helpers = std::min(bands, threads) - 1;
    for (int i = 0; i < helpers; ++i)
        pool->start([run] { takeBands(*run); });
    takeBands(*run);
    run->left.wait();
}

} // namespace platform
