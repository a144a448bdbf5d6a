// The input step, the dialog manager and accelerators, driven by keys sent to the focused widget.

#include "platform/mfc/Controls2.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/TreeCtrl.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Resource.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/mfc/tests/TypeKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST_F(DialogKeys, TheControlsShowTheKeysOnceTheKeysMoveThem)
{
    // Opened after a click, a focus the program gave shows no mark (the window hides them); the
    // first Tab shows them from then on, to the controls that ask (WM_QUERYUISTATE) and to Qt's
    // drawn ones.
    dlg.DestroyWindow();
    CWnd clicked;
    ASSERT_TRUE(clicked.CreateEx(0, u"Clicked", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    QTest::mouseClick(wq::mfc::WidgetOf(clicked), Qt::LeftButton);
    clicked.DestroyWindow();
    {
        wq::mfc::ResourceScope scope(KeysModule());
        ASSERT_TRUE(dlg.Create(kKeysDialog, nullptr));
    }
    dlg.ShowWindow(SW_SHOW);
    CWnd* name = dlg.GetDlgItem(kName);
    ASSERT_EQ(Focused(), kName);
    EXPECT_EQ(name->SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS, UISF_HIDEFOCUS);
    EXPECT_FALSE(wq::mfc::WidgetOf(dlg)->testAttribute(Qt::WA_KeyboardFocusChange));
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), kPort);
    EXPECT_EQ(name->SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS, 0u);
    EXPECT_TRUE(wq::mfc::WidgetOf(dlg)->testAttribute(Qt::WA_KeyboardFocusChange));
}

TEST_F(DialogKeys, AControlDisabledWithTheKeysHandsThemToTheNextTabStop)
{
    // Apply disabling itself once it ran: the keys go on to the next tab stop (round to the first)
    // instead of nowhere, and Escape still reaches the dialog.
    CWnd* apply = dlg.GetDlgItem(kApply);
    apply->SetFocus();
    ASSERT_EQ(Focused(), kApply);
    apply->EnableWindow(FALSE);
    EXPECT_EQ(Focused(), kName);
    dlg.commands.clear();
    Press(Qt::Key_Escape);
    EXPECT_EQ(dlg.commands, std::vector<int>{IDCANCEL});
    // the port, disabled with the keys, hands them to the radio group after it
    dlg.GetDlgItem(kPort)->SetFocus();
    dlg.GetDlgItem(kPort)->EnableWindow(FALSE);
    EXPECT_EQ(Focused(), kRadioA);
    apply->EnableWindow(TRUE);
    dlg.GetDlgItem(kPort)->EnableWindow(TRUE);
}

TEST_F(DialogKeys, ANumberOnlyEditRefusesTypedLetters)
{
    CWnd* port = dlg.GetDlgItem(kPort);
    port->ModifyStyle(0, ES_NUMBER);
    port->SetFocus();
    Type("7x8");
    CString text;
    port->GetWindowText(text);
    EXPECT_EQ(text, u"78");
    // the program's own text is not checked
    port->SetWindowText(u"ab");
    port->GetWindowText(text);
    EXPECT_EQ(text, u"ab");
    // without the style letters go in again
    port->ModifyStyle(ES_NUMBER, 0);
    port->SetWindowText(u"");
    Type("7x");
    port->GetWindowText(text);
    EXPECT_EQ(text, u"7x");
}

