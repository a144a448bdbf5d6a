#include "xutil/heap_figures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <memory>

namespace {

TEST(HeapFigures, CountBlocksInUseAndGiveThemBackWhenFreed)
{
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
