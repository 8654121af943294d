#include "pixels/ParallelRows.h"

#include <QThreadPool>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <latch>
#include <memory>
#include <thread>

namespace pixels {

namespace {

// Bands per core: enough to even out uneven bands, few enough to keep per-band costs small.
constexpr int kBandsPerThread = 4;

int readAffinity()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1, int(std::thread::hardware_concurrency()));
}

// Our own pool, not Qt's global one: that one is sized from all the machine's cores and is shared with
// whatever else the program queues there.
QThreadPool& sharedPool()
{
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(availableCores());
        made->setExpiryTimeout(30000);
        return made;
    }();
    return *pool;
}

struct BandRun {
    BandRun(int rows, int bandRows, int bands, const std::function<RowBand()>& makeWorker)
        : rows(rows), bandRows(bandRows), bands(bands), makeWorker(makeWorker), left(bands)
    {}
    const int rows;
    const int bandRows;
    const int bands;
    // Only called while some band is unfinished, so whatever it refers to in the caller still lives.
    const std::function<RowBand()> makeWorker;
    std::atomic<int> next{0};
    std::latch left;
};

// Takes bands until none remain. A helper that starts after the last band was taken does nothing.
void takeBands(BandRun& run)
{
    int band = run.next.fetch_add(1);
    if (band >= run.bands)
        return;
    RowBand work = run.makeWorker();
    do {
        const int first = band * run.bandRows;
        work(first, std::min(run.rows, first + run.bandRows));
        run.left.count_down();
    } while ((band = run.next.fetch_add(1)) < run.bands);
}

} // namespace

int availableCores()
{
    static const int cores = readAffinity();
    return cores;
}

void parallelRowsWith(int rows, int minBandRows, const std::function<RowBand()>& makeWorker)
{
    if (rows <= 0)
        return;
    const int threads = availableCores();
    const int target = threads * kBandsPerThread;
    const int bandRows = std::max({1, minBandRows, (rows + target - 1) / target});
    const int bands = (rows + bandRows - 1) / bandRows;
    if (bands == 1 || threads == 1) {
        makeWorker()(0, rows);
        return;
    }
    auto run = std::make_shared<BandRun>(rows, bandRows, bands, makeWorker);
    // The helpers keep the run alive: one that starts late still finds its counters.
    const int helpers = std::min(bands, threads) - 1;
    QThreadPool& pool = sharedPool();
    for (int i = 0; i < helpers; ++i)
        pool.start([run] { takeBands(*run); });
    takeBands(*run);
    run->left.wait();
}

void parallelRows(int rows, int minBandRows, const RowBand& work)
{
    parallelRowsWith(rows, minBandRows, [&work] { return work; });
}

} // namespace pixels
