#include "platform/toolkit/report/ReportPool.h"
#include "testing/support/ThreadUses.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using wq::toolkit::detail::PoolAllocate;
using wq::toolkit::detail::PoolFree;

/** A block filled with its own mark, so that a block handed out twice shows as a broken mark. */
struct Block {
    unsigned char* bytes;
    std::size_t size;
    unsigned char mark;
};

Block Make(std::size_t size, unsigned char mark)
{
    auto* bytes = static_cast<unsigned char*>(PoolAllocate(size));
    std::memset(bytes, mark, size);
    return {bytes, size, mark};
}

bool Intact(const Block& block)
{
    for (std::size_t i = 0; i < block.size; ++i)
        if (block.bytes[i] != block.mark)
            return false;
    return true;
}

/** Sizes across every class and beyond the largest (which go to the general heap). */
std::size_t SizeOf(int i)
{
    return static_cast<std::size_t>(1 + (i * 37) % 300);
}

/** Blocks made on one thread, freed on another, threads that end with blocks in hand: every
 *  block handed out is its own, and stays its own while other threads take and give back. */
TEST(ReportPool, BlocksStayApartAcrossThreadsThatMakeFreeAndEnd)
{
    constexpr int kBlocks = 20000;
    std::vector<Block> made;
    std::thread maker([&] {
        for (int i = 0; i < kBlocks; ++i)
            made.push_back(Make(SizeOf(i), static_cast<unsigned char>(1 + i % 200)));
    });
    maker.join(); // ends with its free lists and the rest of its piece of a slab in hand

    // Another thread frees every other block and makes new ones; then it ends too.
    std::vector<Block> kept;
    std::vector<Block> remade;
    std::thread freer([&] {
        for (int i = 0; i < kBlocks; ++i) {
            if (i % 2 == 0) {
                PoolFree(made[static_cast<size_t>(i)].bytes, made[static_cast<size_t>(i)].size);
            } else {
                kept.push_back(made[static_cast<size_t>(i)]);
            }
        }
        for (int i = 0; i < kBlocks / 2; ++i)
            remade.push_back(Make(SizeOf(i + 7), 250));
    });
    freer.join();

    // This thread draws on what both ended threads handed back, while their blocks live.
    std::vector<Block> mine;
    for (int i = 0; i < kBlocks; ++i)
        mine.push_back(Make(SizeOf(i + 3), 251));

    for (const Block& block : kept)
        ASSERT_TRUE(Intact(block));
    for (const Block& block : remade)
        ASSERT_TRUE(Intact(block));
    for (const Block& block : mine)
        ASSERT_TRUE(Intact(block));
    for (const auto* blocks : {&kept, &remade, &mine})
        for (const Block& block : *blocks) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.bytes) % 16, 0u);
            PoolFree(block.bytes, block.size);
        }
}

/** Texts of every length around the pool's classes and beyond its largest block (general heap),
 *  empty ones with no block: each reads back whole and ended by a zero, also when a text is
 *  assigned a part of itself. */
TEST(ReportPool, TextsOfEveryLengthReadBackWhole)
{
    using wq::toolkit::detail::PoolText;
    for (std::size_t length : {0u, 1u, 5u, 6u, 7u, 13u, 14u, 125u, 126u, 127u, 1000u}) {
        std::u16string text;
        for (std::size_t i = 0; i < length; ++i)
            text.push_back(static_cast<char16_t>(u'a' + i % 26));
        PoolText stored(text);
        EXPECT_EQ(std::u16string(stored.View()), text) << length;
        EXPECT_EQ(std::u16string(stored.CStr()), text) << length;
        stored.Assign(stored.View().substr(length / 2)); // its own second half
        EXPECT_EQ(std::u16string(stored.View()), text.substr(length / 2)) << length;
        stored.Assign(u"");
        EXPECT_TRUE(stored.View().empty());
        EXPECT_EQ(stored.CStr()[0], u'\0');
    }
}

#if !defined(__SANITIZE_ADDRESS__) // the sanitizer's build takes every block from the heap
/** A thread that only frees (records made on the user-interface thread, deleted on a worker)
 *  hands its blocks back when it ends: a later thread is given those same blocks. */
TEST(ReportPool, AThreadThatOnlyFreesHandsItsBlocksBack)
{
    constexpr int kBlocks = 1000;
    constexpr std::size_t kSize = 48;
    std::vector<void*> made;
    std::thread maker([&] {
        for (int i = 0; i < kBlocks; ++i)
            made.push_back(PoolAllocate(kSize));
    });
    maker.join();
    std::thread freer([&] {
        for (void* block : made)
            PoolFree(block, kSize);
    });
    freer.join();

    const std::set<void*> freed(made.begin(), made.end());
    std::vector<void*> again;
    std::thread taker([&] {
        for (int i = 0; i < kBlocks; ++i)
            again.push_back(PoolAllocate(kSize));
    });
    taker.join();
    int reused = 0;
    for (void* block : again) {
        reused += freed.count(block) != 0 ? 1 : 0;
        PoolFree(block, kSize);
    }
    EXPECT_EQ(reused, kBlocks);
}

