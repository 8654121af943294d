#pragma once

#include <functional>

// The one way our pixel code runs rows in parallel: bands of rows on one shared pool, sized to the cores
// this process may use.
namespace pixels {

// The cores this process may run on (its CPU affinity, so `taskset` and container limits are honoured);
// at least 1. Read once.
int availableCores();

// Called once per band with the band's first row and the row after its last.
using RowBand = std::function<void(int first, int last)>;

// Splits the rows [0, rows) into bands of at least minBandRows rows (a few per core) and runs them on
// the shared pool, the calling thread included; returns when every band is done. makeWorker runs once on
// each thread that takes part, before its first band, so a worker can own its scratch memory for the
// whole call. Reentrant: all state is per call and the caller never waits on a band nobody has started,
// so it is safe from any thread, pool threads included.
void parallelRowsWith(int rows, int minBandRows, const std::function<RowBand()>& makeWorker);

// The same for work that needs no per-thread scratch.
void parallelRows(int rows, int minBandRows, const RowBand& work);

} // namespace pixels
