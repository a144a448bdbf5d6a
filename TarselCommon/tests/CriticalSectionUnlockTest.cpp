/*
 * Checks that a guard holds a critical section from construction until Unlock or the end of its
 * scope, and leaves it just once.
 */
#include "TarselCommon/xml/CCriticalSectionUnlock.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Tries from a second thread, because a critical section lets its owner enter again and a try from
// the test's own thread would succeed even while the guard holds it.
bool HeldByAnotherThread(CRITICAL_SECTION& section)
{
    std::atomic<bool> taken{false};
    std::thread probe([&] {
        if (TryEnterCriticalSection(&section)) {
            taken = true;
            LeaveCriticalSection(&section);
        }
    });
    probe.join();
    return !taken;
}

TEST(CriticalSectionUnlockTest, HoldsUntilUnlockOrScopeEndAndUnlocksOnce)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    {
        CCriticalSectionUnlock guard(&section);
        EXPECT_TRUE(HeldByAnotherThread(section));
        guard.Unlock();
        EXPECT_FALSE(HeldByAnotherThread(section));
        guard.Unlock(); // a second call leaves nothing more
    }
    EXPECT_FALSE(HeldByAnotherThread(section));
    {
        CCriticalSectionUnlock guard(&section);
        EXPECT_TRUE(HeldByAnotherThread(section));
    }
    EXPECT_FALSE(HeldByAnotherThread(section));
    DeleteCriticalSection(&section);
}

} // namespace
