// The tool's main frame: its bars (the menu that follows whether files are open, the Standard
// and THEME bars, hidden commands), the themes combo box, View > Status Bar, and the index
// dialogs it keeps until it goes.

#include "Fenwick/CControlComboThemes.h"
#include "Fenwick/CDlgFmfViewer.h"
#include "Fenwick/tests/FenwickFixture.h"
#include "platform/mfc/CommandIds.h"
#include "platform/mfc/tests/TypeKeys.h"
#include "platform/toolkit/controls/CXTPSkinManager.h"

#include <fstream>

namespace {

using namespace fenwick;
using namespace fenwick::test;

using FenwickFrameTest = FenwickTest;

CXTPControl* MenuEntry(CMainFrame* frame, UINT id)
{
    return frame->GetCommandBars()->GetMenuBar()->GetControls()->FindControl(id);
}

TEST_F(FenwickFrameTest, BarsMenusThemesAndTheStatusBar)
{
    CXTPCommandBars* bars = frame->GetCommandBars();
    ASSERT_NE(bars, nullptr);
    std::vector<std::string> titles;
    for (int i = 0; i < bars->GetCount(); ++i)
        titles.push_back(bars->GetAt(i)->GetTitle().ToUtf8());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Standard"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "THEME Bar"), titles.end());
    EXPECT_EQ(MenuEntry(frame, ID_WINDOW_NEW), nullptr); // no file open: the short menu
    ASSERT_NE(MenuEntry(frame, ID_FILE_OPEN), nullptr);
    ASSERT_NE(MenuEntry(frame, ID_APP_ABOUT), nullptr);

    WriteRecording(dir / "0001.ava", dir / "0001.pmf");
    ASSERT_NE(OpenRecording(dir / "0001.ava"), nullptr);
    ASSERT_NE(MenuEntry(frame, ID_WINDOW_NEW), nullptr);
    ASSERT_NE(MenuEntry(frame, ID_FILE_PRINT), nullptr);
    EXPECT_FALSE(MenuEntry(frame, ID_FILE_PRINT)->IsVisible());
    EXPECT_FALSE(MenuEntry(frame, ID_WINDOW_CASCADE)->IsVisible());

    CXTPControl* combo = nullptr;
    for (int i = 0; i < bars->GetCount() && !combo; ++i)
        combo = bars->GetAt(i)->GetControls()->FindControl(ID_THEME_COMBO);
    auto* themes = dynamic_cast<CControlComboThemes*>(combo);
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(themes->GetCount(), 4);
    EXPECT_EQ(themes->GetCurSel(), 3);
    themes->SetCurSel(1);
    themes->OnSelChanged();
    const std::string skin = XTPSkinManager()->GetSkinPath().ToUtf8();
    EXPECT_EQ(skin, CMainFrame::ThemeFolder().empty() ? skin : wq::afx::ToUtf8(CMainFrame::ThemeFolder()) + "Gorilla.msstyles");
    EXPECT_NE(skin.find("/Styles/Gorilla.msstyles"), std::string::npos) << skin;

    ASSERT_TRUE(frame->StatusBar().IsVisible());
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
    EXPECT_FALSE(frame->StatusBar().IsVisible());
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
    EXPECT_TRUE(frame->StatusBar().IsVisible());

    // File > New makes nothing.
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    EXPECT_EQ(frame->GetMDIChildren().size(), 1u);
    // An extension the tool does not know opens nothing.
    std::ofstream(dir / "notes.txt") << "text";
    app->OpenPath(CString(wq::afx::FromUtf8(dir / "notes.txt").c_str()));
    EXPECT_EQ(frame->GetMDIChildren().size(), 1u);
    EXPECT_TRUE(frame->IndexDialogs().empty());
    EXPECT_TRUE(messages.empty());
}

/** The menu bar from the keyboard: Alt with a menu's mnemonic drops it down with its entries as
 *  the frame's handlers left them, a letter runs an entry. */
TEST_F(FenwickFrameTest, TheMenuBarAnswersTheKeyboard)
{
    WriteRecording(dir / "0001.ava", dir / "0001.pmf");
    ASSERT_NE(OpenRecording(dir / "0001.ava"), nullptr);
    ASSERT_TRUE(frame->StatusBar().IsVisible());
    QStringList shown;
    wq::mfc::test::InMenus({[&shown](QMenu* m) {
        for (const QAction* a : m->actions())
            shown << QString(a->isChecked() ? "v" : "") + a->text();
        QTest::keyClick(m, Qt::Key_S);
    }});
    wq::mfc::test::Press(Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return !frame->StatusBar().IsVisible(); }, 10000));
    EXPECT_EQ(shown, QStringList({"v&Toolbar", "v&Status Bar"}));
}

TEST_F(FenwickFrameTest, IndexDialogsGoWithTheFrame)
{
    WriteIndex(dir / "a.fmf", {{"0001", 0, 0}});
    app->OpenPath(CString(wq::afx::FromUtf8(dir / "a.fmf").c_str()));
    app->OpenPath(CString(wq::afx::FromUtf8(dir / "A.FMF").c_str())); // the extension in any case
    ASSERT_EQ(frame->IndexDialogs().size(), 2u);
    const HWND first = frame->IndexDialogs()[0]->m_hWnd;
    EXPECT_TRUE(::IsWindow(first));
    frame->DestroyWindow();
    frame = nullptr;
    EXPECT_FALSE(::IsWindow(first));
}

} // namespace