namespace {

/** A parent that keeps where the context menus it is asked for go, and the owner-drawn states. */
class MenuParent : public CWnd {
public:
    std::vector<CPoint> menus;
    std::vector<UINT> drawnStates;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU) {
            menus.emplace_back(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
            return 0;
        }
        if (message == WM_DRAWITEM && lParam != 0)
            drawnStates.push_back(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->itemState);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST(KeyboardTest, TheMenuKeyAndShiftF10OpenTheMenuAtTheFocusedItem)
{
    MenuParent parent;
    ASSERT_TRUE(parent.CreateEx(0, u"MenuParent", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 190, 290), &parent, 1));
    const HTREEITEM first = tree.InsertItem(u"First");
    const HTREEITEM second = tree.InsertItem(u"Second");
    tree.SelectItem(second);
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT, CRect(200, 0, 390, 200), &parent, 2));
    list.InsertColumn(0, u"Name", LVCFMT_LEFT, 150);
    for (const char16_t* row : {u"One", u"Two", u"Three"})
        list.InsertItem(list.GetItemCount(), row);
    list.SetItemState(2, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, u"Plain", u"", WS_CHILD | WS_VISIBLE, CRect(200, 210, 390, 290), &parent, 3));

    // The tree: the Menu key, then Shift+F10, each at the selected item's row.
    CRect row;
    ASSERT_TRUE(tree.GetItemRect(second, &row, FALSE));
    tree.ClientToScreen(&row);
    tree.SetFocus();
    Press(Qt::Key_Menu);
    Press(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(parent.menus.size(), 2u);
    for (const CPoint& at : parent.menus) {
        EXPECT_TRUE(at.y >= row.top && at.y <= row.bottom + 2) << at.y << " for the row " << row.top << "-" << row.bottom;
        EXPECT_TRUE(at.x >= row.left && at.x < row.right) << at.x;
    }
    EXPECT_EQ(tree.GetSelectedItem(), second) << "the menu key moved no selection";
    (void)first;

    // The list: at its focused row.
    parent.menus.clear();
    list.SetFocus();
    Press(Qt::Key_Menu);
    ASSERT_EQ(parent.menus.size(), 1u);
    CRect listRow;
    ASSERT_TRUE(list.GetItemRect(2, &listRow, LVIR_BOUNDS));
    list.ClientToScreen(&listRow);
    EXPECT_TRUE(parent.menus[0].y >= listRow.top && parent.menus[0].y <= listRow.bottom + 2) << parent.menus[0].y;

    // Any other window: at its top-left corner.
    parent.menus.clear();
    plain.SetFocus();
    Press(Qt::Key_Menu);
    ASSERT_EQ(parent.menus.size(), 1u);
    CPoint corner(0, 0);
    plain.ClientToScreen(&corner);
    EXPECT_EQ(parent.menus[0], corner);
    parent.DestroyWindow();
}

