// The kiosk lock's desktop while the frame steps aside for a window that takes the screen: who
// holds the keyboard before, during and after.

#include "Pelion/app/windows/FrameKioskDesktop.h"
#include "platform/mfc/KeyboardGrab.h"
#include "platform/mfc/Wnd.h"

#include <gtest/gtest.h>

namespace {

/** A frame covering its screen with Alt-Tab disabled, and a window that takes its place. */
struct Kiosk {
    Kiosk()
    {
        frame.CreateEx(0, u"Frame", u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 410, 310), nullptr, 0);
        standIn.CreateEx(0, u"FullScreen", u"FullScreen", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
        desktop.ShowTaskbar(false);
        desktop.EnableAltTab(false);
    }
    ~Kiosk()
    {
        desktop.ShowTaskbar(true);
        desktop.EnableAltTab(true);
        wq::mfc::GrabKeyboard(nullptr, FALSE);
    }
    CWnd frame;
    CWnd standIn;
    FrameKioskDesktop desktop{frame};
};

TEST(KioskDesktopTest, TheHoldGoesToTheWindowInTheFramesPlaceAndComesBackWithTheFrame)
{
    struct Case {
        const char* what;
        bool hiddenMeanwhile; //< a log-on cycle hid the frame while it was aside
        bool lockLiftedMeanwhile;
    };
    for (const Case c : {Case{"back in place", false, false}, Case{"hidden meanwhile", true, false},
                         Case{"lock lifted meanwhile", false, true}}) {
        SCOPED_TRACE(c.what);
        Kiosk k;
        ASSERT_EQ(wq::mfc::GetKeyboardGrab(), k.frame.GetSafeHwnd());
        k.desktop.StepAside(k.standIn.GetSafeHwnd());
        EXPECT_TRUE(k.frame.IsIconic());
        EXPECT_EQ(wq::mfc::GetKeyboardGrab(), k.standIn.GetSafeHwnd());
        if (c.hiddenMeanwhile)
            k.frame.ShowWindow(SW_HIDE);
        if (c.lockLiftedMeanwhile) {
            k.desktop.EnableAltTab(true);
            EXPECT_EQ(wq::mfc::GetKeyboardGrab(), nullptr);
        }
        // The window that took the screen stays shown (a pop-up's own window): it must not keep
        // the keyboard once it no longer stands in for the frame.
        k.desktop.StepBack();
        EXPECT_EQ(k.frame.IsWindowVisible() != FALSE, !c.hiddenMeanwhile) << "a hidden frame stays hidden";
        const bool frameHolds = !c.hiddenMeanwhile && !c.lockLiftedMeanwhile;
        EXPECT_EQ(wq::mfc::GetKeyboardGrab(), frameHolds ? k.frame.GetSafeHwnd() : nullptr);
        EXPECT_FALSE(k.frame.IsIconic() && !c.hiddenMeanwhile);
    }
}

} // namespace
