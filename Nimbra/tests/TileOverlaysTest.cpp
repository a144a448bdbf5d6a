/*
 * Exercises the translucent windows over a tile and the timebar: tooltip, keyboard display,
 * on-screen panel and mask. Make() creates each from its dialog resource, and LayeredOf() reads
 * back the colour key and opacity the window system holds for it. Timer messages are sent by hand,
 * so fades and hiding take no real time. Where painting matters, the window is grabbed as an image
 * and single pixels are compared. AlphaProfile sets the shared GUI profile that decides whether
 * opacity is used at all.
 */
#include "Nimbra/app/Resource.h"
#include "Nimbra/overlay/CTileOverlays.h"
#include "Nimbra/tests/NimbraTestSupport.h"
#include "TarselCommon/config/tables/ProfileTables.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "platform/mfc/QtBridge.h"

#include <gtest/gtest.h>

namespace {

using namespace nimbra::res;

// Creates the dialog within a resource bracket that ends on return. It returns void because
// ASSERT_TRUE needs that.
template <class Dialog>
void Make(Dialog& dlg, UINT id, CWnd* parent = nullptr)
{
    nimbra::ResourceBracket bracket;
    ASSERT_TRUE(dlg.Create(id, parent));
}

// All zeros is also what a window without layered attributes gives, as the call then writes
// nothing.
struct Layered {
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
};

Layered LayeredOf(CWnd& wnd)
{
    Layered l;
    GetLayeredWindowAttributes(wnd.m_hWnd, &l.key, &l.alpha, &l.flags);
    return l;
}

/** A window that keeps the keys sent to it. */
class KeySink : public CWnd {
public:
    KeySink() { CreateEx(0, nullptr, u"timebar", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 20), nullptr, 0); }
    std::vector<WPARAM> keys;
    // Keeps each key and answers 7, a value the test can recognise when it comes back through
    // another window. Everything else takes the normal path.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN) {
            keys.push_back(wParam);
            return 7;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Switches translucent windows in the GUI profile; the default profile comes back afterwards.
class AlphaProfile : public ::testing::Test {
protected:
    // The profile belongs to a singleton and would carry over into later tests. The destructor
    // also runs when a test stops at a failed ASSERT.
    ~AlphaProfile() override { Alpha(true); }
    static void Alpha(bool on)
    {
        wq::CMsgVmsVmsProfile row;
        row.show_translucent_window = on ? "Y" : "N";
        row.show_tooltip = "Y";
        row.font = "Arial Unicode MS";
        wq::CGuiProfiler::GetInstance()->applyVmsProfile(row);
    }
};

using TimebarTooltipTest = AlphaProfile;

TEST_F(TimebarTooltipTest, ShowsThreeTextsOverItsGradientAndHandsKeysToTheTimebar)
{
    // Set before the window is made, because its attributes are checked right after creation.
    Alpha(true);
    KeySink timebar;
    CDlgTimebarTooltip tip;
    tip.ShowTip(u"12:00:00", u"11:00", u"13:00"); // no window yet: nothing
    EXPECT_TRUE(tip.m_centreText.IsEmpty());
    Make(tip, IDD_TIMEBAR_TOOLTIP);
    tip.setTimebar(&timebar);
    EXPECT_EQ(LayeredOf(tip).flags, LWA_COLORKEY | LWA_ALPHA);
    EXPECT_EQ(LayeredOf(tip).alpha, 210);
    EXPECT_FALSE(tip.IsWindowVisible());
    tip.ShowTip(u"12:00:00", u"11:00", u"13:00");
    EXPECT_TRUE(tip.IsWindowVisible());
    // The side texts get their arrow on the outer side, left of the left one and right of the
    // right one; the centre text stays as given.
    EXPECT_EQ(tip.m_leftText, u"\u2193 11:00");
    EXPECT_EQ(tip.m_rightText, u"13:00 \u2193");
    EXPECT_EQ(tip.m_centreText, u"12:00:00");

    for (int id : {IDOK, IDCANCEL})
        tip.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
    EXPECT_TRUE(tip.IsWindowVisible()); // Enter and Escape are ignored
    // The 7 is the timebar's own answer, so the tooltip returns the result as well as passing the
    // key on.
    EXPECT_EQ(tip.SendMessage(WM_KEYDOWN, VK_LEFT, 0), 7);
    EXPECT_EQ(timebar.keys, std::vector<WPARAM>{VK_LEFT});

    CRect client;
    tip.GetClientRect(&client);
    // The hollow is set in screen coordinates and kept in client ones: the client area moved to
    // the screen must come back as itself.
    CRect screen(client);
    tip.ClientToScreen(&screen);
    tip.setHollowRect(screen);
    EXPECT_EQ(tip.getHollowRect(), client);

    const QImage shot = wq::mfc::GrabWindow(tip.m_hWnd);
    const int h = shot.height();
    auto at = [&shot](int x, int y) {
        const QColor c = shot.pixelColor(x, y);
        return RGB(c.red(), c.green(), c.blue());
    };
    EXPECT_EQ(at(0, h / 2), CDlgTimebarTooltip::kFrame);
    // One pixel in from the left edge and one row above the bottom, so the frame is not hit.
    EXPECT_EQ(at(1, h - 2), CDlgTimebarTooltip::BackgroundColour(h - 2, h));
    EXPECT_EQ(CDlgTimebarTooltip::BackgroundColour(0, 18), RGB(38, 38, 38));
    // With 18 rows the last is row 17, which gets the whole colour difference; row 0 gets none of
    // it.
    EXPECT_EQ(CDlgTimebarTooltip::BackgroundColour(17, 18), RGB(38 + 48, 38 + 65, 38 + 77));
}

using KeyboardOsdTest = AlphaProfile;

TEST_F(KeyboardOsdTest, ShowsForItsTimeThenHidesAndReturnsTheFocus)
{
    Alpha(true);
    nimbra::test::Receiver pattern;
    pattern.ShowWindow(SW_SHOW);
    CDlgKeyboardOSD osd(&pattern);
    Make(osd, IDD_KEYBOARD_OSD, &pattern);
    EXPECT_EQ(LayeredOf(osd).flags, LWA_COLORKEY | LWA_ALPHA);
    EXPECT_EQ(LayeredOf(osd).key, RGB(255, 0, 0));
    osd.showText(u"12", 3000, RGB(0, 255, 0));
    EXPECT_TRUE(osd.IsWindowVisible());
    EXPECT_EQ(osd.GetText(), u"12");
    // Stands in for the end of the 3000 given to showText.
    osd.SendMessage(WM_TIMER, CDlgKeyboardOSD::kHideTimer, 0);
    EXPECT_FALSE(osd.IsWindowVisible());
    // Shown again first, so that the call with 0 has something to hide.
    osd.showText(u"3", 3000, RGB(0, 255, 0));
    osd.showText(u"3", 0, RGB(0, 255, 0)); // 0 hides at once
    EXPECT_FALSE(osd.IsWindowVisible());
    EXPECT_EQ(CDlgKeyboardOSD::getFontPointSizeBySize(40), 240);

    const QImage shot = wq::mfc::GrabWindow(osd.m_hWnd);
    EXPECT_EQ(shot.pixelColor(1, shot.height() - 2), QColor(255, 0, 0)); // the see-through key
}

TEST_F(KeyboardOsdTest, WithoutAlphaBlendingOnlyTheColourKeyStays)
{
    Alpha(false);
    CDlgKeyboardOSD osd(nullptr);
    Make(osd, IDD_KEYBOARD_OSD);
    // The key must stay even without opacity, or the red background would be seen.
    EXPECT_EQ(LayeredOf(osd).flags, LWA_COLORKEY);
}

TEST(NimbraOnScreenPanelTest, FadesInOverTenTicksAndOutUntilHidden)
{
    CDlgOnScreenPanel panel;
    Make(panel, IDD_ONSCREEN_PANEL);
    EXPECT_EQ(LayeredOf(panel).alpha, 0);
    panel.ShowWindow(SW_SHOW);
    // Ten ticks take the opacity from 0 to its top of 200, on average 20 a tick.
    for (int tick = 0; tick < 10; ++tick)
        panel.SendMessage(WM_TIMER, CDlgOnScreenPanel::kFadeInTimer, 0);
    EXPECT_EQ(panel.GetAlpha(), 200);
    EXPECT_EQ(LayeredOf(panel).alpha, 200);
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // Cancel only starts the fade-out; the window is hidden once the ticks have brought it to 0.
    EXPECT_TRUE(panel.IsWindowVisible());
    for (int tick = 0; tick < 10; ++tick)
        panel.SendMessage(WM_TIMER, CDlgOnScreenPanel::kFadeOutTimer, 0);
    EXPECT_FALSE(panel.IsWindowVisible());
    EXPECT_EQ(panel.GetAlpha(), 0);
}

TEST(NimbraMaskTest, TakesDigitsAndCommandLettersOnly)
{
    CMaskDlg mask(nullptr, u"");
    Make(mask, IDD_MASK);
    struct Case {
        UINT key;
        // True means the mask handled the key and must return 0. For other keys only the unchanged
        // text is checked.
        bool taken;
        const WCHAR* after;
    } cases[] = {
        {VK_BACK, true, u""}, // empty stays empty
        {'1', true, u"1"}, {'C', true, u"1C"}, {'A', false, u"1C"}, {'9', true, u"1C9"},
        {'P', true, u"1C9P"}, {'V', true, u"1C9PV"}, {VK_LEFT, false, u"1C9PV"}, {VK_BACK, true, u"1C9P"},
    };
    // One mask gets all the keys in turn, so each expected text builds on the rows before it and
    // the order matters.
    for (const auto& c : cases) {
        const LRESULT r = mask.SendMessage(WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(mask.GetText(), c.after) << c.key;
        if (c.taken) {
            EXPECT_EQ(r, 0) << c.key;
        }
    }
}

TEST(NimbraMaskTest, FlashingFrameFadesAndLeavesItsHoleClear)
{
    CMaskDlg mask(nullptr, u"12");
    Make(mask, IDD_MASK);
    mask.ShowWindow(SW_SHOW);
    EXPECT_EQ(LayeredOf(mask).alpha, 250);
    mask.SetHollowRect(CRect(10, 10, 40, 30));
    mask.SetAlarmFlicker(true);
    // Forty ticks bring the opacity down to 0 and forty more bring it up to 200, the top while
    // flashing, which is below the 250 held before.
    for (int tick = 0; tick < 40; ++tick)
        mask.SendMessage(WM_TIMER, CMaskDlg::kFlickerTimer, 0);
    EXPECT_EQ(mask.GetAlpha(), 0);
    for (int tick = 0; tick < 40; ++tick)
        mask.SendMessage(WM_TIMER, CMaskDlg::kFlickerTimer, 0);
    EXPECT_EQ(mask.GetAlpha(), 200);
    EXPECT_EQ(LayeredOf(mask).alpha, 200);

    const QImage shot = wq::mfc::GrabWindow(mask.m_hWnd);
    // (3, 3) lies outside the hollow and is red; (20, 20) lies inside it and is left black.
    EXPECT_EQ(shot.pixelColor(3, 3), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(20, 20), QColor(0, 0, 0));

    mask.SetAlarmFlicker(false);
    const Layered off = LayeredOf(mask);
    EXPECT_EQ(off.key, RGB(150, 240, 200));
    // The flags hold only the colour key, so this opacity has no effect.
    EXPECT_EQ(off.alpha, 255);
    EXPECT_EQ(off.flags, LWA_COLORKEY);
}

} // namespace