TEST(KeyboardTest, AnOwnerDrawnButtonIsDrawnWithItsFocusAndTheWindowsFocusMarks)
{
    MenuParent parent;
    ASSERT_TRUE(parent.CreateEx(0, u"DrawParent", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CButton drawn;
    ASSERT_TRUE(drawn.Create(u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, CRect(10, 10, 90, 40), &parent, 5));
    CButton other;
    ASSERT_TRUE(other.Create(u"x", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(100, 10, 190, 40), &parent, 6));
    const auto lastState = [&] {
        QApplication::processEvents();
        QWidget* w = wq::mfc::WidgetOf(drawn);
        w->repaint();
        return parent.drawnStates.empty() ? 0u : parent.drawnStates.back();
    };
    drawn.SetFocus();
    UINT state = lastState();
    EXPECT_EQ(state & ODS_FOCUS, ODS_FOCUS);
    EXPECT_EQ(state & ODS_NOFOCUSRECT, ODS_NOFOCUSRECT) << "no key moved the focus yet";
    // drawn again when the focus leaves, without it
    parent.drawnStates.clear();
    other.SetFocus();
    QApplication::processEvents();
    ASSERT_FALSE(parent.drawnStates.empty()) << "not drawn again when the focus left";
    EXPECT_EQ(parent.drawnStates.back() & ODS_FOCUS, 0u);
    // once the window shows its marks (the keys moved its focus), the focus rectangle is asked for
    wq::mfc::WidgetOf(parent)->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    drawn.SetFocus();
    state = lastState();
    EXPECT_EQ(state & (ODS_FOCUS | ODS_NOFOCUSRECT), ODS_FOCUS);
    parent.DestroyWindow();
}

TEST(KeyboardTest, TabWalksTheTabStopsOfAFramesPanesInTheirOrder)
{
    // A frame whose panes are control parents: Tab and Shift+Tab go through the tab stops of all
    // of them, into every window of a pane that holds controls (a panel) but not into a window
    // that is a tab stop itself, and past disabled controls.
    auto* made = new CFrameWnd; // a frame deletes itself with its window
    CFrameWnd& frame = *made;
    ASSERT_TRUE(frame.CreateEx(0, u"KeysFrame", u"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CWnd first, panel, second, stop;
    ASSERT_TRUE(first.CreateEx(WS_EX_CONTROLPARENT, u"Pane", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), &frame, 10));
    ASSERT_TRUE(second.CreateEx(WS_EX_CONTROLPARENT, u"Pane", u"", WS_CHILD | WS_VISIBLE, CRect(200, 0, 400, 300), &frame, 11));
    CButton a, inPanel, c, disabled, inStop;
    CEdit b;
    ASSERT_TRUE(a.Create(u"a", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(5, 5, 60, 25), &first, 1));
    ASSERT_TRUE(panel.CreateEx(0, u"Panel", u"", WS_CHILD | WS_VISIBLE, CRect(5, 40, 190, 200), &first, 2));
    ASSERT_TRUE(inPanel.Create(u"p", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(5, 5, 60, 25), &panel, 3));
    ASSERT_TRUE(b.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(5, 5, 100, 25), &second, 4));
    ASSERT_TRUE(disabled.Create(u"d", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED, CRect(5, 30, 60, 50), &second, 5));
    ASSERT_TRUE(stop.CreateEx(0, u"Stop", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(5, 60, 190, 200), &second, 6));
    ASSERT_TRUE(inStop.Create(u"s", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(5, 5, 60, 25), &stop, 7));
    ASSERT_TRUE(c.Create(u"c", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(5, 210, 60, 230), &second, 8));
    a.SetFocus();
    std::vector<int> forward;
    for (int i = 0; i < 6; ++i) {
        Press(Qt::Key_Tab);
        CWnd* focus = CWnd::GetFocus();
        forward.push_back(focus ? focus->GetDlgCtrlID() : 0);
    }
    EXPECT_EQ(forward, (std::vector<int>{3, 4, 6, 8, 1, 3}));
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_NE(CWnd::GetFocus(), nullptr);
    EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), 8);
    EXPECT_TRUE(wq::mfc::WidgetOf(frame)->testAttribute(Qt::WA_KeyboardFocusChange)) << "the frame shows its focus marks";

    // A frame without such panes leaves Tab alone.
    auto* other = new CFrameWnd;
    CFrameWnd& plain = *other;
    ASSERT_TRUE(plain.CreateEx(0, u"KeysFrame", u"plain", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CButton x, y;
    ASSERT_TRUE(x.Create(u"x", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(5, 5, 60, 25), &plain, 21));
    ASSERT_TRUE(y.Create(u"y", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(70, 5, 120, 25), &plain, 22));
    x.SetFocus();
    Press(Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), &x);
    plain.DestroyWindow();
    frame.DestroyWindow();
}

namespace {

/** A view that takes the keys as one control: its focus goes on to the picture inside it. */
class ForwardingView : public CWnd {
public:
    CWnd* picture = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETFOCUS && picture != nullptr && picture->m_hWnd != nullptr) {
            picture->SetFocus();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

/** A window that keeps the commands and notifications its children send it. */
class NoticeParent : public CWnd {
public:
    std::vector<int> clicks;
    std::vector<UINT> notices;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
            clicks.push_back(LOWORD(wParam));
        if (message == WM_NOTIFY && lParam != 0)
            notices.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

int FocusedId()
{
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->GetDlgCtrlID() : 0;
}

} // namespace

TEST(KeyboardTest, ATabStopHoldingAStripOfStopsIsOneStopThatTheStripsStopsFollow)
{
    // A view that is one tab stop (its focus goes to its picture) and holds a strip of buttons
    // (a control parent): Tab stops at the view, then at the strip's buttons, then goes on; from
    // the picture, wherever the strip lies among the view's children. Hidden, the strip is left
    // out.
    auto* made = new CFrameWnd;
    CFrameWnd& frame = *made;
    ASSERT_TRUE(frame.CreateEx(0, u"KeysFrame", u"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CWnd pane, strip, cellBefore, cellAfter;
    ForwardingView view;
    ASSERT_TRUE(pane.CreateEx(WS_EX_CONTROLPARENT, u"Pane", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 10));
    CButton before, after, first, second;
    ASSERT_TRUE(before.Create(u"b", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(5, 5, 60, 25), &pane, 1));
    ASSERT_TRUE(view.CreateEx(WS_EX_CONTROLPARENT, u"View", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(5, 30, 395, 260), &pane, 2));
    ASSERT_TRUE(cellBefore.CreateEx(0, u"Cell", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 190, 150), &view, 0));
    ASSERT_TRUE(strip.CreateEx(WS_EX_CONTROLPARENT, u"Strip", u"", WS_CHILD | WS_VISIBLE, CRect(0, 180, 390, 230), &view, 0));
    ASSERT_TRUE(first.Create(u"1", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(5, 5, 60, 25), &strip, 3));
    ASSERT_TRUE(second.Create(u"2", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(65, 5, 120, 25), &strip, 4));
    ASSERT_TRUE(cellAfter.CreateEx(0, u"Cell", u"", WS_CHILD | WS_VISIBLE, CRect(195, 0, 390, 150), &view, 0));
    CWnd picture;
    ASSERT_TRUE(picture.CreateEx(0, u"Picture", u"", WS_CHILD | WS_VISIBLE, CRect(5, 5, 180, 140), &cellAfter, 5));
    view.picture = &picture;
    ASSERT_TRUE(after.Create(u"a", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(5, 265, 60, 285), &pane, 6));

    before.SetFocus();
    std::vector<int> forward;
    for (int i = 0; i < 5; ++i) {
        Press(Qt::Key_Tab);
        forward.push_back(FocusedId());
    }
    EXPECT_EQ(forward, (std::vector<int>{5, 3, 4, 6, 1})) << "the view (its picture), its strip, then on";
    // back: from the strip's first button to the view, from the view (its picture) past it
    first.SetFocus();
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedId(), 5);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedId(), 1);
    // the strip hidden: the view is one stop again
    strip.ShowWindow(SW_HIDE);
    picture.SetFocus();
    Press(Qt::Key_Tab);
    EXPECT_EQ(FocusedId(), 6);
    frame.DestroyWindow();
}

TEST(KeyboardTest, ReturnAndSpacePressTheFocusedButtonOfAFramesPane)
{
    // A bar of buttons in a frame's pane (no dialog around it): Space presses the focused
    // button, as it does anywhere, and Return a push button, as in a dialog; a check box takes
    // no Return. PressesFocusedButton tells a window that hands keys on which ones to keep.
    auto* made = new CFrameWnd;
    CFrameWnd& frame = *made;
    ASSERT_TRUE(frame.CreateEx(0, u"KeysFrame", u"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
    NoticeParent bar;
    ASSERT_TRUE(bar.CreateEx(WS_EX_CONTROLPARENT, u"Bar", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 100), &frame, 10));
    CButton push, drawn, box;
    ASSERT_TRUE(push.Create(u"p", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(5, 5, 60, 25), &bar, 1));
    ASSERT_TRUE(drawn.Create(u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, CRect(65, 5, 120, 25), &bar, 2));
    ASSERT_TRUE(box.Create(u"c", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, CRect(125, 5, 180, 25), &bar, 3));
    const auto pressed = [&](CWnd& button, Qt::Key key) {
        bar.clicks.clear();
        button.SetFocus();
        Press(key);
        return bar.clicks;
    };
    EXPECT_EQ(pressed(push, Qt::Key_Return), std::vector<int>{1});
    EXPECT_EQ(pressed(push, Qt::Key_Space), std::vector<int>{1});
    EXPECT_EQ(pressed(drawn, Qt::Key_Space), std::vector<int>{2});
    EXPECT_EQ(pressed(box, Qt::Key_Return), std::vector<int>{}) << "a check box is no push button";
    EXPECT_EQ(pressed(box, Qt::Key_Space), std::vector<int>{3});
    EXPECT_EQ(box.GetCheck(), BST_CHECKED);
    const auto presses = [](CWnd& button, UINT key) {
        return PressesFocusedButton(MSG{button.m_hWnd, WM_KEYDOWN, key, 0, 0, POINT{0, 0}});
    };
    EXPECT_TRUE(presses(push, VK_RETURN));
    EXPECT_TRUE(presses(box, VK_SPACE));
    EXPECT_FALSE(presses(box, VK_RETURN));
    EXPECT_FALSE(presses(push, 'A'));
    EXPECT_FALSE(presses(bar, VK_SPACE)) << "no button";
    // A tree there tells its parent of Enter (the item's action by the keys).
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(5, 30, 180, 90), &bar, 4));
    tree.SelectItem(tree.InsertItem(u"Camera"));
    tree.SetFocus();
    bar.notices.clear();
    Press(Qt::Key_Return);
    EXPECT_EQ(std::count(bar.notices.begin(), bar.notices.end(), NM_RETURN), 1);
    frame.DestroyWindow();
}

TEST(KeyboardTest, ADialogOpenedFromTheKeysShowsTheirMarkAtOnce)
{
    // As the window system starts a dialog's look from how it was opened: after a key, the
    // focused control shows its mark at once; after a click, only once the keys move it.
    CWnd opener;
    ASSERT_TRUE(opener.CreateEx(0, u"Opener", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 50), nullptr, 0));
    opener.SetFocus();
    const auto opened = [] {
        KeysDialog dialog;
        wq::mfc::ResourceScope scope(KeysModule());
        EXPECT_TRUE(dialog.Create(kKeysDialog, nullptr));
        dialog.ShowWindow(SW_SHOW);
        const bool marked = wq::mfc::WidgetOf(dialog)->window()->testAttribute(Qt::WA_KeyboardFocusChange);
        dialog.DestroyWindow();
        return marked;
    };
    QTest::mouseClick(wq::mfc::WidgetOf(opener), Qt::LeftButton);
    EXPECT_FALSE(opened()) << "opened after a click";
    opener.SetFocus();
    Press(Qt::Key_Space);
    EXPECT_TRUE(opened()) << "opened after a key";
    opener.DestroyWindow();
}

