/*
 * Checks the helpers the dialogs share: colour blending, the resource bracket, the registered
 * result messages and the translation of marked texts. The tests are independent of each other,
 * and the one that switches the resource handle also checks that it is put back.
 */
#include "Nimbra/app/CNimbraApp.h"
#include "Nimbra/app/Resource.h"
#include "Nimbra/dialogs/CTimeDialogs.h"
#include "Nimbra/tests/NimbraTestSupport.h"
#include "platform/win/WinMessages.h"

#include <gtest/gtest.h>

namespace {

// The weight belongs to the first colour. 750 and 75 both mean three quarters, so red becomes 200
// * 0.75 + 0 * 0.25 = 150, and weight 0 gives the second colour.
TEST(NimbraFrameTest, BlendReadsTheWeightAsPerMilleOrPerCent)
{
    struct Case {
        COLORREF a, b;
        int w;
        COLORREF expected;
    } cases[] = {
        {RGB(200, 100, 0), RGB(0, 100, 200), 750, RGB(150, 100, 50)},
        {RGB(200, 100, 0), RGB(0, 100, 200), 75, RGB(150, 100, 50)},
        {RGB(255, 255, 255), RGB(0, 0, 0), 0, RGB(0, 0, 0)},
        {RGB(255, 255, 255), RGB(0, 0, 0), 1000, RGB(255, 255, 255)},
        {RGB(1, 0, 0), RGB(0, 0, 0), 50, RGB(1, 0, 0)}, // rounds half up
    };
    for (const auto& c : cases)
        EXPECT_EQ(nimbra::BlendColor(c.a, c.b, c.w), c.expected) << c.w;
}

TEST(NimbraFrameTest, DialogsAreFoundOnlyInsideTheResourceBracket)
{
    {
        CDebugDlg outside;
        EXPECT_FALSE(outside.Create(nimbra::res::IDD_DEBUG, nullptr));
        EXPECT_EQ(outside.GetSafeHwnd(), nullptr);
    }
    // Remembered so that the end of the bracket can be shown to restore the handle.
    HINSTANCE before = ::AfxGetResourceHandle();
    {
        nimbra::ResourceBracket bracket;
        ASSERT_TRUE(bracket.ok());
        CDebugDlg inside;
        EXPECT_TRUE(inside.Create(nimbra::res::IDD_DEBUG, nullptr));
        CString caption;
        inside.GetWindowText(caption);
        EXPECT_EQ(caption, u"Debug Panel"); // not a key: shown as it is
    }
    EXPECT_EQ(::AfxGetResourceHandle(), before);
}

// Windows gives the same number for the same registered name, so comparing numbers compares names.
TEST(NimbraFrameTest, ResultMessagesAreTheRegisteredNames)
{
    const auto& m = nimbra::ResultMessages();
    EXPECT_EQ(m.loginDlgOk, ::RegisterWindowMessageW(u"WQ_ACP_LOGINDLG_OK"));
    EXPECT_EQ(m.speedSlowDownShowUpdated, ::RegisterWindowMessageW(u"PATTERN_SPEED_SLOW_DOWN_DLG_SHOW_UPDATED"));
    EXPECT_NE(m.holdAlarmPopup, m.closeAlarmPopup);
}

// The leading @# and everything from @@ on are removed; a text without markers passes through.
TEST(NimbraFrameTest, TranslationStripsTheKeyMarkersAndKeepsPlainTexts)
{
    EXPECT_EQ(nimbra::Trans(u"@#Connection Manager@@1-217-090219"), u"Connection Manager");
    EXPECT_EQ(nimbra::Trans(u"WQRP"), u"WQRP");
}

} // namespace
