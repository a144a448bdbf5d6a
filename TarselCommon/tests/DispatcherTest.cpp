#include "TarselCommon/dispatcher/CWinMsgDispatcher.h"

#include "platform/win/MessagePump.h"
#include "platform/win/WinMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace wq {
namespace {

// A few hidden windows that note which of them received what.
struct Windows {
    std::vector<std::string> log;
    std::vector<std::unique_ptr<win::MessageWindow>> windows;

    HWND Add(const std::string& name)
    {
        windows.push_back(std::make_unique<win::MessageWindow>(
            [this, name](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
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
        EXPECT_EQ(dispatcher.GetWindows(kMsg), (std::vector<HWND>{x, z}));
    }
    CWinMsgDispatcher dispatcher;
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

std::u16string g_alert;

TEST(DispatcherTest, NamedInstances)
{
    g_alert.clear();
    const auto previous = CWinMsgDispatcher::SetAlertHook([](const char16_t* text) { g_alert = text; });
    EXPECT_EQ(CWinMsgDispatcher::GetInstance(u"Msg-Dispatcher-PELION"),
              CWinMsgDispatcher::GetInstance(u"Msg-Dispatcher-PELION"));
    EXPECT_NE(CWinMsgDispatcher::GetInstance(u"Msg-Dispatcher-VCP"),
              CWinMsgDispatcher::GetInstance(u"Msg-Dispatcher-Pattern"));
    EXPECT_EQ(CWinMsgDispatcher::GetInstance(u"msg-dispatcher-pelion"), nullptr);
    EXPECT_EQ(g_alert, u"Undefined CWinMsgDispatcher Name");
    CWinMsgDispatcher::SetAlertHook(previous);
}

} // namespace
} // namespace wq
