// The column tree and the hardware-monitor view: the item text convention (name, default name,
// renaming column 0), the view's header and column widths (16 at most), scrolling header and
// tree together, fitting a column to its texts, column hits in a full-row tree, the alias editor
// on a sensor row only, the selection messages to the holding window and the keys the tree keeps.

#include "Pelion/common/dialogs/Resource.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "Pelion/shell/columns/CColumnTreeView.h"
#include "Pelion/shell/columns/HWMView.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/ScrollBars.h"
#include "platform/mfc/tests/TypeKeys.h"
#include "platform/toolkit/controls/CXTPSkinManager.h"

#include <QApplication>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace pelion::shell::test {
namespace {

using pelion::settings::test::PumpUntil;

// Five fields parted by tabs, one for each column: name, value, minimum, maximum and default name.
// Column 0 is the name and column 4 the default name.
const WCHAR* const kSensorRow = u"Core\t1.3 V\t1.0 V\t1.5 V\tVCORE";

/** A window that holds a view and keeps the registered messages posted to it. */
class Holder : public CWnd {
public:
    std::vector<UINT> messages;

protected:
    // Keeps the two selection messages in the order they arrive and still passes them on. Their
    // numbers come from function calls, so they are compared with if rather than used as case
    // labels.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CColumnTreeCtrl::SelectedMessage() || message == CColumnTreeCtrl::NotSelectedMessage())
            messages.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

/** The alias editor among the program's windows, or null. */
CWnd* FindAliasEditor()
{
    // A widget that stands for a program window carries its handle in the wqHwnd property; the
    // others are skipped. The editor is recognised by its default-name control, not by its title.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const QVariant handle = widget->property("wqHwnd");
        if (!handle.isValid())
            continue;
        auto* hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle.toULongLong()));
        CWnd* window = CWnd::FromHandle(hwnd);
        if (window != nullptr && window->GetDlgItem(pelion::res::IDC_ALIAS_DEFAULT) != nullptr)
            return window;
    }
    return nullptr;
}

// Each test calls Make first with the width it needs, since the view and the item handles are null
// until then. At 700 the columns fit; at 300 they have to scroll.
class ColumnTreeTest : public ::testing::Test {
protected:
    /** A holder `width` pixels wide with a hardware-monitor view filling it: a device row with a
     *  voltage group holding two sensors. */
    void Make(int width)
    {
        ASSERT_TRUE(holder.CreateEx(0, nullptr, u"holder", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, 300), nullptr, 0));
        view = new HWMView; // the view deletes itself with its window
        ASSERT_TRUE(view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, 300), &holder, AFX_IDW_PANE_FIRST));
        // No frame window drives the view here, so the test makes the initial update itself,
        // before it uses the tree.
        view->OnInitialUpdate();
        CColumnTreeCtrl& tree = view->GetTreeCtrl();
        device = tree.InsertItem(u"LPC", 1, 1);
        group = tree.InsertItem(u"Voltages", 6, 6, device);
        core = tree.InsertItem(kSensorRow, 15, 15, group);
        fan = tree.InsertItem(u"\tSYSFAN", 15, 15, group);
        tree.Expand(device, TVE_EXPAND);
        tree.Expand(group, TVE_EXPAND);
        // The condition is never true, so this just handles events for 30 ms and lets pending
        // layout finish.
        PumpUntil([] { return false; }, 30);
    }
    void TearDown() override
    {
        // Destroying the holder destroys the view's window with it, and the view then deletes
        // itself; deleting it here would free it twice.
        if (holder.GetSafeHwnd() != nullptr)
            holder.DestroyWindow();
    }
    /** The middle of the row's line at `x` (tree client coordinates). */
    CPoint RowPoint(HTREEITEM item, int x)
    {
        // FALSE asks for the whole line instead of the label. Only the height is taken from it, so
        // `x` may lie in any column.
        CRect row;
        EXPECT_TRUE(view->GetTreeCtrl().GetItemRect(item, &row, FALSE));
        return CPoint(x, row.CenterPoint().y);
    }

    Holder holder;
    HWMView* view = nullptr;
    HTREEITEM device = nullptr;
    HTREEITEM group = nullptr;
    HTREEITEM core = nullptr;
    HTREEITEM fan = nullptr;
};

