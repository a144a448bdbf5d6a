#include "xutil/heap_figures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// The address sanitizer's build takes every block from the sanitizer's own allocator: glibc's
// arenas, and so its figures, hold none of them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBlocksInGlibcArenas = false;
#else
constexpr bool kBlocksInGlibcArenas = true;
#endif
constexpr const char* kNoGlibcArenas = "the sanitizer's allocator holds the blocks, not glibc's arenas";

TEST(HeapFigures, CountBlocksInUseAndGiveThemBackWhenFreed)
{
    if (!kBlocksInGlibcArenas)
        GTEST_SKIP() << kNoGlibcArenas;
    constexpr size_t kBlock = 64u << 20; // mapped on its own, whatever the thresholds
    const wq::HeapFigures before = wq::ReadHeapFigures();
    ASSERT_GE(before.arenas, 1u);
    auto block = std::make_unique<char[]>(kBlock);
    std::memset(block.get(), 1, kBlock);
    const wq::HeapFigures holding = wq::ReadHeapFigures();
    EXPECT_GE(holding.inUseBytes, before.inUseBytes + kBlock);
    EXPECT_GE(holding.mappedBytes, before.mappedBytes + kBlock);
    block.reset();
    const wq::HeapFigures after = wq::ReadHeapFigures();
    EXPECT_LT(after.mappedBytes, holding.mappedBytes - kBlock / 2);
    EXPECT_LT(after.inUseBytes, holding.inUseBytes - kBlock / 2);
}

/** The process's resident bytes (statm's second field, in pages). */
size_t ResidentBytes()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
    std::fclose(statm);
    return read == 2 ? resident * size_t(::sysconf(_SC_PAGESIZE)) : 0;
}

TEST(HeapFigures, FreeBlocksInTheMiddleOfTheHeapGoBackToTheSystem)
{
    if (!kBlocksInGlibcArenas)
        GTEST_SKIP() << kNoGlibcArenas;
    // Small blocks, freed all but the last: one free stretch that the block after it keeps from
    // being the heap's top, so freeing alone gives nothing back.
    constexpr size_t kBlock = 4000, kBlocks = 16000; // some 64 MB
    std::vector<char*> blocks;
    blocks.reserve(kBlocks);
    for (size_t i = 0; i < kBlocks; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(kBlock)));
        ASSERT_NE(blocks.back(), nullptr);
        std::memset(blocks.back(), 1, kBlock);
    }
    for (size_t i = 0; i + 1 < kBlocks; ++i)
        std::free(blocks[i]);
    const size_t holding = ResidentBytes();
    ASSERT_GT(holding, 0u);
    wq::GiveBackFreeHeapPages();
    EXPECT_LT(ResidentBytes(), holding - kBlock * kBlocks / 2);
    std::free(blocks.back());
}

TEST(HeapFigures, OneLineOfKilobytes)
{
    wq::HeapFigures f;
    f.arenas = 3;
    f.heapBytes = 10 << 20;
    f.mappedBytes = 2048;
    f.inUseBytes = 5 << 20;
    f.freeBytes = 1 << 20;
    f.topFreeBytes = 4096;
    EXPECT_EQ(wq::FormatHeapFigures(f),
              "wq-heap arenas=3 heap_kb=10240 mapped_kb=2 in_use_kb=5120 free_kb=1024 top_free_kb=4");
}

TEST(HeapFigures, TheSignalOnlyAsksForAReport)
{
    wq::InstallHeapReportSignal();
    wq::TakeHeapReportRequest(); // none left from elsewhere
    EXPECT_FALSE(wq::TakeHeapReportRequest());
    ASSERT_EQ(std::raise(SIGUSR1), 0); // the process goes on
    EXPECT_TRUE(wq::TakeHeapReportRequest());
    EXPECT_FALSE(wq::TakeHeapReportRequest()); // taken once
}

} // namespace

namespace {

TEST(HeapFigures, ArenasStayWithinTheirBoundWhateverTheThreads)
{
    // Under the sanitizer the threads' blocks make no arenas: the bound would hold untested.
    if (!kBlocksInGlibcArenas)
        GTEST_SKIP() << kNoGlibcArenas;
    if (std::getenv("MALLOC_ARENA_MAX") != nullptr || std::getenv("GLIBC_TUNABLES") != nullptr)
        GTEST_SKIP() << "the environment sets the arenas";
    wq::BoundHeapArenas(2);
    // Threads that allocate at once, each holding its blocks until all have allocated: without
    // the bound most of them get an arena of their own.
    constexpr int kThreads = 16;
    std::atomic<int> holding{0};
    std::atomic<bool> release{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            std::vector<std::unique_ptr<char[]>> blocks;
            for (int i = 0; i < 64; ++i)
                blocks.push_back(std::make_unique<char[]>(1024));
            ++holding;
            while (!release)
                std::this_thread::yield();
        });
    while (holding < kThreads)
        std::this_thread::yield();
    const wq::HeapFigures figures = wq::ReadHeapFigures();
    release = true;
    for (std::thread& t : threads)
        t.join();
    EXPECT_LE(figures.arenas, 2u);
}

} // namespace
