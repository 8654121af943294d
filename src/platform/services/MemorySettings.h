#pragma once

#include <QImage>

#include <cstddef>

namespace platform {

// The allocator settings of the process, made once at the start of main by the program and by every
// benchmark, so that what the benchmarks measure is what the program does: large blocks come from the
// heap and stay there for reuse, instead of being mapped, unmapped and faulted in afresh for every
// picture, and threads share a small, fixed number of allocator pools so that freed memory is not
// stranded in one pool per thread. Pixel buffers made with newPixelImage, and the image library's own,
// are mapped apart.
void applyMemorySettings();

// A w x h premultiplied picture whose pixels the kernel may back with transparent huge pages (asked for
// with madvise before the first touch, so a full-size buffer costs a few hundred faults instead of tens
// of thousands). Large buffers given back are kept, up to a bound, and handed out again, so a save does
// not pay for zeroed fresh pages at every step. Where the kernel refuses huge pages, it is an ordinary
// mapping; where the mapping fails, an ordinary QImage. Its pixels are not cleared. Null, like QImage's
// own constructor, for an empty or impossible size.
QImage newPixelImage(int width, int height);

// The same memory for any large block, aligned to `alignment` (a power of two up to 64); small blocks
// come from the heap. Null when it cannot be had. Give a block back only through releaseLargeBlock.
void* acquireLargeBlock(std::size_t size, std::size_t alignment);
void releaseLargeBlock(void* block);

} // namespace platform
