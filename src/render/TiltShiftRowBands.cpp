/*
 * Splits `rows` into consecutive bands and runs `work` on each at once. Bands after the first get
 * their own thread, the caller runs band 0 itself, and then it joins the rest.
 */
#include "render/TiltShiftRowBands.h"

#include <QThread>
#include <algorithm>
#include <thread>
#include <vector>

int tiltShiftRowBandCount(int rows, int minRows)
{
    if (rows <= 0)
        return 0;
    // With 1000 rows and minRows 300, byRows is 3, so there are at most 3 bands however many cores
    // exist. A minRows of 0 or less counts as 1.
    const int byRows = std::max(1, rows / std::max(1, minRows));
    return std::clamp(QThread::idealThreadCount(), 1, byRows);
}

void tiltShiftRowBands(int rows, int minRows, const std::function<void(int band, int first, int last)>& work)
{
    const int bands = tiltShiftRowBandCount(rows, minRows);
    // The bounds are computed in 64 bits, so rows * i cannot overflow. start(bands) equals rows,
    // so the bands tile 0..rows with no gap.
    auto start = [rows, bands](int i) { return int(qint64(rows) * i / bands); };
    std::vector<std::thread> threads;
    threads.reserve(size_t(std::max(0, bands - 1)));
    for (int i = 1; i < bands; ++i)
        threads.emplace_back([&work, &start, i] { work(i, start(i), start(i + 1)); });
    if (bands > 0)
        work(0, 0, start(1));
    for (std::thread& t : threads)
        t.join();
}