namespace {

/** A window that shows pages: it says so, and keeps the page turns it is asked for from keys
 *  outside its pages. */
class PagesWindow : public CWnd {
public:
    std::vector<int> turns;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KeyboardPageMessage()) {
            if (lParam == wq::mfc::kPageQuery)
                return TRUE;
            if (lParam == wq::mfc::kPageAnywhere)
                turns.push_back(static_cast<int>(static_cast<intptr_t>(wParam)));
            return lParam == wq::mfc::kPageAnywhere ? TRUE : FALSE;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST_F(DialogKeys, CtrlTabOutsideThePagesTurnsTheDialogsOneSetOfPages)
{
    // Keys in a control beside the pages (a dialog's list of what it edits): Ctrl+Tab and
    // Ctrl+Page Down turn the pages on, with Shift back, as in a property sheet; with two sets
    // of pages side by side neither turns, and Ctrl+Tab walks on as Tab does.
    CWnd holder;
    ASSERT_TRUE(holder.CreateEx(0, u"Holder", u"", WS_CHILD | WS_VISIBLE, CRect(200, 0, 300, 100), &dlg, 0));
    PagesWindow pages;
    ASSERT_TRUE(pages.CreateEx(0, u"Pages", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &holder, 0));
    dlg.GetDlgItem(kName)->SetFocus();
    Press(Qt::Key_Tab, Qt::ControlModifier);
    Press(Qt::Key_PageDown, Qt::ControlModifier);
    Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages.turns, (std::vector<int>{1, 1, -1}));
    EXPECT_EQ(Focused(), kName) << "the keys stay where they are";
    PagesWindow beside;
    ASSERT_TRUE(beside.CreateEx(0, u"Pages", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &dlg, 0));
    PagesWindow deeper;
    ASSERT_TRUE(deeper.CreateEx(0, u"Pages", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &pages, 0));
    Press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(beside.turns, std::vector<int>{1}) << "the pages nearest to the dialog";
    EXPECT_EQ(pages.turns.size(), 3u);
    EXPECT_TRUE(deeper.turns.empty());
    PagesWindow second;
    ASSERT_TRUE(second.CreateEx(0, u"Pages", u"", WS_CHILD | WS_VISIBLE, CRect(0, 100, 100, 140), &dlg, 0));
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(beside.turns.size() + second.turns.size(), 1u) << "two sets of pages as near: neither turns";
    EXPECT_EQ(Focused(), kPort);
}
