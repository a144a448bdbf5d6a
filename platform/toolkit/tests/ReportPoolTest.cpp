#include "platform/toolkit/report/ReportPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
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

/** The end of a piece too small for the next block is kept as a smaller block: 240-byte blocks
 *  leave 16 bytes at the end of every 64 KiB piece, and the 16-byte blocks asked for next are
 *  those ends, right behind the last 240-byte block of each piece. */
TEST(ReportPool, TheEndsOfPiecesTooSmallForABlockAreHandedOutAsSmallerBlocks)
{
    constexpr int kBlocks = 5000; // about eighteen pieces
    constexpr std::size_t kLarge = 240;
    constexpr std::size_t kSmall = 16;
    std::set<std::uintptr_t> largeEnds;
    int behindALarge = 0;
    std::thread user([&] {
        std::vector<void*> large;
        for (int i = 0; i < kBlocks; ++i) {
            large.push_back(PoolAllocate(kLarge));
            largeEnds.insert(reinterpret_cast<std::uintptr_t>(large.back()) + kLarge);
        }
        std::vector<void*> small;
        for (int i = 0; i < 100; ++i) {
            small.push_back(PoolAllocate(kSmall));
            // Only the first small block could lie behind a large one without the ends kept.
            behindALarge += i > 0 && largeEnds.count(reinterpret_cast<std::uintptr_t>(small.back())) != 0 ? 1 : 0;
        }
        for (void* block : large)
            PoolFree(block, kLarge);
        for (void* block : small)
            PoolFree(block, kSmall);
    });
    user.join();
    EXPECT_GE(behindALarge, 5);
}
#endif

} // namespace