TEST_F(ColumnTreeTest, ItemTextsHoldTheNameFirstAndTheDefaultNameLast)
{
    Make(700);
    CColumnTreeCtrl& tree = view->GetTreeCtrl();
    struct Case {
        HTREEITEM* item;
        const char16_t* name;
        const char16_t* defaultName;
    };
    // Three shapes of text: with five fields the name is the first and the default name the last;
    // without a tab the whole text is both; with a leading tab the name is empty and the rest is
    // the default name.
    for (const Case& c : {Case{&core, u"Core", u"VCORE"}, Case{&group, u"Voltages", u"Voltages"}, Case{&fan, u"", u"SYSFAN"}}) {
        EXPECT_EQ(tree.GetItemName(*c.item), CString(c.name));
        EXPECT_EQ(tree.GetItemDefaultName(*c.item), CString(c.defaultName));
    }
    // Only the text before the first tab is replaced, so the values and the default name stay as
    // they were.
    tree.SetItemName(core, u"CPU core");
    EXPECT_EQ(tree.GetItemText(core), CString(u"CPU core\t1.3 V\t1.0 V\t1.5 V\tVCORE"));
    tree.SetItemName(group, u"Renamed");
    EXPECT_EQ(tree.GetItemText(group), CString(u"Voltages")) << "a row without columns keeps its text";
    tree.SetItemName(fan, u"Fan");
    EXPECT_EQ(tree.GetItemText(fan), CString(u"\tSYSFAN")) << "a tab at position 0 changes nothing";
    EXPECT_EQ(CColumnTreeView::ColumnText(kSensorRow, 2), CString(u"1.0 V"));
    bool exists = true;
    // An absent column and an empty one both give an empty text; `exists` tells them apart.
    EXPECT_EQ(CColumnTreeView::ColumnText(u"Voltages", 1, &exists), CString());
    EXPECT_FALSE(exists);
}

TEST_F(ColumnTreeTest, TheHardwareViewHasFiveColumnsAndThePictures)
{
    Make(700);
    CHeaderCtrl& header = view->GetHeaderCtrl();
    ASSERT_EQ(header.GetItemCount(), 5);
    // The widths add up to 200 + 3 * 80 + 150 = 590, the total expected below and less than the
    // window's 700.
    const int widths[] = {200, 80, 80, 80, 150};
    const char16_t* texts[] = {u"Sensor(alias name)", u"Value", u"Min", u"Max", u"Default Name"};
    for (int i = 0; i < 5; ++i) {
        WCHAR text[64] = {};
        HDITEMW item{};
        // The header copies the text into the caller's buffer, at most cchTextMax characters.
        // Buffer and item are set up anew for each column, so nothing is left over from the one
        // before.
        item.mask = HDI_WIDTH | HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        ASSERT_TRUE(header.GetItem(i, &item));
        EXPECT_EQ(item.cxy, widths[i]);
        EXPECT_EQ(CString(text), CString(texts[i]));
        EXPECT_EQ(view->ColumnWidth(i), widths[i]);
    }
    EXPECT_EQ(view->TotalWidth(), 590);
    EXPECT_EQ(view->GetTreeCtrl().FirstColumnWidth(), 200);
    EXPECT_EQ(view->GetTreeCtrl().TotalWidth(), 590);
    EXPECT_TRUE(view->GetTreeCtrl().GetStyle() & TVS_FULLROWSELECT);
    EXPECT_EQ(view->Images().GetImageCount(), 16);

    // wider than the columns: nothing scrolls, header and tree fill the width under the header
    CRect client;
    view->GetClientRect(&client);
    CRect headerRect;
    CRect treeRect;
    header.GetWindowRect(&headerRect);
    view->GetTreeCtrl().GetWindowRect(&treeRect);
    // Window rectangles come in screen coordinates; in the view's own they can be compared with 0
    // and with the header height.
    view->ScreenToClient(&headerRect);
    view->ScreenToClient(&treeRect);
    EXPECT_EQ(view->ScrollPosition(), 0);
    EXPECT_EQ(headerRect.left, 0);
    EXPECT_EQ(headerRect.Width(), client.Width());
    EXPECT_EQ(headerRect.Height(), view->HeaderHeight());
    EXPECT_EQ(treeRect.top, view->HeaderHeight());
    EXPECT_EQ(treeRect.Width(), client.Width());

    // a width the user (or the program) gives a column reaches the view and the tree
    HDITEMW wider{};
    wider.mask = HDI_WIDTH;
    wider.cxy = 260;
    // The width is set on the header alone, so the checks below show that the change travels from
    // there to the view and on to the tree. The total grows by 60, from 590 to 650.
    header.SetItem(0, &wider);
    EXPECT_EQ(view->ColumnWidth(0), 260);
    EXPECT_EQ(view->GetTreeCtrl().FirstColumnWidth(), 260);
    EXPECT_EQ(view->TotalWidth(), 650);
}

