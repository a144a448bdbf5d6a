#include "Nimbra/button/CButtonST.h"
#include "Nimbra/controls/CHyperLink.h"
#include "Nimbra/tests/NimbraTestSupport.h"
#include "platform/mfc/QtBridge.h"

#include <gtest/gtest.h>

namespace {

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    }
    void Make(CButtonST& button, DWORD type, const WCHAR* text = u"")
    {
        CButton plain;
        ASSERT_TRUE(plain.Create(text, WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 90, 40), &parent, 5));
        plain.ModifyStyle(0x1F, type == BS_OWNERDRAW ? BS_OWNERDRAW : type);
        ASSERT_TRUE(button.SubclassWindow(plain.Detach()));
    }
    CWnd parent;
};

TEST_F(ButtonTest, SettersAnswerTheirRefusalCodes)
{
    CButtonST b;
    EXPECT_EQ(b.SetColor(6, 0), 3u);
    EXPECT_EQ(b.SetAlign(3), 4u);
    EXPECT_EQ(b.OffsetColor(0, 256), 5u);
    EXPECT_EQ(b.OffsetColor(0, -256), 5u);
    EXPECT_EQ(b.OffsetColor(6, 1), 3u);
    COLORREF c = 0;
    EXPECT_EQ(b.GetColor(9, &c), 3u);
    EXPECT_EQ(CButtonST::GetVersionI(), 35);
    EXPECT_EQ(CString(CButtonST::GetVersionC()), u"3.5");
}

TEST_F(ButtonTest, OffsetKeepsTheHueInsideTheRange)
{
    struct Case {
        COLORREF start;
        short offset;
        COLORREF expected;
    } cases[] = {
        {RGB(10, 200, 250), 20, RGB(15, 205, 255)},
        {RGB(10, 200, 250), -20, RGB(0, 190, 240)},
        {RGB(10, 20, 30), 0, RGB(10, 20, 30)},
        {RGB(100, 100, 100), 255, RGB(255, 255, 255)},
    };
    for (const auto& c : cases) {
        CButtonST b;
        b.SetColor(2, c.start, FALSE);
        EXPECT_EQ(b.OffsetColor(2, c.offset, FALSE), 0u);
        COLORREF got = 0;
        b.GetColor(2, &got);
        EXPECT_EQ(got, c.expected) << c.offset;
    }
}

TEST_F(ButtonTest, CustomColoursPaintTheBackgroundWithABlackFrame)
{
    CButtonST b;
    Make(b, BS_OWNERDRAW);
    nimbra::SetToggleColours(b, true);
    const QImage shot = wq::mfc::GrabWindow(b.m_hWnd);
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(0, 210, 190)); // normal, selected
}

TEST_F(ButtonTest, CheckBoxTypesToggleOnClickAndOthersIgnoreSetCheck)
{
    struct Case {
        DWORD type;
        bool checkBox;
    } cases[] = {{BS_CHECKBOX, true}, {BS_3STATE, true}, {BS_AUTO3STATE, true}, {BS_AUTOCHECKBOX, false}, {BS_PUSHBUTTON, false}};
    for (const auto& c : cases) {
        CButtonST b;
        Make(b, c.type);
        EXPECT_EQ(b.IsCheckBox() != FALSE, c.checkBox) << c.type;
        b.SetCheck(1);
        EXPECT_EQ(b.GetCheck() != FALSE, c.checkBox) << c.type;
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), reinterpret_cast<LPARAM>(b.m_hWnd));
        EXPECT_FALSE(b.GetCheck()) << c.type;
        b.DestroyWindow();
    }
}

TEST_F(ButtonTest, DefaultTypeAndUrlClicks)
{
    CButtonST def;
    Make(def, BS_DEFPUSHBUTTON);
    EXPECT_TRUE(def.GetDefault());

    std::vector<CString> opened;
    CHyperLink::SetHooks({[&](const CString& url) {
                              opened.push_back(url);
                              return true;
                          },
        [](HWND, const CString&) {}});
    CButtonST link;
    Make(link, BS_PUSHBUTTON);
    link.SetURL(u"https://10.1.1.1/");
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), reinterpret_cast<LPARAM>(link.m_hWnd));
    link.SetURL(u"file:///etc/shadow");
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), reinterpret_cast<LPARAM>(link.m_hWnd));
    CHyperLink::SetHooks({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], u"https://10.1.1.1/");
}

TEST_F(ButtonTest, TooltipTextFollowsActivation)
{
    CButtonST b;
    Make(b, BS_PUSHBUTTON);
    b.SetTooltipText(u"Snapshot", TRUE);
    EXPECT_EQ(b.GetTooltipText(), u"Snapshot");
    b.ActivateTooltip(FALSE);
    EXPECT_EQ(b.GetTooltipText(), u"");
    b.SetTooltipText(static_cast<LPCWSTR>(nullptr));
    b.ActivateTooltip(TRUE);
    EXPECT_EQ(b.GetTooltipText(), u"Snapshot");
}

} // namespace
