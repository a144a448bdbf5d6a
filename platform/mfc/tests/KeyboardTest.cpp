// The input step, the dialog manager and accelerators, driven by keys sent to the focused widget.

#include "platform/mfc/Controls2.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Resource.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/mfc/tests/TypeKeys.h"

#include <gtest/gtest.h>

#include <vector>

using wq::mfc::test::Press;
using wq::mfc::test::Type;

namespace {

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

/** A plain window that keeps the key messages it gets. */
class KeyWindow : public CWnd {
public:
    std::vector<Seen> keys;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_KEYFIRST && message <= WM_KEYLAST)
            keys.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    /** The first message of that kind for a key that is not Shift, Ctrl or Alt (a key typed with
     *  modifiers comes after their own key messages, as on the keyboard). */
    const Seen* First(UINT message) const
    {
        for (const Seen& s : keys)
            if (s.message == message && (!IsKeyMessage(message) || !IsModifier(s.wParam)))
                return &s;
        return nullptr;
    }
    static bool IsModifier(WPARAM vk) { return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU; }
    static bool IsKeyMessage(UINT m) { return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP; }
};

struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    UINT message; //< WM_KEYDOWN or WM_SYSKEYDOWN
    UINT vk;
};

} // namespace

TEST(KeyboardTest, VirtualKeysOfTheKeysAndTheirMessages)
{
    const KeyCase cases[] = {
        {Qt::Key_A, Qt::NoModifier, WM_KEYDOWN, 'A'},
        {Qt::Key_Period, Qt::NoModifier, WM_KEYDOWN, VK_OEM_PERIOD}, // not VK_DELETE
        {Qt::Key_Minus, Qt::NoModifier, WM_KEYDOWN, VK_OEM_MINUS},   // not VK_INSERT
        {Qt::Key_Insert, Qt::NoModifier, WM_KEYDOWN, VK_INSERT},
        {Qt::Key_Delete, Qt::NoModifier, WM_KEYDOWN, VK_DELETE},
        {Qt::Key_5, Qt::KeypadModifier, WM_KEYDOWN, VK_NUMPAD0 + 5},
        {Qt::Key_Period, Qt::KeypadModifier, WM_KEYDOWN, VK_DECIMAL},
        {Qt::Key_Plus, Qt::KeypadModifier, WM_KEYDOWN, VK_ADD},
        {Qt::Key_Exclam, Qt::ShiftModifier, WM_KEYDOWN, '1'},
        {Qt::Key_Slash, Qt::NoModifier, WM_KEYDOWN, VK_OEM_2},
        {Qt::Key_F5, Qt::NoModifier, WM_KEYDOWN, VK_F5},
        {Qt::Key_F10, Qt::NoModifier, WM_SYSKEYDOWN, VK_F10},
        {Qt::Key_X, Qt::AltModifier, WM_SYSKEYDOWN, 'X'},
        {Qt::Key_X, Qt::AltModifier | Qt::ControlModifier, WM_KEYDOWN, 'X'}, // AltGr combinations type
        {Qt::Key_PageDown, Qt::NoModifier, WM_KEYDOWN, VK_NEXT},
        {Qt::Key_CapsLock, Qt::NoModifier, WM_KEYDOWN, VK_CAPITAL},
    };
    KeyWindow wnd;
    ASSERT_TRUE(wnd.CreateEx(0, u"Keys", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    for (const KeyCase& c : cases) {
        wnd.keys.clear();
        wnd.SetFocus();
        Press(c.key, c.modifiers);
        const Seen* down = wnd.First(c.message);
        ASSERT_NE(down, nullptr) << "key " << c.key;
        EXPECT_EQ(down->wParam, c.vk) << "key " << c.key;
    }
    // the extended bit for the navigation keys, the Alt bit for system keys, the up bits
    wnd.keys.clear();
    Press(Qt::Key_Left);
    ASSERT_NE(wnd.First(WM_KEYDOWN), nullptr);
    EXPECT_TRUE(wnd.First(WM_KEYDOWN)->lParam & (LPARAM(1) << 24));
    ASSERT_NE(wnd.First(WM_KEYUP), nullptr);
    EXPECT_TRUE(wnd.First(WM_KEYUP)->lParam & (LPARAM(1) << 31));
    wnd.keys.clear();
    Press(Qt::Key_Q, Qt::AltModifier);
    ASSERT_NE(wnd.First(WM_SYSKEYDOWN), nullptr);
    EXPECT_TRUE(wnd.First(WM_SYSKEYDOWN)->lParam & (LPARAM(1) << 29));
    ASSERT_NE(wnd.First(WM_SYSCHAR), nullptr);
    // characters after their keys, control characters included
    wnd.keys.clear();
    Press(Qt::Key_Return);
    ASSERT_NE(wnd.First(WM_CHAR), nullptr);
    EXPECT_EQ(wnd.First(WM_CHAR)->wParam, u'\r');
    wnd.DestroyWindow();
}

TEST(KeyboardTest, KeyStateFollowsTheKeysSeen)
{
    KeyWindow wnd;
    ASSERT_TRUE(wnd.CreateEx(0, u"Keys", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    wnd.SetFocus();
    SHORT shiftDuring = 0;
    class Probe : public KeyWindow {
    public:
        SHORT* seen = nullptr;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_KEYDOWN && wParam == 'A')
                *seen = GetKeyState(VK_SHIFT);
            return KeyWindow::WindowProc(message, wParam, lParam);
        }
    } probe;
    probe.seen = &shiftDuring;
    ASSERT_TRUE(probe.CreateEx(0, u"Keys", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    probe.SetFocus();
    Press(Qt::Key_A, Qt::ShiftModifier);
    EXPECT_LT(shiftDuring, 0);
    Press(Qt::Key_A);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    const SHORT before = GetKeyState(VK_CAPITAL) & 1;
    Press(Qt::Key_CapsLock);
    EXPECT_NE(GetKeyState(VK_CAPITAL) & 1, before); // toggled
    probe.DestroyWindow();
    wnd.DestroyWindow();
}

// ---- the dialog manager ---------------------------------------------------------------------

namespace {

constexpr UINT kKeysDialog = 700;
constexpr int kName = 701, kPort = 702, kRadioA = 703, kRadioB = 704, kRadioC = 705, kCheck = 706, kApply = 707,
              kHiddenEdit = 708, kLabel = 709, kNotes = 710;

HINSTANCE KeysModule()
{
    using namespace wq::mfc;
    static const HINSTANCE module = RegisterResourceModule(u"KeysTest.dll", {DialogTemplate{
        kKeysDialog, nullptr, u"Keys", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 0, 220, 140, u"MS Shell Dlg", 8,
        {
            LText(u"&Name", kLabel, 5, 7, 30, 8),
            EditText(kName, 40, 5, 100, 14),
            // created before the port box but after it in no tab order: it has no tab stop
            LText(u"Port", IDC_STATIC, 5, 25, 30, 8),
            EditText(kPort, 40, 23, 60, 14),
            Hidden(EditText(kHiddenEdit, 110, 23, 60, 14)),
            RadioButton(u"A", kRadioA, 5, 45, 40, 10, WS_TABSTOP | WS_GROUP),
            RadioButton(u"B", kRadioB, 50, 45, 40, 10, 0),
            RadioButton(u"C", kRadioC, 95, 45, 40, 10, 0),
            CheckBox(u"&Loud", kCheck, 5, 60, 60, 10, WS_TABSTOP | WS_GROUP),
            EditText(kNotes, 5, 75, 100, 30, ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP),
            DefPushButton(u"OK", IDOK, 60, 120, 50, 14),
            PushButton(u"Cancel", IDCANCEL, 115, 120, 50, 14),
            PushButton(u"&Apply", kApply, 170, 120, 45, 14),
        }}});
    return module;
}

class KeysDialog : public CDialog {
public:
    KeysDialog() : CDialog(kKeysDialog) {}
    std::vector<int> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == BN_CLICKED)
            commands.push_back(LOWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
    void OnOK() override {}     // the tests count the presses; nothing closes
    void OnCancel() override {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        CheckRadioButton(kRadioA, kRadioC, kRadioB);
        return TRUE;
    }
};

class DialogKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        wq::mfc::ResourceScope scope(KeysModule());
        ASSERT_TRUE(dlg.Create(kKeysDialog, nullptr));
        dlg.ShowWindow(SW_SHOW);
    }
    void TearDown() override { dlg.DestroyWindow(); }
    int Focused() const
    {
        CWnd* focus = CWnd::GetFocus();
        return focus ? focus->GetDlgCtrlID() : 0;
    }
    KeysDialog dlg;
};

} // namespace

TEST_F(DialogKeys, TabWalksTheTemplatesTabStopsBothWays)
{
    EXPECT_EQ(Focused(), kName); // the first tab stop
    std::vector<int> forward;
    for (int i = 0; i < 8; ++i) {
        forward.push_back(Focused());
        Press(Qt::Key_Tab);
    }
    // the hidden edit is skipped, the radio group is one stop (at its checked button)
    EXPECT_EQ(forward, (std::vector<int>{kName, kPort, kRadioB, kCheck, kNotes, IDOK, IDCANCEL, kApply}));
    EXPECT_EQ(Focused(), kName); // round again
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), kApply);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), IDCANCEL);
    // a hidden control of the template exists, hidden
    CWnd* hidden = dlg.GetDlgItem(kHiddenEdit);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->IsWindowVisible());
}

