#pragma once

#include <QImage>

#include <functional>

// Row-parallel pixel work on the shared thread pool.
namespace platform {

// A worker: called once per band with the band's first row and the row after its last.
using BandWorker = std::function<void(int first, int last)>;

// Splits the rows [0, rows) into bands of at least minBandRows rows (a few per pool thread) and runs
// them on the global thread pool, the calling thread included; returns when every band is done.
// makeWorker runs once on each thread that takes part, before its first band, so a worker can own its
// scratch memory for the whole call. Reentrant: all state is per call, and the caller never waits on a
// band nobody has started, so it is safe from any thread, pool threads included.
void forEachRowBand(int rows, int minBandRows, const std::function<BandWorker()>& makeWorker);

// The pixel rows of a 32-bit source and its same-sized result, taken once before the bands start:
// writing through QImage::scanLine from several threads would race on the image's detach counter.
struct PixelRows {
    PixelRows(const QImage& source, QImage& result)
        : in(source.constBits()), inStride(source.bytesPerLine()), out(result.bits()), outStride(result.bytesPerLine()),
          w(source.width()), h(source.height())
    {}
    const QRgb* input(int y) const { return reinterpret_cast<const QRgb*>(in + y * inStride); }
    QRgb* output(int y) const { return reinterpret_cast<QRgb*>(out + y * outStride); }
    const uchar* in;
    qsizetype inStride;
    uchar* out;
    qsizetype outStride;
    int w, h;
};

} // namespace platform