TEST_F(ColumnTreeTest, ScrollingMovesHeaderAndTreeTogetherWithinTheColumns)
{
    Make(300);
    CRect client;
    view->GetClientRect(&client);
    // The furthest scroll position: the columns' width less the visible width. With a client area
    // 300 wide it is 590 - 300 = 290.
    const int last = view->TotalWidth() - client.Width();
    // The columns must leave room for two whole line steps, or the positions 15 and 30 below would
    // be cut off at the end.
    ASSERT_GT(last, 2 * CColumnTreeView::kLineStep);
    struct Step {
        UINT code;
        int expected;
    };
    // Each step starts where the one before ended. A line step at either end stays there, and a
    // page left from 290 with a 300-pixel page would pass the start, so it stops at 0.
    const Step steps[] = {{SB_LINERIGHT, 15}, {SB_LINERIGHT, 30}, {SB_LINELEFT, 15}, {SB_PAGERIGHT, last},
                          {SB_LINERIGHT, last}, {SB_LEFT, 0},     {SB_LINELEFT, 0},   {SB_RIGHT, last},
                          {SB_PAGELEFT, std::max(0, last - client.Width())}};
    for (const Step& step : steps) {
        view->SendMessage(WM_HSCROLL, MAKEWPARAM(step.code, 0), 0);
        EXPECT_EQ(view->ScrollPosition(), step.expected) << "code " << step.code;
        CRect headerRect;
        CRect treeRect;
        view->GetHeaderCtrl().GetWindowRect(&headerRect);
        view->GetTreeCtrl().GetWindowRect(&treeRect);
        view->ScreenToClient(&headerRect);
        view->ScreenToClient(&treeRect);
        EXPECT_EQ(headerRect.left, -step.expected);
        EXPECT_EQ(treeRect.left, -step.expected);
        // The header grows by what it is moved, so its right edge stays at the view's: at position
        // 15 it starts at -15 and is 315 wide, which ends at 300.
        EXPECT_EQ(headerRect.Width(), client.Width() + step.expected);
    }
}

