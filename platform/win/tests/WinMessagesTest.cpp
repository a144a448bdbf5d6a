#include "platform/win/WinMessages.h"

#include "platform/win/MessagePump.h"
#include "platform/win/WinError.h"
#include "platform/win/tests/QtTestApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using wq::win::MessageWindow;
using wq::win::PumpMessagesUntil;

namespace {

constexpr uint32_t kPatienceMs = 5000; // upper bound only; the tests end as soon as they can

constexpr UINT kTestMessage = WM_USER + 1;

/** A window on another thread, pumping until the test lets it go. */
class WorkerWindow {
public:
    explicit WorkerWindow(MessageWindow::Handler handler)
    {
        m_thread = std::thread([this, handler] {
            MessageWindow window(handler);
            window.Create();
            m_hwnd = window.GetSafeHwnd();
            PumpMessagesUntil([this] { return m_stop.load(); }, 60000);
        });
        while (!m_hwnd.load())
            std::this_thread::yield();
    }
    ~WorkerWindow()
    {
        m_stop = true;
        m_thread.join();
    }
    HWND Handle() const { return m_hwnd; }

private:
    std::atomic<HWND> m_hwnd{nullptr};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST(WinMessagesTest, PostsFromSeveralThreadsArriveInOrderOnTheWindowThread)
{
    constexpr int kSenders = 4;
    constexpr int kPerSender = 300;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<WPARAM>> received(kSenders);
    bool allOnMainThread = true;
    MessageWindow window([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == kTestMessage) {
            allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
            received.at(static_cast<size_t>(lParam)).push_back(wParam);
        }
        return 0;
    });
    ASSERT_TRUE(window.Create());
    HWND hwnd = window.GetSafeHwnd();

    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        senders.emplace_back([hwnd, s] {
            for (int i = 0; i < kPerSender; ++i)
                ASSERT_TRUE(PostMessageW(hwnd, kTestMessage, static_cast<WPARAM>(i), s));
        });
    }
    for (auto& sender : senders)
        sender.join();
    auto total = [&] {
        size_t n = 0;
        for (auto& list : received)
            n += list.size();
        return n;
    };
    ASSERT_TRUE(PumpMessagesUntil([&] { return total() == kSenders * kPerSender; }, kPatienceMs));
    EXPECT_TRUE(allOnMainThread);
    for (auto& list : received) {
        ASSERT_EQ(list.size(), static_cast<size_t>(kPerSender));
        for (int i = 0; i < kPerSender; ++i)
            EXPECT_EQ(list[static_cast<size_t>(i)], static_cast<WPARAM>(i));
    }
}

TEST(WinMessagesTest, SendFromWorkerBlocksUntilHandledOnTheWindowThread)
{
    const auto mainThread = std::this_thread::get_id();
    std::atomic<bool> handled{false};
    std::atomic<bool> ranOnMainThread{false};
    MessageWindow window([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message != kTestMessage)
            return 0;
        ranOnMainThread = std::this_thread::get_id() == mainThread;
        handled = true;
        return static_cast<LRESULT>(wParam) * 1000 + lParam;
    });
    ASSERT_TRUE(window.Create());

    std::atomic<bool> returned{false};
    LRESULT result = 0;
    bool handledWhenReturned = false;
    std::thread worker([&] {
        result = SendMessageW(window.GetSafeHwnd(), kTestMessage, 42, 7);
        handledWhenReturned = handled;
        returned = true;
    });
    // The main thread has not pumped yet, so the worker cannot have returned.
    EXPECT_FALSE(returned.load());
    ASSERT_TRUE(PumpMessagesUntil([&] { return returned.load(); }, kPatienceMs));
    worker.join();
    EXPECT_EQ(result, 42007);
    EXPECT_TRUE(handledWhenReturned);
    EXPECT_TRUE(ranOnMainThread);
}

TEST(WinMessagesTest, SendOnOwnThreadIsDirect)
{
    MessageWindow window([](HWND, UINT, WPARAM wParam, LPARAM) -> LRESULT { return wParam + 1; });
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(SendMessageW(window.GetSafeHwnd(), kTestMessage, 9, 0), 10);
}

TEST(WinMessagesTest, ThreadsSendingToEachOtherDoNotDeadlock)
{
    // Main sends to the worker's window; while handling it, the worker sends back to the main
    // thread's window, which the main thread serves while it waits for its own send.
    MessageWindow mainWindow([](HWND, UINT, WPARAM wParam, LPARAM) -> LRESULT { return wParam * 10; });
    ASSERT_TRUE(mainWindow.Create());
    HWND mainHwnd = mainWindow.GetSafeHwnd();
    WorkerWindow worker([mainHwnd](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        if (message != kTestMessage)
            return 0;
        return SendMessageW(mainHwnd, kTestMessage, wParam + 1, 0) + 3;
    });
    EXPECT_EQ(SendMessageW(worker.Handle(), kTestMessage, 4, 0), 53);
}

