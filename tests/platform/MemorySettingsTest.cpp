// Pixel buffers and library blocks from the huge-page allocator: usable like any other memory whatever
// the kernel allows, and given back cleanly (the sanitizer build checks for leaks and stray writes).
#include "platform/services/MemorySettings.h"

#include <QImage>
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(MemorySettings, PixelImagesOfEverySizeBehaveLikeQImages)
{
    platform::applyMemorySettings();
    // Below and above the size that gets a mapping of its own, and a width that is not a power of two.
    for (const QSize size : {QSize(2, 1), QSize(300, 200), QSize(3001, 1999)}) {
        SCOPED_TRACE(size.width());
        QImage image = platform::newPixelImage(size.width(), size.height());
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), size);
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(image.bytesPerLine(), size.width() * 4);
        image.fill(qRgba(10, 20, 30, 255));
        image.setPixel(size.width() - 1, size.height() - 1, qRgba(1, 2, 3, 255));
        QImage copy = image;
        copy.setPixel(0, 0, qRgba(4, 5, 6, 255)); // detaches into an ordinary buffer
        image = QImage();
        EXPECT_EQ(copy.pixel(size.width() - 1, size.height() - 1), qRgba(1, 2, 3, 255));
        EXPECT_EQ(copy.pixel(0, 0), qRgba(4, 5, 6, 255));
    }
}

TEST(MemorySettings, ImpossibleSizesGiveNullPictures)
{
    EXPECT_TRUE(platform::newPixelImage(0, 10).isNull());
    EXPECT_TRUE(platform::newPixelImage(10, -1).isNull());
}

TEST(MemorySettings, BlocksAreAlignedWritableAndReleased)
{
    for (const std::size_t size : {std::size_t(1), std::size_t(4096), std::size_t(5) << 20}) {
        SCOPED_TRACE(size);
        void* block = platform::acquireLargeBlock(size, 64);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0u);
        std::memset(block, 0xab, size);
        platform::releaseLargeBlock(block);
    }
    platform::releaseLargeBlock(nullptr);
    EXPECT_EQ(platform::acquireLargeBlock(16, 8192), nullptr);
    EXPECT_EQ(platform::acquireLargeBlock(~std::size_t(0), 64), nullptr);
}

#if !defined(__SANITIZE_ADDRESS__)
// The allocator's pools, as malloc_info lists them.
int allocatorPools()
{
    char* text = nullptr;
    std::size_t length = 0;
    FILE* out = open_memstream(&text, &length);
    malloc_info(0, out);
    std::fclose(out);
    const std::string info(text, length);
    std::free(text);
    int pools = 0;
    for (std::size_t at = info.find("<heap nr="); at != std::string::npos; at = info.find("<heap nr=", at + 1))
        ++pools;
    return pools;
}

TEST(MemorySettings, ThreadsShareTwoAllocatorPools)
{
    platform::applyMemorySettings();
    const int before = allocatorPools();
    // Eight threads that allocate while all of them are alive: left to itself, glibc makes each one a
    // pool of its own.
    constexpr int kThreads = 8;
    std::latch allocated(kThreads);
    std::latch counted(1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            void* block = std::malloc(4096);
            std::memset(block, 1, 4096);
            allocated.count_down();
            counted.wait();
            std::free(block);
        });
    }
    allocated.wait();
    const int during = allocatorPools();
    counted.count_down();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_LE(during, std::max(before, 2));
}
#endif

} // namespace