/** Memory made ready ahead, on this thread or the pool's worker, is what threads then cut their
 *  blocks from; the blocks are whole and apart as any others. */
TEST(ReportPool, MemoryMadeReadyAheadIsWhatLaterBlocksAreCutFrom)
{
    using wq::toolkit::detail::PoolPrepare;
    using wq::toolkit::detail::PoolPrepareLater;
    using wq::toolkit::detail::PoolReadyBytes;
    constexpr std::size_t kSlab = 2u << 20;
    const std::size_t before = PoolReadyBytes();
    ASSERT_EQ(2 * kSlab, PoolPrepare(2 * kSlab));
    EXPECT_EQ(before + 2 * kSlab, PoolReadyBytes());

    PoolPrepareLater(kSlab);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (PoolReadyBytes() < before + 3 * kSlab && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    ASSERT_EQ(before + 3 * kSlab, PoolReadyBytes()) << "the worker made its slab ready";

    // Blocks beyond what freed blocks and pieces of ended threads hold take the ready slabs.
    std::vector<Block> blocks;
    std::thread user([&] {
        for (int i = 0; PoolReadyBytes() > before && i < 200000; ++i)
            blocks.push_back(Make(256, static_cast<unsigned char>(1 + i % 250)));
    });
    user.join();
    EXPECT_LE(PoolReadyBytes(), before);
    for (const Block& block : blocks) {
        ASSERT_TRUE(Intact(block));
        PoolFree(block.bytes, block.size);
    }
}
/** Making memory ready ahead is a favour, also on the pool's worker: when the system has no more
 *  memory to give it makes what it can and says so, rather than throwing out of the worker (which
 *  would end the program). */
TEST(ReportPool, MemoryMadeReadyAheadStopsQuietlyWhenTheSystemHasNoMore)
{
    // the address space as it is now, and less than a slab more; then as much as the pool may
    // make ready: the child says 0 when it was told less was made, and nothing was thrown
    const auto prepareWithNoMemory = [] {
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (1u << 20);
        const rlimit bound{limit, limit};
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &bound) != 0)
            ::_exit(2);
        // (freed heap memory may still give a slab or two, never all that is asked)
        constexpr std::size_t kAsked = 256u << 20;
        ::_exit(wq::toolkit::detail::PoolPrepare(kAsked) < kAsked ? 0 : 3);
    };
    EXPECT_EXIT(prepareWithNoMemory(), ::testing::ExitedWithCode(0), "");
}
/** The end of a piece too small for the next block is handed out as a smaller block: 240-byte
 *  blocks leave 16 bytes at the end of every 64 KiB piece, and the 16-byte blocks asked for next
 *  are those ends, right behind the last 240-byte block of each piece. In a process of its own,
 *  whose pool has no blocks that earlier threads freed (those are handed out before new pieces
 *  are cut, so that in a process that has run other tests the large blocks may come from them
 *  and leave no ends). */
TEST(ReportPool, TheEndsOfPiecesTooSmallForABlockAreHandedOutAsSmallerBlocks)
{
    const auto endsHandedOut = [] {
        constexpr int kBlocks = 5000; // eighteen whole pieces of 273 blocks, and some
        constexpr std::size_t kLarge = 240;
        constexpr std::size_t kSmall = 16;
        std::set<std::uintptr_t> largeEnds;
        int behindALarge = 0;
        std::thread user([&] {
            for (int i = 0; i < kBlocks; ++i)
                largeEnds.insert(reinterpret_cast<std::uintptr_t>(PoolAllocate(kLarge)) + kLarge);
            for (int i = 0; i < 100; ++i)
                behindALarge += largeEnds.count(reinterpret_cast<std::uintptr_t>(PoolAllocate(kSmall))) != 0 ? 1 : 0;
        });
        user.join();
        // Each whole piece's end, and the first block cut behind the last large one.
        ::_exit(behindALarge == kBlocks / 273 + 1 ? 0 : 10 + behindALarge);
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a new process, not a copy of this one
    EXPECT_EXIT(endsHandedOut(), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, "fast");
}

/** Memory made ready on the pool's worker at the end of the process, from a static object's
 *  destructor that runs after the worker stopped: nothing happens (no worker starts again on a
 *  stopped one). */
TEST(ReportPool, MakingMemoryReadyFromAStaticObjectsEndDoesNothing)
{
    const auto askAtTheEnd = [] {
        /** Made before the worker, so ended after it. */
        struct AsksAtItsEnd {
            ~AsksAtItsEnd()
            {
                const std::size_t before = wq::test::ThreadCount();
                wq::toolkit::detail::PoolPrepareLater(2u << 20);
                ::_exit(wq::test::ThreadCount() == before ? 0 : 3);
            }
        };
        static AsksAtItsEnd asks;
        wq::toolkit::detail::PoolPrepareLater(2u << 20); // the worker starts
        std::exit(4); // ends the static objects (the worker first); the destructor above exits
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(askAtTheEnd(), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, "fast");
}
#endif

} // namespace
