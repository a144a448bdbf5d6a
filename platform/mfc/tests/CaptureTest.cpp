#include "platform/mfc/Controls.h"
#include "platform/mfc/KeyboardGrab.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/QtBridge.h"
#include "platform/win/MessagePump.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

/** A window that notes when it loses the mouse and whether it was still whole then. */
class CaptureHolder : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    std::vector<HWND> lostTo;
    bool lostAfterDestroy = false;
    bool destroyed = false;
    void OnCaptureChanged(CWnd* wnd)
    {
        lostTo.push_back(wnd ? wnd->GetSafeHwnd() : nullptr);
        lostAfterDestroy = destroyed;
    }
    void OnDestroy() { destroyed = true; }
};

BEGIN_MESSAGE_MAP(CaptureHolder, CWnd)
    ON_WM_CAPTURECHANGED()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

struct Windows {
    CWnd frame;
    CaptureHolder holder; //< a child of the frame
    CWnd other;    //< another child
    Windows()
    {
        frame.CreateEx(0, u"TestWindow", u"Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0);
        holder.Create(u"TestWindow", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &frame, 1);
        other.Create(u"TestWindow", u"", WS_CHILD | WS_VISIBLE, CRect(60, 0, 110, 50), &frame, 2);
    }
};

struct LossCase {
    std::string name;
    std::function<void(Windows&)> act;
    bool toOther; //< the other window took the mouse (else nobody holds it)
};
// Printed by name: gtest would print the bytes of the case, and the listed test names with them.
void PrintTo(const LossCase& c, std::ostream* os)
{
    *os << c.name;
}

class CaptureLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(CaptureLoss, TheHolderHearsOnceWhoTookTheMouse)
{
    Windows w;
    ASSERT_EQ(w.holder.SetCapture(), nullptr);
    ASSERT_EQ(CWnd::GetCapture(), &w.holder);
    const HWND other = w.other.GetSafeHwnd();
    GetParam().act(w);
    ASSERT_EQ(w.holder.lostTo.size(), 1u);
    EXPECT_EQ(w.holder.lostTo[0], GetParam().toOther ? other : nullptr);
    EXPECT_FALSE(w.holder.lostAfterDestroy);
    EXPECT_EQ(::GetCapture(), GetParam().toOther ? other : nullptr);
    ::ReleaseCapture();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CaptureLoss,
    ::testing::Values(LossCase{"AnotherWindowTakesIt", [](Windows& w) { w.other.SetCapture(); }, true},
                      LossCase{"Released", [](Windows&) { ::ReleaseCapture(); }, false},
                      LossCase{"ItsFrameDisabled", [](Windows& w) { w.frame.EnableWindow(FALSE); }, false},
                      LossCase{"Destroyed", [](Windows& w) { w.holder.DestroyWindow(); }, false},
                      LossCase{"AGrabOutsideTheLayer",
                               [](Windows&) {
                                   QWidget stranger;
                                   stranger.show();
                                   stranger.grabMouse();
                                   ::GetCapture(); // the layer learns of it when next asked
                                   stranger.releaseMouse();
                               },
                               false}),
    [](const auto& info) { return info.param.name; });

TEST(CaptureTest, TakingItAgainOrDisablingAnotherWindowKeepsIt)
{
    Windows w;
    w.holder.SetCapture();
    EXPECT_EQ(w.holder.SetCapture(), &w.holder);
    w.other.EnableWindow(FALSE);
    wq::win::PumpMessages();
    EXPECT_TRUE(w.holder.lostTo.empty());
    EXPECT_EQ(CWnd::GetCapture(), &w.holder);
    ::ReleaseCapture();
    EXPECT_EQ(w.holder.lostTo.size(), 1u);
    ::ReleaseCapture(); // nobody holds it: nobody hears
    EXPECT_EQ(w.holder.lostTo.size(), 1u);
}

/** How a kiosk frame stops holding the keyboard. */
struct GrabEnd {
    std::string name;
    std::function<void(CWnd& frame)> act;
};
void PrintTo(const GrabEnd& c, std::ostream* os)
{
    *os << c.name;
}

class KeyboardGrabEnd : public ::testing::TestWithParam<GrabEnd> {};

TEST_P(KeyboardGrabEnd, TheHoldLeavesKeysToTheFocusedWindowAndEndsWithIt)
{
    Windows w;
    // Asked for through a child: its top-level window holds the keyboard. Offscreen the window
    // system has no grab to give, which the answer says.
    EXPECT_FALSE(wq::mfc::GrabKeyboard(w.holder.GetSafeHwnd(), TRUE));
    EXPECT_EQ(wq::mfc::GetKeyboardGrab(), w.frame.GetSafeHwnd());

    // A dialog's edit in another window still gets what is typed there, not the holding window
    // (keys enter through the dialog's window, as the window system delivers them).
    CWnd dialog;
    dialog.CreateEx(0, u"TestWindow", u"Dialog", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0);
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 24), &dialog, 7));
    edit.SetFocus();
    QWindow* delivering = wq::mfc::WidgetOf(dialog)->windowHandle();
    ASSERT_NE(delivering, nullptr);
    for (char c : std::string("ok7"))
        QTest::keyClick(delivering, c);
    CString typed;
    edit.GetWindowText(typed);
    EXPECT_EQ(typed.ToUtf8(), "ok7");
    EXPECT_EQ(wq::mfc::GetKeyboardGrab(), w.frame.GetSafeHwnd());

    GetParam().act(w.frame);
    EXPECT_EQ(wq::mfc::GetKeyboardGrab(), nullptr);
    dialog.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KeyboardGrabEnd,
    ::testing::Values(GrabEnd{"GivenBack", [](CWnd&) { wq::mfc::GrabKeyboard(nullptr, FALSE); }},
                      GrabEnd{"ItsWindowHidden", [](CWnd& frame) { frame.ShowWindow(SW_HIDE); }},
                      GrabEnd{"ItsWindowDestroyed", [](CWnd& frame) { frame.DestroyWindow(); }}),
    [](const auto& info) { return info.param.name; });

TEST(KeyboardGrabTest, AHiddenWindowCannotHoldTheKeyboard)
{
    CWnd hidden;
    hidden.CreateEx(0, u"TestWindow", u"Hidden", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0);
    EXPECT_FALSE(wq::mfc::GrabKeyboard(hidden.GetSafeHwnd(), TRUE));
    EXPECT_EQ(wq::mfc::GetKeyboardGrab(), nullptr);
    EXPECT_FALSE(wq::mfc::GrabKeyboard(nullptr, FALSE)); // nothing held: nothing given back
}

} // namespace
