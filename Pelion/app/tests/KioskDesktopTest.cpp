// The kiosk lock's desktop while the frame steps aside for a window that takes the screen: who
// holds the keyboard before, during and after.

#include "Pelion/app/windows/FrameKioskDesktop.h"
#include "platform/mfc/KeyboardGrab.h"
#include "platform/mfc/Wnd.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <utility>

namespace {

/** The desktop's keys as the kiosk takes them, (modifiers, virtual key) by id, in a record that
 *  outlives the desktop that owns the taker. */
using TakenRecord = std::map<int, std::pair<UINT, UINT>>;
struct TakenKeys : KioskKeys {
    bool Take(int id, UINT modifiers, UINT virtualKey) override
    {
        (*taken)[id] = {modifiers, virtualKey};
        return true;
    }
    void GiveBack(int id) override { taken->erase(id); }
    std::shared_ptr<TakenRecord> taken = std::make_shared<TakenRecord>();
};

std::set<std::pair<UINT, UINT>> KeysOf(const TakenRecord& taken)
{
    std::set<std::pair<UINT, UINT>> keys;
    for (const auto& [id, key] : taken)
        keys.insert(key);
    return keys;
}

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
        k.desktop.StepBack(k.standIn.GetSafeHwnd());
        EXPECT_EQ(k.frame.IsWindowVisible() != FALSE, !c.hiddenMeanwhile) << "a hidden frame stays hidden";
        const bool frameHolds = !c.hiddenMeanwhile && !c.lockLiftedMeanwhile;
        EXPECT_EQ(wq::mfc::GetKeyboardGrab(), frameHolds ? k.frame.GetSafeHwnd() : nullptr);
        EXPECT_FALSE(k.frame.IsIconic() && !c.hiddenMeanwhile);
    }
}

TEST(KioskDesktopTest, AFrameTheLogOnHidIsNotShownByAFullScreenStartingOrEnding)
{
    Kiosk k;
    k.frame.ShowWindow(SW_HIDE);
    k.desktop.StepAside(k.standIn.GetSafeHwnd());
    EXPECT_FALSE(k.frame.IsWindowVisible());
    k.desktop.StepBack(k.standIn.GetSafeHwnd());
    EXPECT_FALSE(k.frame.IsWindowVisible());
}

TEST(KioskDesktopTest, WindowsThatTakeTheScreenInTurnKeepTheFrameAsideUntilTheLastIsDone)
{
    // Two patterns in full screen (the main one and an alarm pop-up's), ended in either order.
    for (const bool latestFirst : {true, false}) {
        SCOPED_TRACE(latestFirst ? "the latest ends first" : "the first ends first");
        Kiosk k;
        CWnd later;
        ASSERT_TRUE(later.CreateEx(0, u"FullScreen", u"Later", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
        k.desktop.StepAside(k.standIn.GetSafeHwnd());
        k.desktop.StepAside(later.GetSafeHwnd());
        EXPECT_EQ(wq::mfc::GetKeyboardGrab(), later.GetSafeHwnd()) << "the latest holds the keyboard";
        CWnd& ending = latestFirst ? later : k.standIn;
        CWnd& staying = latestFirst ? k.standIn : later;
        ending.ShowWindow(SW_HIDE); // as a pattern's full-screen window goes
        k.desktop.StepBack(ending.GetSafeHwnd());
        EXPECT_TRUE(k.frame.IsIconic()) << "still aside";
        EXPECT_EQ(wq::mfc::GetKeyboardGrab(), staying.GetSafeHwnd());
        staying.ShowWindow(SW_HIDE);
        k.desktop.StepBack(staying.GetSafeHwnd());
        EXPECT_FALSE(k.frame.IsIconic());
        EXPECT_EQ(wq::mfc::GetKeyboardGrab(), k.frame.GetSafeHwnd());
    }
}

TEST(KioskDesktopTest, EachRestrictionTakesItsSwitchingKeysFromTheDesktopCoveredOrNot)
{
    // Alt 1, Ctrl 2, Shift 4 (the hot keys' modifiers); Tab, Escape and the two Windows keys.
    using Keys = std::set<std::pair<UINT, UINT>>;
    const Keys altTab{{1, 0x09}, {5, 0x09}, {1, 0x1B}, {5, 0x1B}};
    const Keys taskManager{{6, 0x1B}};
    const Keys windowsKeys{{0, 0x5B}, {0, 0x5C}};
    Keys all = altTab;
    all.insert(taskManager.begin(), taskManager.end());
    all.insert(windowsKeys.begin(), windowsKeys.end());
    for (const bool covering : {false, true}) {
        SCOPED_TRACE(covering ? "covering" : "task bar shown");
        CWnd frame;
        ASSERT_TRUE(frame.CreateEx(0, u"Frame", u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 410, 310),
                                   nullptr, 0));
        auto keys = std::make_unique<TakenKeys>();
        const std::shared_ptr<TakenRecord> taken = keys->taken;
        auto desktop = std::make_unique<FrameKioskDesktop>(frame, std::move(keys));
        desktop->ShowTaskbar(!covering);
        desktop->EnableAltTab(false);
        EXPECT_EQ(KeysOf(*taken), altTab);
        desktop->EnableTaskManager(false);
        desktop->EnableTaskSwitching(false);
        desktop->EnableAltTab(false); // again: nothing is taken twice
        EXPECT_EQ(KeysOf(*taken), all);
        EXPECT_EQ(taken->size(), all.size());
        // Without the covering frame typing stays with whatever window has the focus.
        EXPECT_EQ(wq::mfc::GetKeyboardGrab(), covering ? frame.GetSafeHwnd() : nullptr);
        desktop->EnableAltTab(true);
        desktop->EnableTaskManager(true);
        EXPECT_EQ(KeysOf(*taken), windowsKeys);
        desktop->ShowTaskbar(true);
        // What is still taken when the desktop goes is given back.
        desktop.reset();
        EXPECT_TRUE(taken->empty());
        wq::mfc::GrabKeyboard(nullptr, FALSE);
    }
}

} // namespace