TEST_F(DialogKeys, EnterPressesTheFocusedButtonElseTheDefaultAndEscapeCancels)
{
    struct EnterCase {
        int focus;
        int pressed;
    };
    const EnterCase cases[] = {
        {kName, IDOK}, {kPort, IDOK}, {IDCANCEL, IDCANCEL}, {kApply, kApply}, {IDOK, IDOK}, {kCheck, IDOK}};
    for (const EnterCase& c : cases) {
        dlg.commands.clear();
        dlg.GetDlgItem(c.focus)->SetFocus();
        Press(Qt::Key_Return);
        EXPECT_EQ(dlg.commands, (std::vector<int>{c.pressed})) << "focus on " << c.focus;
    }
    // the focused push button looks like the default; the default one gets the look back
    dlg.GetDlgItem(kApply)->SetFocus();
    EXPECT_EQ(dlg.GetDlgItem(kApply)->GetStyle() & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(dlg.GetDlgItem(IDOK)->GetStyle() & BS_TYPEMASK, BS_PUSHBUTTON);
    dlg.GetDlgItem(kName)->SetFocus();
    EXPECT_EQ(dlg.GetDlgItem(kApply)->GetStyle() & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_EQ(dlg.GetDlgItem(IDOK)->GetStyle() & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    // a disabled default button is not pressed
    dlg.commands.clear();
    dlg.GetDlgItem(IDOK)->EnableWindow(FALSE);
    Press(Qt::Key_Return);
    EXPECT_TRUE(dlg.commands.empty());
    dlg.GetDlgItem(IDOK)->EnableWindow(TRUE);
    // Escape anywhere presses Cancel; Enter in the edit that wants it makes a new line
    dlg.commands.clear();
    dlg.GetDlgItem(kPort)->SetFocus();
    Press(Qt::Key_Escape);
    EXPECT_EQ(dlg.commands, (std::vector<int>{IDCANCEL}));
    dlg.commands.clear();
    dlg.GetDlgItem(kNotes)->SetFocus();
    Type("ab");
    Press(Qt::Key_Return);
    Type("c");
    EXPECT_TRUE(dlg.commands.empty());
    CString notes;
    dlg.GetDlgItemText(kNotes, notes);
    EXPECT_EQ(notes, u"ab\r\nc");
}

TEST_F(DialogKeys, ArrowsMoveThroughTheRadioGroupAndCheckWhereTheyLand)
{
    dlg.GetDlgItem(kRadioB)->SetFocus();
    Press(Qt::Key_Right);
    EXPECT_EQ(Focused(), kRadioC);
    EXPECT_EQ(dlg.GetCheckedRadioButton(kRadioA, kRadioC), kRadioC);
    Press(Qt::Key_Down); // round to the first of the group
    EXPECT_EQ(Focused(), kRadioA);
    EXPECT_EQ(dlg.GetCheckedRadioButton(kRadioA, kRadioC), kRadioA);
    Press(Qt::Key_Up);
    EXPECT_EQ(Focused(), kRadioC);
    // an edit keeps its arrows
    dlg.GetDlgItem(kName)->SetFocus();
    Press(Qt::Key_Down);
    EXPECT_EQ(Focused(), kName);
}

TEST_F(DialogKeys, MnemonicsPressButtonsAndFocusTheControlAfterALabel)
{
    dlg.GetDlgItem(kPort)->SetFocus();
    dlg.commands.clear();
    Press(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(dlg.commands, (std::vector<int>{kApply}));
    Press(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(Focused(), kName); // "&Name" labels the name box
    // without Alt a mnemonic works where the focus takes no characters, and types where it does
    dlg.GetDlgItem(kRadioB)->SetFocus();
    Press(Qt::Key_L);
    EXPECT_EQ(dlg.IsDlgButtonChecked(kCheck), BST_CHECKED);
    dlg.GetDlgItem(kName)->SetFocus();
    Type("l");
    CString name;
    dlg.GetDlgItemText(kName, name);
    EXPECT_EQ(name, u"l");
}

namespace {

/** A dialog whose PreTranslateMessage takes F2 and Ctrl+S, and one parent window with an
 *  accelerator table run from its PreTranslateMessage. */
class Host : public CWnd {
public:
    HACCEL table = nullptr;
    std::vector<UINT> commands;
    BOOL PreTranslateMessage(MSG* msg) override
    {
        return table && TranslateAccelerator(m_hWnd, table, msg);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

class Child : public CWnd {
public:
    std::vector<UINT> keys;
    int taken = 0;
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_F2) {
            ++taken;
            return TRUE;
        }
        return FALSE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN && wParam != VK_SHIFT && wParam != VK_CONTROL && wParam != VK_MENU)
            keys.push_back(static_cast<UINT>(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST(KeyboardTest, PreTranslationRunsFromTheWindowUpToItsParentsBeforeTheWindowProcedure)
{
    Host host;
    ASSERT_TRUE(host.CreateEx(0, u"Host", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    const ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'S', 900}, {FVIRTKEY, VK_F7, 901}, {FVIRTKEY | FALT, 'K', 902}};
    host.table = CreateAcceleratorTableW(keys, 3);
    Child child;
    ASSERT_TRUE(child.CreateEx(0, u"Child", u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 50), &host, 5));
    child.SetFocus();

    Press(Qt::Key_F2); // the child's own pre-translation takes it
    EXPECT_EQ(child.taken, 1);
    Press(Qt::Key_S, Qt::ControlModifier);
    Press(Qt::Key_F7);
    Press(Qt::Key_K, Qt::AltModifier);
    Press(Qt::Key_S); // no Ctrl: not the accelerator
    EXPECT_EQ(host.commands, (std::vector<UINT>{900, 901, 902}));
    EXPECT_EQ(child.keys, (std::vector<UINT>{'S'})); // only what no step took reached the window

    // the table as a resource of a module
    const HINSTANCE module = wq::mfc::RegisterResourceModule(u"AccelTest.dll", {});
    wq::mfc::RegisterResource(module, RT_ACCELERATOR, MAKEINTRESOURCEW(3), wq::mfc::AcceleratorResource({{FVIRTKEY | FSHIFT, VK_F3, 910}}));
    const HACCEL loaded = LoadAcceleratorsW(module, MAKEINTRESOURCEW(3));
    ASSERT_NE(loaded, nullptr);
    ACCEL read{};
    EXPECT_EQ(CopyAcceleratorTableW(loaded, &read, 1), 1);
    EXPECT_EQ(read.cmd, 910);
    EXPECT_EQ(read.fVirt, FVIRTKEY | FSHIFT);
    EXPECT_EQ(LoadAcceleratorsW(module, MAKEINTRESOURCEW(4)), nullptr);
    EXPECT_TRUE(DestroyAcceleratorTable(loaded));
    EXPECT_FALSE(DestroyAcceleratorTable(loaded));
    DestroyAcceleratorTable(host.table);
    host.DestroyWindow();
}

namespace {

/** Keeps Tab for itself, as a control that indents with it would. */
class TabKeeper : public CWnd {
public:
    int tabs = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_GETDLGCODE)
            return DLGC_WANTTAB;
        if (message == WM_KEYDOWN && wParam == VK_TAB)
            ++tabs;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST_F(DialogKeys, AControlKeepsTheKeysItAsksForInItsDialogCode)
{
    TabKeeper keeper;
    ASSERT_TRUE(keeper.SubclassDlgItem(kPort, &dlg));
    keeper.SetFocus();
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), kPort);
    EXPECT_EQ(keeper.tabs, 1);
    keeper.UnsubclassWindow();
}
