#include "TarselCommon/language/CMultiLanguage2.h"

#include "TarselCommon/dispatcher/CWinMsgDispatcher.h"
#include "testing/support/TempDir.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "xutil/wq_unicode.h"

#include <gtest/gtest.h>

#include <fstream>

namespace wq {
namespace {

std::u16string TextOf(CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text.str();
}

TEST(WindowTranslationTest, DialogTextsAreTranslatedAndUserTextsKept)
{
    testing::TempDir dir{"wq-common"};
    const std::string path = dir.path() + "/t.ml2";
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF@#OK#@,@#Gut#@\r\n@#Title#@,@#Titel#@\r\n";
    CMultiLanguage2::GetInstance()->ClearTranslations();
    CMultiLanguage2::GetInstance()->InitialLanguageSupport(Utf8ToUtf16(path).c_str());

    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, u"@#Title@@1-2-090219", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CWnd group;
    ASSERT_TRUE(group.CreateEx(0, nullptr, u"@#Missing@@1-2-090219", WS_CHILD, CRect(0, 0, 200, 100), &dialog, 5));
    CButton ok;
    ASSERT_TRUE(ok.Create(u"@#OK@@1-57-090219", WS_CHILD, CRect(0, 0, 80, 24), &group, 1));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 30, 80, 54), &dialog, 2));
    edit.SetWindowText(u"abc");

    CMultiLanguage2::SetWindowMT_Lan(&dialog, false);
    EXPECT_EQ(TextOf(dialog), u"Titel");
    EXPECT_EQ(TextOf(ok), u"@#OK@@1-57-090219"); // children only when asked

    CMultiLanguage2::SetDlgMT_Lan(&dialog, true);
    EXPECT_EQ(TextOf(ok), u"Gut");       // a grandchild
    EXPECT_EQ(TextOf(group), u"Missing"); // no translation: the English text
    EXPECT_EQ(TextOf(edit), u"abc");
    dialog.DestroyWindow();
    CMultiLanguage2::GetInstance()->ClearTranslations();
}

TEST(WindowTranslationTest, DispatcherTakesWindowObjects)
{
    const UINT msg = RegisterWindowMessageW(u"wm_BK_MSG_WINDOW_OBJECT_TEST");
    CWinMsgDispatcher dispatcher;
    CWnd wnd;
    EXPECT_FALSE(dispatcher.Reg(static_cast<CWnd*>(nullptr), msg));
    EXPECT_FALSE(dispatcher.Reg(&wnd, msg)); // no handle yet
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_TRUE(dispatcher.Reg(&wnd, msg));
    EXPECT_EQ(dispatcher.GetWindows(msg), std::vector<HWND>{wnd.GetSafeHwnd()});
    dispatcher.UnReg(&wnd);
    EXPECT_TRUE(dispatcher.GetWindows(msg).empty());
    wnd.DestroyWindow();
}

} // namespace
} // namespace wq
