// The program's looks of the toolkit's controls and the recorder-action notices: the wording,
// the countdown, and where the manager places notices.

#include "Pelion/common/controls/CWqdPopupControl.h"
#include "Pelion/common/controls/CWqdTabControl.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "platform/toolkit/controls/CXTPSkinManager.h"
#include "platform/win/MessagePump.h"

#include <gtest/gtest.h>

namespace {

// The address and the ten seconds are fixed, so the expected sentences differ only in name and
// action. The action travels in the notice's state field.
wq::RPCNotifyTag Notice(const WCHAR* name, const WCHAR* action)
{
    wq::RPCNotifyTag notice;
    notice.name = name;
    notice.address = u"10.0.5.1";
    notice.state = action;
    notice.seconds = 10;
    return notice;
}

class NoticeTest : public ::testing::Test {
protected:
    // The manager is shared by all tests in the process, so a notice left open would shift the
    // positions and counts that the next test expects.
    void TearDown() override
    {
        // Close what a test left open: each collapses, then the manager deletes it.
        auto& manager = CWqdPopupManager::GetInstance();
        // The loop runs over a copy, which stays valid even if closing a popup changes the
        // manager's own list.
        const std::vector<CXTPPopupControl*> open = manager.Popups();
        for (CXTPPopupControl* popup : open)
            popup->Close();
        EXPECT_TRUE(wq::win::PumpMessagesUntil([&] { return manager.OpenCount() == 0; }, 10000));
        // The hidden window goes with the last notice: nothing of it is left for the program's end.
        EXPECT_TRUE(wq::win::PumpMessagesUntil([&] { return manager.GetSafeHwnd() == nullptr; }, 10000));
    }
    // The popup position is its bottom right corner, so the rectangle extends left and up from it:
    // at y 300 a popup of height h covers 300 - h to 300.
    static CRect RectOf(CXTPPopupControl* popup)
    {
        const CPoint at = popup->GetPopupPos();
        const CSize size = popup->GetPopupSize();
        return CRect(at.x - size.cx, at.y - size.cy, at.x, at.y);
    }
};

TEST_F(NoticeTest, TheSentenceNamesTheRecorderTheActionAndTheSeconds)
{
    // The three spellings differ in case on purpose: the action is matched without regard to it.
    // An action outside the known ones gives an empty text.
    EXPECT_EQ(CString(u"reboot system"), CWqdPopupControl::ActionText(u"systemreboot"));
    EXPECT_EQ(CString(u"restart service"), CWqdPopupControl::ActionText(u"ServiceRestart"));
    EXPECT_EQ(CString(u"shutdown system"), CWqdPopupControl::ActionText(u"SYSTEMSHUTDOWN"));
    EXPECT_EQ(CString(), CWqdPopupControl::ActionText(u"Upgrade"));

    CWqdPopupControl popup;
    popup.SetNotice(Notice(u"Lobby", u"Upgrade"), CWqdPopupControl::kNoTimer);
    // The two spaces in a row are where the empty action text stands between the fixed words.
    EXPECT_EQ(CString(u"Lobby (10.0.5.1) is about to  in 10 seconds"), popup.Text());
}

TEST_F(NoticeTest, NoticesStackUpwardsAndFollowTheLastDraggedOne)
{
    auto& manager = CWqdPopupManager::GetInstance();
    CWqdPopupControl* first = manager.ShowNotice(Notice(u"Lobby", u"ServiceRestart"));
    CWqdPopupControl* second = manager.ShowNotice(Notice(u"Garage", u"SystemReboot"));
    CWqdPopupControl* third = manager.ShowNotice(Notice(u"Yard", u"SystemShutdown"));
    ASSERT_EQ(3u, manager.OpenCount());
    // Positions count downwards, so a newer notice lies above an older one when its bottom equals
    // the older one's top. The equal x below means the right edges line up.
    EXPECT_EQ(RectOf(first).top, RectOf(second).bottom);
    EXPECT_EQ(RectOf(second).top, RectOf(third).bottom);
    EXPECT_EQ(first->GetPopupPos().x, third->GetPopupPos().x);

    // The user drags the second notice away: the next one opens there, above any notice there.
    second->SetPopupPos(CPoint(400, 300));
    // The move is reported by hand, with the popup in the last parameter, as the notification of a
    // real drag would reach the manager.
    manager.SendMessage(XTPWM_POPUPCONTROL_NOTIFY, XTP_PCN_POSCHANGED, reinterpret_cast<LPARAM>(second));
    CWqdPopupControl* fourth = manager.ShowNotice(Notice(u"Gate", u"SystemReboot"));
    // The new notice keeps x at 400 and its bottom edge sits one notice height above 300, directly
    // on top of the dragged one.
    EXPECT_EQ(CPoint(400, 300 - CWqdPopupControl::kHeight), fourth->GetPopupPos());

    // A notice leaves the manager once it has collapsed.
    first->Close();
    // Four were open, so three remain. The count is waited for because the collapse needs messages
    // to be pumped before the manager lets the notice go.
    EXPECT_TRUE(wq::win::PumpMessagesUntil([&] { return manager.OpenCount() == 3; }, 10000));
}

TEST_F(NoticeTest, TheCountdownShowsTheSecondsOneTickLate)
{
    CWqdPopupControl* popup = CWqdPopupManager::GetInstance().ShowNotice(Notice(u"Lobby", u"SystemReboot"));
    ASSERT_NE(nullptr, popup->GetSafeHwnd());
    ASSERT_EQ(4, popup->GetItemCount()); // caption, close button, icon, text
    // Looks the last item up again on each call, so it reads the current text even if a tick
    // replaces the item. It relies on the text being last, as the count checked above implies.
    auto shown = [&] { return popup->GetItem(popup->GetItemCount() - 1)->GetCaption(); };
    EXPECT_EQ(CString(u"Lobby (10.0.5.1) is about to reboot system in 10 seconds"), shown());
    // The timer message is sent directly, so the countdown advances without waiting for real
    // seconds.
    popup->SendMessage(WM_TIMER, popup->TimerId());
    EXPECT_EQ(CString(u"Lobby (10.0.5.1) is about to reboot system in 10 seconds"), shown());
    // After one tick the counter is already 9 while the text still says 10; the second tick then
    // shows that 9.
    EXPECT_EQ(9, popup->RemainingSeconds());
    popup->SendMessage(WM_TIMER, popup->TimerId());
    EXPECT_EQ(CString(u"Lobby (10.0.5.1) is about to reboot system in 9 seconds"), shown());
    // A tick must not add a second text item: the count stays at four.
    EXPECT_EQ(4, popup->GetItemCount());
}

TEST(TabLookTest, TabsAreGradientsAndTheSelectedTabReadsDark)
{
    // The last three arguments are the row, the first row and the last row. Row 0 of 0 to 10 gives
    // exactly the top colour.
    EXPECT_EQ(CWqdTabColorSet::kSelectedTop,
              CWqdTabColorSet::GradientRow(CWqdTabColorSet::kSelectedTop, CWqdTabColorSet::kSelectedBottom, 0, 0, 10));
    // Halfway, each channel on its own: (0x69 + (0x46 - 0x69) * 5 / 10) and so on.
    EXPECT_EQ(COLORREF((0x69 + (0x46 - 0x69) * 5 / 10) | ((0x82 + (0x69 - 0x82) * 5 / 10) << 8) |
                       ((0x98 + (0x89 - 0x98) * 5 / 10) << 16)),
              CWqdTabColorSet::GradientRow(CWqdTabColorSet::kTop, CWqdTabColorSet::kBottom, 5, 0, 10));
    // First and last row are equal, so there is no height to divide by; the top colour is
    // expected.
    EXPECT_EQ(CWqdTabColorSet::kTop, CWqdTabColorSet::GradientRow(CWqdTabColorSet::kTop, CWqdTabColorSet::kBottom, 3, 3, 3));

    CWqdTabControl tabs;
    auto* colours = dynamic_cast<CWqdTabColorSet*>(tabs.GetPaintManager()->GetColorSet());
    ASSERT_NE(nullptr, colours);
    EXPECT_EQ(CWqdTabColorSet::kText, colours->GetItemColor(nullptr));
    CWqdReportControl report;
    // Starts zeroed, so a height other than zero can only come from the report's caption font.
    LOGFONTW caption{};
    report.GetPaintManager()->GetCaptionFont()->GetLogFont(&caption);
    EXPECT_NE(0, caption.lfHeight);
}

TEST(SkinAutoApplyScope, NestedScopesSkinNewWindowsUntilTheLastEnds)
{
    // The auto-apply flag belongs to the shared skin manager, so the test first makes sure that
    // nothing has left it on.
    CXTPSkinManager* skins = XTPSkinManager();
    EXPECT_FALSE(skins->GetAutoApplyNewWindows());
    {
        pelion::SkinAutoApplyScope outer;
        EXPECT_TRUE(skins->GetAutoApplyNewWindows());
        {
            pelion::SkinAutoApplyScope inner;
            // The depth is counted across all live scopes. Ending the inner one takes it from 2 to
            // 1, and the flag goes off only when the outer one ends too.
            EXPECT_EQ(pelion::SkinAutoApplyScope::Depth(), 2);
        }
        EXPECT_TRUE(skins->GetAutoApplyNewWindows()) << "the outer scope still lives";
    }
    EXPECT_FALSE(skins->GetAutoApplyNewWindows());
}

} // namespace