TEST_F(ColumnTreeTest, OnlySixteenHeaderItemsCountAndAColumnFitsItsTexts)
{
    Make(700);
    CHeaderCtrl& header = view->GetHeaderCtrl();
    // Adds items 5 to 16, which makes seventeen. Items 5 to 15 count and bring 11 * 10 pixels, for
    // a total of 700; item 16 reads as width 0.
    for (int i = 5; i < 17; ++i) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = 10;
        ASSERT_EQ(header.InsertItem(i, &item), i);
    }
    view->UpdateColumns();
    EXPECT_EQ(view->TotalWidth(), 590 + 11 * 10) << "the seventeenth item is left out";
    EXPECT_EQ(view->ColumnWidth(16), 0);

    // A long value under a collapsed row counts only when collapsed rows are not ignored.
    CColumnTreeCtrl& tree = view->GetTreeCtrl();
    // The inner call runs first and makes the parent row. That row is never expanded, so its child
    // with the 30-digit value stays hidden.
    tree.InsertItem(u"Hidden\t123456789012345678901234567890\t0\t0\tHIDDEN", 15, 15,
                    tree.InsertItem(u"Collapsed", 6, 6, device));
    // TRUE leaves collapsed rows out, so the column fits the short values in sight; FALSE counts
    // the hidden value too and must come out wider.
    view->AdjustColumnWidth(1, TRUE);
    const int fitted = view->ColumnWidth(1);
    view->AdjustColumnWidth(1, FALSE);
    const int everything = view->ColumnWidth(1);
    EXPECT_GT(fitted, 20);
    EXPECT_GT(everything, fitted);
    view->AdjustColumnWidth(0, FALSE);
    // The sensor rows sit two levels below the device row, so their indents alone take more than
    // two steps.
    EXPECT_GT(view->ColumnWidth(0), 2 * static_cast<int>(tree.GetIndent())) << "column 0 counts the rows' indents";
}

TEST_F(ColumnTreeTest, AClickInAValueColumnSelectsTheRowAndTellsTheHolder)
{
    Make(700);
    CColumnTreeCtrl& tree = view->GetTreeCtrl();
    // Building the tree may already have posted messages; clearing them ties what follows to the
    // click.
    holder.messages.clear();
    // Column 0 ends at 200 and column 1 at 280, so 250 is beside the label and hits the row only
    // because the tree selects by full rows.
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(250, RowPoint(core, 250).y));
    tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(250, RowPoint(core, 250).y));
    EXPECT_EQ(tree.GetSelectedItem(), core);
    // The message is posted rather than sent, so the events have to be handled before it can
    // arrive.
    ASSERT_TRUE(PumpUntil([&] { return !holder.messages.empty(); }, 5000));
    EXPECT_EQ(holder.messages.back(), CColumnTreeCtrl::SelectedMessage());

    holder.messages.clear();
    // A group row has no value columns, so selecting it reports "not selected" even though the
    // tree has a selection.
    tree.SelectItem(group);
    ASSERT_TRUE(PumpUntil([&] { return !holder.messages.empty(); }, 5000));
    EXPECT_EQ(holder.messages.back(), CColumnTreeCtrl::NotSelectedMessage());

    // beyond the columns nothing is hit
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(650, RowPoint(core, 650).y));
    // The point at 650 is inside the 700-pixel window but past the columns' end at 590, so the
    // group selected above stays selected.
    EXPECT_EQ(tree.GetSelectedItem(), group);
}