TEST(WinMessagesTest, DestroyedWindowHandleIsRefusedAndNeverReused)
{
    std::vector<UINT> seen;
    bool aliveDuringDestroy = false;
    MessageWindow window([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> LRESULT {
        seen.push_back(message);
        if (message == WM_DESTROY)
            aliveDuringDestroy = IsWindow(hwnd) != FALSE;
        return 0;
    });
    ASSERT_TRUE(window.Create());
    HWND hwnd = window.GetSafeHwnd();
    ASSERT_TRUE(IsWindow(hwnd));
    ASSERT_TRUE(PostMessageW(hwnd, kTestMessage, 0, 0)); // still queued when destroyed
    window.Destroy();

    EXPECT_TRUE(aliveDuringDestroy);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(PostMessageW(hwnd, kTestMessage, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(SendMessageW(hwnd, kTestMessage, 0, 0), 0);
    EXPECT_EQ(SetTimer(hwnd, 1, 10, nullptr), 0u);
    EXPECT_FALSE(IsWindow(nullptr));
    wq::win::PumpMessages();
    EXPECT_EQ(seen, (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY})); // the queued post was dropped

    std::set<HWND> handles{hwnd};
    for (int i = 0; i < 500; ++i) {
        MessageWindow other([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
        ASSERT_TRUE(other.Create());
        EXPECT_TRUE(handles.insert(other.GetSafeHwnd()).second);
    }
}

TEST(WinMessagesTest, WindowOfEndedThreadIsGoneAndForeignDestroyIsRefused)
{
    HWND stale = nullptr;
    {
        WorkerWindow worker([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 1; });
        stale = worker.Handle();
        EXPECT_EQ(SendMessageW(stale, kTestMessage, 0, 0), 1);
        EXPECT_FALSE(DestroyWindow(stale));
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        EXPECT_FALSE(KillTimer(stale, 1));
        EXPECT_TRUE(IsWindow(stale));
    }
    EXPECT_FALSE(IsWindow(stale));
    EXPECT_EQ(SendMessageW(stale, kTestMessage, 0, 0), 0);
}

TEST(WinMessagesTest, RegisteredNamesMapToOneIdInTheRegisteredRange)
{
    UINT a = RegisterWindowMessageW(u"wm_BK_MSG_DATA_RECEIVED_XML");
    UINT b = RegisterWindowMessageW(u"wm_BK_MSG_DATA_RECEIVED_JPG");
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_GE(b, 0xC000u);
    EXPECT_NE(a, b);
    EXPECT_EQ(RegisterWindowMessageW(u"wm_BK_MSG_DATA_RECEIVED_XML"), a);
    EXPECT_EQ(RegisterWindowMessageW(u"WM_bk_msg_data_received_xml"), a);
    EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
    EXPECT_EQ(RegisterWindowMessageW(nullptr), 0u);

    std::vector<UINT> fromThreads(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < fromThreads.size(); ++i)
        threads.emplace_back([&, i] { fromThreads[i] = RegisterWindowMessageW(u"uMsgPelionAppRestore"); });
    for (auto& t : threads)
        t.join();
    for (UINT id : fromThreads)
        EXPECT_EQ(id, fromThreads.front());
}

TEST(WinMessagesTest, TimersFireWithTheirIdAndStop)
{
    std::vector<WPARAM> ticks;
    MessageWindow window([&](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        if (message == WM_TIMER)
            ticks.push_back(wParam);
        return 0;
    });
    ASSERT_TRUE(window.Create());
    HWND hwnd = window.GetSafeHwnd();
    auto count = [&](WPARAM id) { return std::count(ticks.begin(), ticks.end(), id); };

    ASSERT_EQ(SetTimer(hwnd, 3, 15, nullptr), 3u);
    ASSERT_EQ(SetTimer(hwnd, 9, 20, nullptr), 9u);
    ASSERT_TRUE(PumpMessagesUntil([&] { return count(3) >= 3 && count(9) >= 2; }, kPatienceMs));
    EXPECT_TRUE(KillTimer(hwnd, 3));
    EXPECT_FALSE(KillTimer(hwnd, 3));
    EXPECT_FALSE(KillTimer(hwnd, 4));

    // With timer 3 stopped, timer 9 goes on alone.
    auto stopped = count(3);
    auto before = count(9);
    ASSERT_TRUE(PumpMessagesUntil([&] { return count(9) >= before + 3; }, kPatienceMs));
    EXPECT_EQ(count(3), stopped);

    // A timer set from another thread than the window's is refused.
    UINT_PTR foreign = 1;
    std::thread([&] { foreign = SetTimer(hwnd, 5, 10, nullptr); }).join();
    EXPECT_EQ(foreign, 0u);

    // Destroying the window ends its timers.
    window.Destroy();
    auto atDestroy = ticks.size();
    wq::win::PumpMessagesUntil([] { return false; }, 60);
    EXPECT_EQ(ticks.size(), atDestroy);
}

TEST(WinMessagesTest, HandlerMayDestroyItsOwnWindowFromATimer)
{
    int ticks = 0;
    MessageWindow window([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == WM_TIMER) {
            ++ticks;
            KillTimer(hwnd, 1);
            DestroyWindow(hwnd);
        }
        return 0;
    });
    ASSERT_TRUE(window.Create());
    HWND hwnd = window.GetSafeHwnd();
    ASSERT_EQ(SetTimer(hwnd, 1, 10, nullptr), 1u);
    ASSERT_TRUE(PumpMessagesUntil([&] { return !IsWindow(hwnd); }, kPatienceMs));
    EXPECT_EQ(ticks, 1);
}

} // namespace
