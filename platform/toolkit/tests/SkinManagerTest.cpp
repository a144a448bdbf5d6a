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
