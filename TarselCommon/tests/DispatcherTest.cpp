/*
 * Checks a dispatcher that keeps a list of windows per message and sends or posts to them in order
 * or in reverse. Hidden windows write their names into a log, which is compared with the order
 * expected. Sent messages are in the log when the call returns, posted ones only after the thread
 * has pumped its queue. Windows that are destroyed, before a delivery or in the middle of one,
 * must neither receive the message nor stay in the list.
 */
#include "TarselCommon/dispatcher/CWinMsgDispatcher.h"

#include "platform/win/MessagePump.h"
#include "platform/win/WinMessages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace wq {
namespace {

// A few hidden windows that note which of them received what.
struct Windows {
    // Declared before the windows and so destroyed after them, because their callbacks hold a
    // pointer to this object and write here. For the same reason an instance must not be copied or
    // moved once it has windows.
    std::vector<std::string> log;
    std::vector<std::unique_ptr<win::MessageWindow>> windows;

    HWND Add(const std::string& name)
    {
        windows.push_back(std::make_unique<win::MessageWindow>(
            [this, name](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
                // Registered messages have numbers from 0xC000 up; system messages lie below and
                // would spoil the log.
                if (msg >= 0xC000) // not the destruction messages
                    log.push_back(name);
                return 0;
            }));
        windows.back()->Create();
        return windows.back()->GetSafeHwnd();
    }
};

const UINT kMsg = RegisterWindowMessageW(u"wm_BK_MSG_DISPATCHER_TEST");

TEST(DispatcherTest, DeliversInOrderAndReverseAndStoresEachWindowOnce)
{
    CWinMsgDispatcher dispatcher;
    Windows w;
    HWND a = w.Add("A"), b = w.Add("B"), c = w.Add("C");
    EXPECT_TRUE(dispatcher.Reg(a, kMsg));
    EXPECT_TRUE(dispatcher.Reg(b, kMsg));
    EXPECT_TRUE(dispatcher.Reg(b, kMsg)); // twice: stored once, still true
    EXPECT_TRUE(dispatcher.Reg(c, kMsg));

    dispatcher.SendMessageW(kMsg, 0, 0);
    EXPECT_EQ(w.log, (std::vector<std::string>{"A", "B", "C"}));
    w.log.clear();
    dispatcher.ReverserSendMessage(kMsg, 0, 0);
    EXPECT_EQ(w.log, (std::vector<std::string>{"C", "B", "A"}));
    w.log.clear();
    dispatcher.PostMessageW(kMsg, 0, 0);
    EXPECT_TRUE(w.log.empty()); // posted: arrives through the loop
    win::PumpMessagesUntil([&] { return w.log.size() == 3; }, 2000);
    EXPECT_EQ(w.log, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(DispatcherTest, DeadWindowsAreSkippedAndDropped)
{
    Windows w;
    HWND a = w.Add("A"), b = w.Add("B"), c = w.Add("C");
    for (bool reverse : {false, true}) {
        CWinMsgDispatcher dispatcher;
        Windows local;
        HWND x = local.Add("A"), y = local.Add("B"), z = local.Add("C");
        for (HWND h : {x, y, z})
            dispatcher.Reg(h, kMsg);
        DestroyWindow(y);
        if (reverse)
            dispatcher.ReverserSendMessage(kMsg, 0, 0);
        else
            dispatcher.SendMessageW(kMsg, 0, 0);
        EXPECT_EQ(local.log, reverse ? (std::vector<std::string>{"C", "A"})
                                     : (std::vector<std::string>{"A", "C"}));
        // The list keeps registration order even after a reverse delivery.
        EXPECT_EQ(dispatcher.GetWindows(kMsg), (std::vector<HWND>{x, z}));
    }
    CWinMsgDispatcher dispatcher;
    // A handle whose window is gone is refused at registration, like a null one.
    DestroyWindow(c);
    EXPECT_FALSE(dispatcher.Reg(c, kMsg));
    EXPECT_FALSE(dispatcher.Reg(static_cast<HWND>(nullptr), kMsg));
    (void)a;
    (void)b;
}

TEST(DispatcherTest, UnregisterKeepsEntryAndUnregisterAllClearsEveryMessage)
{
    const UINT other = RegisterWindowMessageW(u"wm_BK_MSG_DISPATCHER_OTHER");
    CWinMsgDispatcher dispatcher;
    Windows w;
    HWND a = w.Add("A");
    dispatcher.Reg(a, kMsg);
    dispatcher.UnReg(a, kMsg);
    dispatcher.SendMessageW(kMsg, 0, 0);
    EXPECT_TRUE(w.log.empty());
    dispatcher.Reg(a, kMsg);
    dispatcher.Reg(a, other);
    // Without a message number the window leaves both lists it had joined.
    dispatcher.UnReg(a);
    EXPECT_TRUE(dispatcher.GetWindows(kMsg).empty());
    EXPECT_TRUE(dispatcher.GetWindows(other).empty());
}

TEST(DispatcherTest, HandlerMayChangeTheListDuringDelivery)
{
    CWinMsgDispatcher dispatcher;
    Windows w;
    HWND b = w.Add("B");
    HWND c = w.Add("C");
    std::vector<std::string> log;
    // Runs inside SendMessageW, since a send to a window of the same thread calls its procedure
    // directly. The list therefore changes in the middle of a delivery: B dies before its turn,
    // and C still gets the message once.
    win::MessageWindow a([&](HWND self, UINT, WPARAM, LPARAM) -> LRESULT {
        log.push_back("A");
        dispatcher.UnReg(self, kMsg); // itself
        DestroyWindow(b);             // and another one
        dispatcher.Reg(c, kMsg);      // already there: no second delivery
        return 0;
    });
    a.Create();
    dispatcher.Reg(a.GetSafeHwnd(), kMsg);
    dispatcher.Reg(b, kMsg);
    dispatcher.Reg(c, kMsg);
    dispatcher.SendMessageW(kMsg, 0, 0);
    EXPECT_EQ(log, std::vector<std::string>{"A"});
    EXPECT_EQ(w.log, std::vector<std::string>{"C"});
}

TEST(DispatcherTest, ADestroyedPageIsForgottenAtOnceAndANewPageGetsOnlyItsOwnMessages)
{
    const UINT other = RegisterWindowMessageW(u"wm_BK_MSG_DISPATCHER_OTHER");
    CWinMsgDispatcher dispatcher;
    Windows w;
    HWND page = w.Add("page"), frame = w.Add("frame"), detached = w.Add("detached");
    for (UINT msg : {kMsg, other})
        for (HWND h : {page, frame, detached})
            dispatcher.Reg(h, msg);

    // Gone from every list as its window goes, before any delivery: also a handle taken out of
    // the table without its last messages.
    DestroyWindow(page);
    win::DetachWindow(detached);
    EXPECT_EQ(dispatcher.GetWindows(kMsg), std::vector<HWND>{frame});
    EXPECT_EQ(dispatcher.GetWindows(other), std::vector<HWND>{frame});
    dispatcher.SendMessageW(kMsg, 0, 0);
    EXPECT_EQ(w.log, std::vector<std::string>{"frame"});

    // The page opened again has a window of its own, registered for one message only.
    w.log.clear();
    HWND again = w.Add("again");
    // Were the old handle value given out again, a stale registration could reach the new window.
    EXPECT_NE(again, page);
    dispatcher.Reg(again, kMsg);
    dispatcher.SendMessageW(other, 0, 0);
    EXPECT_EQ(w.log, std::vector<std::string>{"frame"});
    w.log.clear();
    dispatcher.ReverserSendMessage(kMsg, 0, 0);
    // frame has been registered since the start and again came last, so the reverse order begins
    // with again.
    EXPECT_EQ(w.log, (std::vector<std::string>{"again", "frame"}));
}

TEST(DispatcherTest, AWindowDestroyedWhileAnotherThreadDeliversIsForgottenAfterwards)
{
    // The other thread holds the dispatcher while its send waits for this thread: the window that
    // goes meanwhile is noted, not waited for, and forgotten by the dispatcher's next call.
    CWinMsgDispatcher dispatcher;
    Windows w;
    HWND gone = w.Add("gone");
    win::MessageWindow handler([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
        // Runs on the thread that created both windows, which DestroyWindow requires, though the
        // send came from the other thread.
        if (msg == kMsg)
            DestroyWindow(gone);
        return 0;
    });
    handler.Create();
    dispatcher.Reg(handler.GetSafeHwnd(), kMsg);
    dispatcher.Reg(gone, kMsg);
    std::atomic<bool> sent{false};
    std::thread sender([&] {
        dispatcher.SendMessageW(kMsg, 0, 0);
        sent = true;
    });
    // The sender can return only while this thread handles messages, so the pump has to come
    // before join; joining first would leave each thread waiting for the other.
    EXPECT_TRUE(win::PumpMessagesUntil([&] { return sent.load(); }, 20000));
    sender.join();
    EXPECT_TRUE(w.log.empty()); // destroyed before its turn
    EXPECT_EQ(dispatcher.GetWindows(kMsg), std::vector<HWND>{handler.GetSafeHwnd()});
}

// At namespace scope so that the hook, a lambda without captures, can reach it.
std::u16string g_alert;

TEST(DispatcherTest, NamedInstances)
{
    g_alert.clear();
    // The earlier hook is kept and put back at the end, so later tests do not write into g_alert.
    const auto previous = CWinMsgDispatcher::SetAlertHook([](const char16_t* text) { g_alert = text; });
    EXPECT_EQ(CWinMsgDispatcher::GetInstance(u"Msg-Dispatcher-PELION"),
              CWinMsgDispatcher::GetInstance(u"Msg-Dispatcher-PELION"));
    EXPECT_NE(CWinMsgDispatcher::GetInstance(u"Msg-Dispatcher-VCP"),
              CWinMsgDispatcher::GetInstance(u"Msg-Dispatcher-Pattern"));
    // Names are matched by exact case: the lower-case form of a known name gives null and raises
    // the alert instead of making a new instance.
    EXPECT_EQ(CWinMsgDispatcher::GetInstance(u"msg-dispatcher-pelion"), nullptr);
    EXPECT_EQ(g_alert, u"Undefined CWinMsgDispatcher Name");
    CWinMsgDispatcher::SetAlertHook(previous);
}

} // namespace
} // namespace wq
