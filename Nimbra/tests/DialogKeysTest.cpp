// The library's dialogs at the keyboard: keys go to the focused widget as real input does. A
// table per template gives its tab order and what Enter and Escape press; the log-in and name
// dialogs are then typed into.

#include "Nimbra/app/Resource.h"
#include "Nimbra/dialogs/CLoginDlg.h"
#include "Nimbra/dialogs/CNameDialogs.h"
#include "Nimbra/tests/NimbraTestSupport.h"
#include "platform/mfc/tests/TypeKeys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace nimbra::res;
using wq::mfc::test::Press;
using wq::mfc::test::Type;

/** A template's controls under a dialog that only records the buttons pressed. */
class Probe : public CDialog {
public:
    std::vector<int> pressed;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == BN_CLICKED)
            pressed.push_back(LOWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
    void OnOK() override {}
    void OnCancel() override {}
};

int Focused()
{
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->GetDlgCtrlID() : 0;
}

struct KeyTable {
    const char* name;
    UINT templateId;
    std::vector<int> tabOrder;      //< from the first focus, once round
    std::vector<int> enterPresses;  //< the button Enter presses with the focus on each tab stop
};

const KeyTable kTables[] = {
    {"login", IDD_LOGIN,
        {IDC_RADIO_WQSP, IDC_SERVER_IP, IDC_SERVER_PORT, IDC_VIDEO_PORT_MIN, IDC_VIDEO_PORT_MAX, IDC_MAIN_CHANNEL,
            IDC_SUB_CHANNEL, IDC_USERNAME, IDC_PASSWORD, IDOK, IDCANCEL},
        {IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDCANCEL}},
    {"go to", IDD_GOTO, {IDC_GOTO_TIME, IDOK, IDCANCEL}, {IDOK, IDOK, IDCANCEL}},
    {"manual record", IDD_MANUAL_REC, {IDC_DURATION, IDOK, IDCANCEL}, {IDOK, IDOK, IDCANCEL}},
    {"export", IDD_EXPORT_VIDEO, {IDOK, IDCANCEL, IDC_EXPORT_START, IDC_EXPORT_END}, {IDOK, IDCANCEL, IDOK, IDOK}},
    {"video query", IDD_VIDEO_QUERY, {IDOK, IDCANCEL, IDC_QUERY_START, IDC_QUERY_END, IDC_QUERY_BUTTON, IDC_QUERY_LIST},
        {IDOK, IDCANCEL, IDOK, IDOK, IDC_QUERY_BUTTON, IDOK}},
    {"save preset", IDD_SAVE_PRESET, {IDC_PRESET_SLOT, IDC_PRESET_TAG, IDOK, IDCANCEL}, {IDOK, IDOK, IDOK, IDCANCEL}},
    {"edit name", IDD_EDIT_NAME, {IDC_NAME, IDOK, IDCANCEL}, {IDOK, IDOK, IDCANCEL}},
    {"display options", IDD_DISPLAY_OPTION,
        {IDC_SHOW_CHANNEL_NAME, IDC_CHANNEL_NAME_COLOR, IDC_SHOW_TIMESTAMP, IDC_TIMESTAMP_COLOR, IDC_TIME_FORMAT,
            IDC_SHOW_TIMELINE, IDC_TIMELINE_COLOR, IDC_SHOW_SUBCHANNEL, IDC_SUBCHANNEL_COLOR, IDC_SHOW_ALARM_BORDER,
            IDC_SHOW_KEYBOARD_ADDRESS, IDC_KEYBOARD_ADDRESS_COLOR, IDOK, IDCANCEL, IDC_APPLY},
        {IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDCANCEL, IDC_APPLY}},
    {"alarm message", IDD_ALARM_MSG, {IDOK, IDC_ALARM_LIST}, {IDOK, IDOK}},
    {"slow-down message", IDD_SPEED_SLOWDOWN, {IDOK, IDC_ALARM_LIST, IDC_DONT_SHOW}, {IDOK, IDOK, IDOK}},
};

} // namespace

