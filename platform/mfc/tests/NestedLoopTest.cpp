/*
 * Checks that a message handler can run a message loop of its own and still receive the timer
 * ticks and posted messages it waits for. In both window classes a handler calls
 * PumpMessagesUntil, which dispatches further messages to the same object while that handler is
 * still on the stack; the members those messages change are what ends the wait.
 */
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Wnd.h"
#include "platform/win/MessagePump.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kLoopDialog = 910;
constexpr UINT kStart = WM_APP + 1;
constexpr UINT kAnswer = WM_APP + 2;
constexpr UINT kWaitMs = 10000; //< generous: each wait ends on its condition

HINSTANCE LoopModule()
{
    using namespace wq::mfc;
    DialogTemplate t;
    t.id = kLoopDialog;
    t.cx = 100;
    t.cy = 50;
    static const HINSTANCE module = RegisterResourceModule(u"LoopDialogs.dll", {t});
    return module;
}

/** A window whose timer handler waits in a loop of its own for further ticks of the same timer. */
class Ticker : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    int ticks = 0;
    int depth = 0;
    bool waited = false;
    void OnTimer(UINT_PTR)
    {
        ++ticks;
        // A tick that arrives during the wait below is counted and nothing more; without this
        // return it would begin a wait inside the wait.
        if (depth > 0)
            return;
        ++depth;
        const int seen = ticks;
        // The first tick leaves seen at 1, so the wait ends when ticks reaches 4, the least count
        // the test accepts.
        waited = wq::win::PumpMessagesUntil([&] { return ticks >= seen + 3; }, kWaitMs);
        --depth;
        KillTimer(1);
    }
};
BEGIN_MESSAGE_MAP(Ticker, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

/** A modal dialog that, once running, waits for a reply it posted itself and for its timer in a
 *  nested loop, then ends. */
class Waiter : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    Waiter() : CDialog(kLoopDialog) {}
    std::vector<UINT> seen;
    int ticks = 0;
    bool waited = false;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        PostMessage(kStart);
        return TRUE;
    }
    LRESULT OnStart(WPARAM, LPARAM)
    {
        seen.push_back(kStart);
        SetTimer(7, 10, nullptr);
        PostMessage(kAnswer);
        // OnStart has already put kStart in seen, so a size of 2 means the reply has come too.
        waited = wq::win::PumpMessagesUntil([&] { return seen.size() == 2 && ticks >= 2; }, kWaitMs);
        KillTimer(7);
        EndDialog(IDOK);
        return 0;
    }
    LRESULT OnAnswer(WPARAM, LPARAM)
    {
        seen.push_back(kAnswer);
        return 0;
    }
    void OnTimer(UINT_PTR) { ++ticks; }
};
BEGIN_MESSAGE_MAP(Waiter, CDialog)
    ON_MESSAGE(kStart, &Waiter::OnStart)
    ON_MESSAGE(kAnswer, &Waiter::OnAnswer)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(NestedLoopTest, ATimersHandlerWaitingInALoopStillSeesItsTimerTick)
{
    Ticker ticker;
    ASSERT_TRUE(ticker.CreateEx(0, u"TestWindow", u"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ticker.SetTimer(1, 10, nullptr);
    // ticks turns positive before the handler's own wait is over; depth back at 0 tells that
    // waited has been set.
    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return ticker.ticks > 0 && ticker.depth == 0; }, kWaitMs));
    EXPECT_TRUE(ticker.waited);
    EXPECT_GE(ticker.ticks, 4);
}

TEST(NestedLoopTest, AModalDialogsHandlerWaitsForItsPostedReplyAndTimerThenEnds)
{
    wq::mfc::ResourceScope scope(LoopModule());
    Waiter waiter;
    EXPECT_EQ(waiter.DoModal(), IDOK);
    EXPECT_TRUE(waiter.waited);
    EXPECT_EQ(waiter.seen, (std::vector<UINT>{kStart, kAnswer}));
}

} // namespace
