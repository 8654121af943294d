#include "platform/services/MemorySettings.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// Blocks below this come from the heap; freed ones stay there (up to the trim threshold) and are
// reused without fresh page faults.
constexpr int kMmapThreshold = 1 << 30;
constexpr int kTrimThreshold = 1 << 30;
// glibc gives each new thread a pool of its own, up to eight per core. With the trim threshold above, a
// thread's pool keeps the free memory at its top for good (malloc_trim leaves it alone too), so after a
// long session of renders on worker threads tens of megabytes stayed resident in pools that held
// nothing. All threads sharing two pools keeps that bounded; renders measured as fast as with a pool
// per thread.
constexpr int kMallocArenas = 2;
// Blocks from this size on get a mapping of their own, aligned to the huge page size.
constexpr std::size_t kLargeBlock = 4u << 20;
constexpr std::size_t kHugePage = 2u << 20;
// Room for the header before a heap block; also the largest alignment a heap block gets.
constexpr std::size_t kHeader = 64;
constexpr std::size_t kSmallPage = 4096;

// Fresh memory is the expensive kind here: the kernel zeroes every page on first touch, which costs more
// than most filters. Mappings given back are therefore kept (up to this much) and handed out again. Kept
// memory stays resident, and a kept region that fits no request of the moment only adds to the peak: the
// bound holds a full-size working picture of the library or two of ours at 24 megapixels.
constexpr std::size_t kKeptMappings = std::size_t(200) << 20;

// A mapping whose usable part starts on a huge page boundary with at least one small page before it (for
// a header, which so stays out of the huge pages); only the usable part is advised.
struct Region {
    void* base = nullptr;
    std::size_t mapped = 0;
    void* usable = nullptr;
    std::size_t capacity = 0;
};

class RegionPool {
public:
    Region take(std::size_t length)
    {
        {
            const std::lock_guard guard(lock_);
            // The smallest kept region that fits closely: a loose fit would take a larger region that a
            // later, larger request needs.
            auto best = kept_.end();
            for (auto it = kept_.begin(); it != kept_.end(); ++it)
                if (it->capacity >= length && it->capacity - length <= length / 4 &&
                    (best == kept_.end() || it->capacity < best->capacity))
                    best = it;
            if (best != kept_.end()) {
                const Region region = *best;
                keptBytes_ -= region.capacity;
                kept_.erase(best);
                return region;
            }
        }
        return map(length);
    }

    void giveBack(const Region& region)
    {
        const std::lock_guard guard(lock_);
        if (region.capacity > kKeptMappings) {
            munmap(region.base, region.mapped);
            return;
        }
        // The oldest kept regions make room for the newest, which the next step most likely asks for.
        while (keptBytes_ + region.capacity > kKeptMappings) {
            keptBytes_ -= kept_.front().capacity;
            munmap(kept_.front().base, kept_.front().mapped);
            kept_.erase(kept_.begin());
        }
        kept_.push_back(region);
        keptBytes_ += region.capacity;
    }

private:
    static Region map(std::size_t length)
    {
        const std::size_t capacity = (length + kHugePage - 1) & ~(kHugePage - 1);
        const std::size_t total = capacity + kHugePage + kSmallPage;
        void* memory = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            return {};
        const auto start = reinterpret_cast<std::uintptr_t>(memory) + kSmallPage;
        const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
        // Refused where huge pages are off or unsupported: the mapping still works with small pages.
        madvise(reinterpret_cast<void*>(aligned), capacity, MADV_HUGEPAGE);
        return {memory, total, reinterpret_cast<void*>(aligned), capacity};
    }

    std::mutex lock_;
    std::vector<Region> kept_;
    std::size_t keptBytes_ = 0;
};

// Written just before every block handed out, so release knows how it was made.
struct BlockHeader {
    Region region; // no base for a heap block
    void* heap;
};

RegionPool& pool()
{
    // Never destroyed: pictures may be released during static teardown.
    static auto* regions = new RegionPool;
    return *regions;
}

void releaseImage(void* info)
{
    auto* region = static_cast<Region*>(info);
    pool().giveBack(*region);
    delete region;
}

} // namespace

void applyMemorySettings()
{
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    mallopt(M_ARENA_MAX, kMallocArenas);
}

QImage newPixelImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    const std::size_t bytesPerLine = std::size_t(width) * 4;
    if (std::size_t(height) > std::numeric_limits<qsizetype>::max() / bytesPerLine)
        return QImage();
    const std::size_t length = bytesPerLine * std::size_t(height);
    if (length < kLargeBlock)
        return QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    const Region region = pool().take(length);
    if (!region.usable)
        return QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    return QImage(static_cast<uchar*>(region.usable), width, height, qsizetype(bytesPerLine),
                  QImage::Format_ARGB32_Premultiplied, releaseImage, new Region(region));
}

void* acquireLargeBlock(std::size_t size, std::size_t alignment)
{
    if (alignment > kHeader || size > std::numeric_limits<std::size_t>::max() - 4 * kHugePage)
        return nullptr;
    if (size >= kLargeBlock) {
        const Region region = pool().take(size);
        if (region.usable) {
            auto* block = static_cast<char*>(region.usable);
            *reinterpret_cast<BlockHeader*>(block - sizeof(BlockHeader)) = {region, nullptr};
            return block;
        }
    }
    void* memory = nullptr;
    if (posix_memalign(&memory, kHeader, size + kHeader) != 0)
        return nullptr;
    auto* block = static_cast<char*>(memory) + kHeader;
    *reinterpret_cast<BlockHeader*>(block - sizeof(BlockHeader)) = {Region{}, memory};
    return block;
}

void releaseLargeBlock(void* block)
{
    if (!block)
        return;
    const BlockHeader header = *reinterpret_cast<BlockHeader*>(static_cast<char*>(block) - sizeof(BlockHeader));
    if (header.region.base)
        pool().giveBack(header.region);
    else
        std::free(header.heap);
}

} // namespace platform