TEST(DialogKeysTest, EachTemplateTabsInItsOrderAndEnterAndEscapePressTheirButtons)
{
    for (const KeyTable& table : kTables) {
        SCOPED_TRACE(table.name);
        Probe dlg;
        {
            nimbra::ResourceBracket bracket;
            ASSERT_TRUE(dlg.Create(table.templateId, nullptr));
        }
        dlg.ShowWindow(SW_SHOW);
        std::vector<int> order;
        for (size_t i = 0; i < table.tabOrder.size(); ++i) {
            order.push_back(Focused());
            Press(Qt::Key_Tab);
        }
        EXPECT_EQ(order, table.tabOrder);
        EXPECT_EQ(Focused(), table.tabOrder.front()); // round
        std::vector<int> backwards;
        for (size_t i = 0; i < table.tabOrder.size(); ++i) {
            Press(Qt::Key_Backtab, Qt::ShiftModifier);
            backwards.insert(backwards.begin(), Focused());
        }
        EXPECT_EQ(backwards, table.tabOrder);
        for (size_t i = 0; i < table.tabOrder.size(); ++i) {
            dlg.pressed.clear();
            dlg.GetDlgItem(table.tabOrder[i])->SetFocus();
            Press(Qt::Key_Return);
            EXPECT_EQ(dlg.pressed, std::vector<int>{table.enterPresses[i]}) << "Enter on " << table.tabOrder[i];
            dlg.pressed.clear();
            Press(Qt::Key_Escape);
            EXPECT_EQ(dlg.pressed, std::vector<int>{IDCANCEL}) << "Escape on " << table.tabOrder[i];
        }
        dlg.DestroyWindow();
    }
}

TEST(DialogKeysTest, LoginIsTypedThroughWithTabAndDotsAndConnectedWithEnter)
{
    nimbra::test::Receiver receiver;
    CLoginDlg dlg;
    {
        nimbra::ResourceBracket bracket;
        ASSERT_TRUE(dlg.Create(IDD_LOGIN, nullptr));
    }
    dlg.SetParentWnd(&receiver);
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(Focused(), IDC_RADIO_WQSP);
    Press(Qt::Key_Right); // the arrow moves to RTP and checks it
    EXPECT_EQ(Focused(), IDC_RADIO_RTSP);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_RADIO_RTSP), 1u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_RADIO_WQSP), 0u);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), IDC_SERVER_IP);
    Type("192.168.1.20"); // the first field's old text was selected on the way in
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), IDC_SERVER_PORT);
    Type("6100"); // the edit's text was selected by the Tab: typing replaces it
    for (int i = 0; i < 5; ++i)
        Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), IDC_USERNAME);
    Type("op");
    Press(Qt::Key_Return);

    EXPECT_EQ(dlg.m_transport, 1);
    EXPECT_EQ(dlg.m_serverAddress, u"192.168.1.20");
    EXPECT_EQ(dlg.m_serverPort, 6100);
    EXPECT_EQ(dlg.m_userName, u"op");
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(receiver.Count(nimbra::ResultMessages().loginDlgOk), 1);

    // shown again and left with Escape: nothing stored, nothing posted
    dlg.ShowWindow(SW_SHOW);
    dlg.GetDlgItem(IDC_USERNAME)->SetFocus();
    Type("x");
    Press(Qt::Key_Escape);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.m_userName, u"op");
    EXPECT_EQ(receiver.Count(nimbra::ResultMessages().loginDlgOk), 1);
}

TEST(DialogKeysTest, NameDialogCompletesTypingAndBackspaceRemovesTheCompletedPart)
{
    CEditDialog dlg(nullptr, u"x");
    dlg.appendName(u"pat001");
    dlg.appendName(u"pat002");
    {
        nimbra::ResourceBracket bracket;
        ASSERT_TRUE(dlg.Create(IDD_EDIT_NAME, nullptr));
    }
    dlg.ShowWindow(SW_SHOW);
    dlg.NameBox().SetFocus();
    dlg.NameBox().SetWindowText(u"");
    Type("pa");
    CString text;
    dlg.NameBox().GetWindowText(text);
    EXPECT_EQ(text, u"pat001");
    const DWORD selection = dlg.NameBox().GetEditSel();
    EXPECT_EQ(LOWORD(selection), 2); // the completed part is highlighted
    EXPECT_EQ(HIWORD(selection), 6);
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled()); // an existing name
    Press(Qt::Key_Backspace);
    dlg.NameBox().GetWindowText(text);
    EXPECT_EQ(text, u"pa"); // no completion while Backspace is down
    EXPECT_EQ(dlg.m_name, u"pa");
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
    Type("t002");
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
    Type("b");
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
    Press(Qt::Key_Return);
    EXPECT_EQ(dlg.m_name, u"pat002b");
}