TEST_F(ColumnTreeTest, ADoubleClickOnASensorRowOpensTheAliasEditorAndMarksTheTreeModified)
{
    Make(700);
    CColumnTreeCtrl& tree = view->GetTreeCtrl();
    CString shownDefault;
    CString shownName;
    int dialogs = 0;
    bool skinned = false;
    // Watches for the editor: reads it, types a new name and presses OK (Cancel when it stays up).
    auto* watch = new QTimer;
    int polls = 0;
    // The double click below does not return while the editor is open, so a timer that fires in
    // the editor's own message loop has to answer it.
    QObject::connect(watch, &QTimer::timeout, [&] {
        CWnd* dlg = FindAliasEditor();
        if (dlg == nullptr || !dlg->IsWindowVisible())
            return;
        // Only the first poll that sees the editor answers it. Later ones do nothing, except that
        // every thousandth, about five seconds at 5 ms each, cancels an editor that stayed open,
        // so the test cannot hang.
        if (++polls > 1) { // answered already: it is closing, or still up after a bound
            if (polls % 1000 == 0)
                dlg->PostMessage(WM_COMMAND, IDCANCEL, 0);
            return;
        }
        ++dialogs;
        // Look and texts are read now because the window is gone when the double click returns.
        skinned = XTPSkinManager()->IsSkinned(dlg->m_hWnd) != FALSE;
        dlg->GetDlgItem(pelion::res::IDC_ALIAS_DEFAULT)->GetWindowText(shownDefault);
        dlg->GetDlgItem(pelion::res::IDC_ALIAS_NEW)->GetWindowText(shownName);
        dlg->GetDlgItem(pelion::res::IDC_ALIAS_NEW)->SetWindowText(u"CPUcore");
        // Posted, so this callback finishes before the editor handles OK and closes.
        dlg->PostMessage(WM_COMMAND, IDOK, 0);
    });
    watch->start(5);

    const CPoint onGroup = RowPoint(group, 250);
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onGroup.x, onGroup.y));
    // The group row comes first: were an editor to open here, the count would no longer be 0.
    tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(onGroup.x, onGroup.y));
    EXPECT_EQ(dialogs, 0) << "a group row has no alias";
    EXPECT_FALSE(tree.IsModified());

    const CPoint onCore = RowPoint(core, 250);
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onCore.x, onCore.y));
    tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(onCore.x, onCore.y));
    // The callback refers to this test's local variables, so the timer goes as soon as the editor
    // has closed.
    delete watch;
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(skinned) << "the editor opens in the program's look";
    EXPECT_FALSE(XTPSkinManager()->GetAutoApplyNewWindows()) << "later windows are not skinned";
    EXPECT_EQ(shownDefault, CString(u"VCORE"));
    EXPECT_EQ(shownName, CString(u"Core"));
    EXPECT_TRUE(tree.IsModified());
    EXPECT_EQ(tree.GetItemText(core), CString(u"CPUcore\t1.3 V\t1.0 V\t1.5 V\tVCORE"));
}

TEST_F(ColumnTreeTest, ALabelEditRenamesColumnZeroWithAtMostThirtyCharacters)
{
    Make(700);
    CColumnTreeCtrl& tree = view->GetTreeCtrl();
    // Labels can be edited only with this style, and the focus below lets the typed keys reach the
    // edit box.
    tree.ModifyStyle(0, TVS_EDITLABELS);
    tree.SetFocus();

    // Escape drops what was typed
    ASSERT_NE(tree.EditLabel(core), nullptr);
    wq::mfc::test::Type("Spare");
    wq::mfc::test::Press(Qt::Key_Escape);
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(tree.GetItemText(core), CString(kSensorRow));
    // The holder still shows, so Escape ended the edit without closing the window around it.
    EXPECT_TRUE(holder.IsWindowVisible());

    // Enter keeps the first 30 characters as the name; the other columns stay
    tree.SetModified(false);
    ASSERT_NE(tree.EditLabel(core), nullptr);
    wq::mfc::test::Type("Processor core voltage, main board");
    wq::mfc::test::Press(Qt::Key_Return);
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    // 34 characters were typed; the thirtieth is the "b" of "board", where the name is cut. The
    // text from the first tab on is untouched.
    EXPECT_EQ(tree.GetItemText(core), CString(u"Processor core voltage, main b\t1.3 V\t1.0 V\t1.5 V\tVCORE"));
    EXPECT_TRUE(tree.IsModified());
    EXPECT_TRUE(holder.IsWindowVisible());
}

TEST_F(ColumnTreeTest, EnterAndEscapeStayInTheTree)
{
    Make(700);
    CColumnTreeCtrl& tree = view->GetTreeCtrl();
    struct Key {
        WPARAM key;
        BOOL kept;
    };
    // TRUE means the key is used up here and goes no further, so Enter and Escape cannot act on a
    // surrounding window. Down returns FALSE and reaches the tree as usual.
    for (const Key& k : {Key{VK_RETURN, TRUE}, Key{VK_ESCAPE, TRUE}, Key{VK_DOWN, FALSE}}) {
        MSG msg{tree.m_hWnd, WM_KEYDOWN, k.key, 0, 0, {}};
        EXPECT_EQ(tree.PreTranslateMessage(&msg), k.kept) << k.key;
    }
    EXPECT_TRUE(holder.IsWindowVisible());
}

} // namespace
} // namespace pelion::shell::test
