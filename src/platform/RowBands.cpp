/*
 * Passes straight to pixels::parallelRowsWith, so banding and pool behaviour are that function's.
 */
#include "platform/RowBands.h"

#include "pixels/ParallelRows.h"

namespace platform {

void forEachRowBand(int rows, int minBandRows, const std::function<BandWorker()>& makeWorker)
{
    pixels::parallelRowsWith(rows, minBandRows, makeWorker);
}

} // namespace platform
