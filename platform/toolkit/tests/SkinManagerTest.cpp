#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/controls/CXTPSkinManager.h"
#include "platform/toolkit/tests/ToolkitTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SkinManager, NewWindowsTakeTheLookOnlyWhileAutomaticSkinningIsOn)
{
    CXTPSkinManager* skins = XTPSkinManager();
    skins->SetAutoApplyNewWindows(TRUE);
    CWnd skinned;
    ASSERT_TRUE(skinned.CreateEx(0, u"Skinned", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    wq::win::PumpMessages();
    EXPECT_TRUE(skins->IsSkinned(skinned.m_hWnd));
    skins->SetAutoApplyNewWindows(FALSE);
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, u"Plain", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    wq::win::PumpMessages();
    EXPECT_FALSE(skins->IsSkinned(plain.m_hWnd));

    skins->ApplyWindow(plain.m_hWnd);
    EXPECT_TRUE(skins->IsSkinned(plain.m_hWnd));
    skins->Remove(skinned.m_hWnd);
    EXPECT_FALSE(skins->IsSkinned(skinned.m_hWnd));
    skins->RemoveAll(TRUE);
    EXPECT_FALSE(skins->IsSkinned(plain.m_hWnd));
}

TEST(SkinManager, AWindowTakenOutStaysOutWhenItsParentTakesTheLookLater)
{
    CXTPSkinManager* skins = XTPSkinManager();
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, u"Dialog", u"", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CWnd grid, edit;
    ASSERT_TRUE(grid.CreateEx(0, u"Grid", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 90, 90), &dialog, 1));
    ASSERT_TRUE(edit.CreateEx(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE, CRect(100, 0, 190, 20), &dialog, 2));
    // The grid keeps the colours it set itself.
    QPalette own = wq::mfc::WidgetOf(grid)->palette();
    own.setColor(QPalette::Base, QColor(1, 2, 3));
    wq::mfc::WidgetOf(grid)->setPalette(own);
    skins->Remove(grid.m_hWnd);
    EXPECT_EQ(wq::mfc::WidgetOf(grid)->palette().color(QPalette::Base), QColor(1, 2, 3));

    // Skinned by its parent, explicitly or when it is shown in a skin scope: the grid stays out.
    skins->ApplyWindow(dialog.m_hWnd);
    EXPECT_TRUE(skins->IsSkinned(dialog.m_hWnd));
    EXPECT_TRUE(skins->IsSkinned(edit.m_hWnd));
    EXPECT_FALSE(skins->IsSkinned(grid.m_hWnd));
    EXPECT_EQ(wq::mfc::WidgetOf(grid)->palette().color(QPalette::Base), QColor(1, 2, 3));
    skins->Remove(dialog.m_hWnd);
    skins->SetAutoApplyNewWindows(TRUE);
    CWnd shown;
    ASSERT_TRUE(shown.CreateEx(0, u"Shown", u"", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CWnd viewer;
    ASSERT_TRUE(viewer.CreateEx(0, u"Viewer", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 90, 90), &shown, 1));
    skins->Remove(viewer.m_hWnd);
    shown.ShowWindow(SW_SHOW);
    wq::win::PumpMessages();
    skins->SetAutoApplyNewWindows(FALSE);
    EXPECT_TRUE(skins->IsSkinned(shown.m_hWnd));
    EXPECT_FALSE(skins->IsSkinned(viewer.m_hWnd));

    // Named itself, it takes the look.
    skins->ApplyWindow(grid.m_hWnd);
    EXPECT_TRUE(skins->IsSkinned(grid.m_hWnd));
    skins->RemoveAll(TRUE);
}

TEST(SkinManager, LoadingASkinReadsNothingAndOnlyChecksTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("default.msstyles");
    QFile(file).open(QIODevice::WriteOnly);
    const std::u16string path = file.toStdU16String();
    EXPECT_TRUE(XTPSkinManager()->LoadSkin(path.c_str()));
    EXPECT_EQ(XTPSkinManager()->GetSkinPath(), CString(path.c_str()));
    EXPECT_FALSE(XTPSkinManager()->LoadSkin(u"/nonexistent/default.msstyles"));
    EXPECT_FALSE(XTPSkinManager()->LoadSkin(dir.path().toStdU16String().c_str()));
}

} // namespace
