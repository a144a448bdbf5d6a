#include "platform/win/WinKernel.h"

#include "platform/win/WinError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <thread>

namespace {

TEST(WinKernelTest, AutoResetEventReleasesOneWaitAndResetsItself)
{
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    ASSERT_TRUE(SetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);

    // A waiter on another thread is released by SetEvent (the start/stop hand-over of clients).
    std::thread waiter([event] { EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0); });
    SetEvent(event);
    waiter.join();
    EXPECT_TRUE(CloseHandle(event));
}

TEST(WinKernelTest, ManualResetEventStaysSignalledUntilReset)
{
    HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    ResetEvent(event);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    CloseHandle(event);
}

TEST(WinKernelTest, ClosedOrUnknownHandleIsRefused)
{
    HANDLE event = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    ASSERT_TRUE(CloseHandle(event));
    EXPECT_FALSE(CloseHandle(event));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
    EXPECT_FALSE(SetEvent(event));
    EXPECT_EQ(WaitForSingleObject(INVALID_HANDLE_VALUE, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    // Named events are not offered.
    EXPECT_EQ(CreateEventW(nullptr, FALSE, FALSE, u"name"), nullptr);
    // A new handle never takes a closed one's number.
    HANDLE next = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    EXPECT_NE(next, event);
    CloseHandle(next);
}

TEST(WinKernelTest, CriticalSectionIsReentrantAndExcludesOtherThreads)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EnterCriticalSection(&section);
    std::atomic<int> otherGotIt{-1};
    std::thread([&] { otherGotIt = TryEnterCriticalSection(&section); }).join();
    EXPECT_EQ(otherGotIt, FALSE);
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    std::thread([&] {
        otherGotIt = TryEnterCriticalSection(&section);
        if (otherGotIt)
            LeaveCriticalSection(&section);
    }).join();
    EXPECT_EQ(otherGotIt, TRUE);
    DeleteCriticalSection(&section);
}

TEST(WinKernelTest, TickCountFollowsAReplaceableSourceAndWraps)
{
    uint64_t now = 0x1FFFFFFF0ULL;
    wq::win::SetTickSource([&] { return now; });
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    EXPECT_EQ(GetTickCount64(), 0x1FFFFFFF0ULL);
    now += 0x20;
    EXPECT_EQ(GetTickCount(), 0x10u);
    EXPECT_EQ(timeGetTime(), 0x10u);
    wq::win::SetTickSource({});

    DWORD first = GetTickCount();
    Sleep(2);
    EXPECT_GE(static_cast<DWORD>(GetTickCount() - first), 2u);
}

TEST(WinKernelTest, SystemTimeAsFileTimeCountsFrom1601)
{
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    uint64_t value = static_cast<uint64_t>(ft.dwHighDateTime) << 32 | ft.dwLowDateTime;
    int64_t unixSeconds = static_cast<int64_t>(value / 10000000ULL) - 11644473600LL;
    EXPECT_LE(std::llabs(unixSeconds - static_cast<int64_t>(std::time(nullptr))), 2);
}

} // namespace
