/*
 * Drives the login dialog through its controls and checks the defaults, the values stored by
 * Connect and the message sent to the parent. Connect reads the fields into members, posts one
 * result message if a parent was set, and hides the window instead of destroying it. Cancel hides
 * it too but stores and posts nothing. A last test covers the text-to-number conversion by itself.
 */
#include "Nimbra/app/Resource.h"
#include "Nimbra/dialogs/CLoginDlg.h"
#include "Nimbra/tests/NimbraTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace nimbra::res;

// The receiver is declared first so that it outlives the dialog that may hold a pointer to it. It
// gets messages only in tests that pass it to SetParentWnd.
class LoginDlgTest : public ::testing::Test {
protected:
    void Create()
    {
        // The bracket is needed while the template is looked up and can end once the dialog
        // exists.
        nimbra::ResourceBracket bracket;
        ASSERT_TRUE(dlg.Create(IDD_LOGIN, nullptr));
    }
    CString Text(int id)
    {
        CString text;
        dlg.GetDlgItemText(id, text);
        return text;
    }
    void Press(int id) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0); }

    nimbra::test::Receiver receiver;
    CLoginDlg dlg;
};

TEST_F(LoginDlgTest, OpensTranslatedWithTheDefaults)
{
    // Set before Create, which copies the setting into the password field.
    nimbra::Settings::SetDefaultPassword(u"2957");
    Create();
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, u"Connection Manager");
    EXPECT_EQ(Text(IDOK), u"Connect");
    EXPECT_EQ(Text(IDC_RADIO_WQSP), u"WQRP");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_RADIO_WQSP), 1u);
    BYTE a, b, c, d;
    // GetAddress returns how many of the four parts are filled in, so 4 means none is blank.
    EXPECT_EQ(dlg.AddressControl().GetAddress(a, b, c, d), 4);
    EXPECT_EQ((std::array<int, 4>{a, b, c, d}), (std::array<int, 4>{127, 0, 0, 1}));
    const std::pair<int, const WCHAR*> defaults[] = {{IDC_SERVER_PORT, u"60002"}, {IDC_VIDEO_PORT_MIN, u"50000"},
        {IDC_VIDEO_PORT_MAX, u"59999"}, {IDC_MAIN_CHANNEL, u"1"}, {IDC_SUB_CHANNEL, u"0"}, {IDC_USERNAME, u"Admin"},
        {IDC_PASSWORD, u"2957"}};
    for (const auto& [id, text] : defaults)
        EXPECT_EQ(Text(id), text) << id;
    EXPECT_EQ(dlg.m_transport, 2);
}

TEST_F(LoginDlgTest, DefaultPasswordIsASetting)
{
    nimbra::Settings::SetDefaultPassword(u"8812");
    Create();
    EXPECT_EQ(Text(IDC_PASSWORD), u"8812");
    // The setting is shared by the whole program, so the usual value is put back for later tests.
    nimbra::Settings::SetDefaultPassword(u"2957");
}

TEST_F(LoginDlgTest, ConnectStoresTheFieldsPostsOnceAndHides)
{
    Create();
    dlg.SetParentWnd(&receiver);
    dlg.ShowWindow(SW_SHOW);
    dlg.AddressControl().SetWindowText(u"10.0..7");
    // Reading skips leading blanks, accepts a sign and stops at the first character that is no
    // digit: this gives 6000, the text without digits below gives 0, and -12 is kept as negative.
    dlg.SetDlgItemText(IDC_SERVER_PORT, u"  +6000x");
    dlg.SetDlgItemText(IDC_VIDEO_PORT_MIN, u"abc");
    dlg.SetDlgItemText(IDC_VIDEO_PORT_MAX, u"-12");
    dlg.SetDlgItemText(IDC_MAIN_CHANNEL, u"3");
    dlg.SetDlgItemText(IDC_SUB_CHANNEL, u"300");
    dlg.SetDlgItemText(IDC_USERNAME, u"op");
    dlg.SetDlgItemText(IDC_PASSWORD, u"secret");
    Press(IDC_RADIO_RTSP);
    Press(IDOK);

    EXPECT_EQ(dlg.m_serverAddress, u"10.0.0.7"); // a blank part gives 0
    EXPECT_EQ(dlg.m_serverPort, 6000);
    EXPECT_EQ(dlg.m_videoPortMin, 0);
    EXPECT_EQ(dlg.m_videoPortMax, -12);
    EXPECT_EQ(dlg.m_mainChannel, 3);
    // The sub-channel is kept in eight bits, so 300 becomes 300 - 256 = 44.
    EXPECT_EQ(dlg.m_subChannel, 44);
    EXPECT_EQ(dlg.m_userName, u"op");
    EXPECT_EQ(dlg.m_password, u"secret");
    EXPECT_EQ(dlg.m_transport, 1);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(receiver.Count(nimbra::ResultMessages().loginDlgOk), 1);

    // shown again: the typed values are still there; Cancel stores nothing and posts nothing
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(Text(IDC_USERNAME), u"op");
    dlg.SetDlgItemText(IDC_USERNAME, u"other");
    Press(IDCANCEL);
    EXPECT_EQ(dlg.m_userName, u"op");
    EXPECT_FALSE(dlg.IsWindowVisible());
    // Still the one message from Connect.
    EXPECT_EQ(receiver.Count(nimbra::ResultMessages().loginDlgOk), 1);
}

// The receiver is not passed to the dialog, so there is nobody to post to; storing and hiding must
// not depend on that.
TEST_F(LoginDlgTest, WithoutParentConnectStillStoresAndHides)
{
    Create();
    dlg.ShowWindow(SW_SHOW);
    Press(IDOK);
    EXPECT_EQ(dlg.m_serverAddress, u"127.0.0.1");
    EXPECT_EQ(dlg.m_serverPort, 60002);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_TRUE(receiver.received.empty());
}

// Values beyond the range of int stop at its limits instead of wrapping. The lowest one is written
// as -2147483647 - 1 because 2147483648 does not fit an int before the minus is applied.
TEST(NimbraTextToIntTest, ReadsLikeTheDecimalConversion)
{
    const std::pair<const WCHAR*, int> cases[] = {{u"", 0}, {u"abc", 0}, {u"  42", 42}, {u"45xyz", 45}, {u"-7", -7},
        {u"+8", 8}, {u"99999999999", 2147483647}, {u"-99999999999", -2147483647 - 1}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(nimbra::TextToInt(text), value) << CString(text).GetLength();
}

} // namespace
