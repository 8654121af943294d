#include "platform/MemorySettings.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace platform {
namespace {

// Blocks below this come from the heap; freed ones stay there (up to the trim threshold) and are
// reused without fresh page faults.
constexpr int kMmapThreshold = 1 << 30;
constexpr int kTrimThreshold = 1 << 30;
// Blocks from this size on get a mapping of their own, aligned to the huge page size.
constexpr std::size_t kLargeBlock = 4u << 20;
constexpr std::size_t kHugePage = 2u << 20;
// Room for the header before a heap block; also the largest alignment a heap block gets.
constexpr std::size_t kHeader = 64;
constexpr std::size_t kSmallPage = 4096;

// Written just before every block handed out, so release knows how it was made.
struct BlockHeader {
    void* base;
    std::size_t length; // 0 for a heap block
};

// A mapping whose usable part starts on a huge page boundary with at least one small page before it (for
// a header, which so stays out of the huge pages); only the usable part is advised.
void* mapHuge(std::size_t length, void** base, std::size_t* mapped)
{
    const std::size_t total = length + kHugePage + kSmallPage;
    void* memory = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(memory) + kSmallPage;
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    // Refused where huge pages are off or unsupported: the mapping still works with small pages.
    madvise(reinterpret_cast<void*>(aligned), length - (length % kHugePage), MADV_HUGEPAGE);
    *base = memory;
    *mapped = total;
    return reinterpret_cast<void*>(aligned);
}

struct Mapping {
    void* base;
    std::size_t length;
};

void unmapImage(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->base, mapping->length);
    delete mapping;
}

} // namespace

void applyMemorySettings()
{
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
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
    void* base = nullptr;
    std::size_t mapped = 0;
    void* pixels = mapHuge(length, &base, &mapped);
    if (!pixels)
        return QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    auto* mapping = new Mapping{base, mapped};
    return QImage(static_cast<uchar*>(pixels), width, height, qsizetype(bytesPerLine),
                  QImage::Format_ARGB32_Premultiplied, unmapImage, mapping);
}

void* acquireLargeBlock(std::size_t size, std::size_t alignment)
{
    if (alignment > kHeader || size > std::numeric_limits<std::size_t>::max() - 4 * kHugePage)
        return nullptr;
    if (size >= kLargeBlock) {
        void* base = nullptr;
        std::size_t mapped = 0;
        if (void* block = mapHuge(size, &base, &mapped)) {
            *reinterpret_cast<BlockHeader*>(static_cast<char*>(block) - sizeof(BlockHeader)) = {base, mapped};
            return block;
        }
    }
    void* memory = nullptr;
    if (posix_memalign(&memory, kHeader, size + kHeader) != 0)
        return nullptr;
    auto* block = static_cast<char*>(memory) + kHeader;
    *reinterpret_cast<BlockHeader*>(block - sizeof(BlockHeader)) = {memory, 0};
    return block;
}

void releaseLargeBlock(void* block)
{
    if (!block)
        return;
    const BlockHeader header = *reinterpret_cast<BlockHeader*>(static_cast<char*>(block) - sizeof(BlockHeader));
    if (header.length)
        munmap(header.base, header.length);
    else
        std::free(header.base);
}

} // namespace platform
