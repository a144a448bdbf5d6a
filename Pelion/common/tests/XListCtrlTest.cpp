// The extended list control driven offscreen by mouse and keys sent to the list's widget, as
// real input arrives: records, disabled rows, check boxes, buttons and the in-place editor.

#include "Pelion/common/controls/CXEdit.h"
#include "Pelion/common/controls/CXListCtrl.h"
#include "Pelion/common/controls/XListMessages.h"
#include "Pelion/common/rules/ListRowRules.h"
#include "Pelion/common/tests/DialogTestSupport.h"
#include "platform/mfc/Cursor.h"
#include "platform/mfc/ProbeItems.h"
#include "platform/mfc/QtBridge.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

struct Sent {
    UINT message;
    WPARAM row;
    LPARAM column;
    bool operator==(const Sent&) const = default;
};

/** The list's parent: records the list's registered messages. */
class ListHost : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        for (UINT m : {WM_XLISTCTRL_CHECKBOX_CLICKED, WM_XLISTCTRL_BUTTON_PUSHED, WM_XLISTCTRL_IMAGE_PUSHED,
                       WM_XLISTCTRL_EDIT_END})
            if (message == m)
                sent.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<Sent> sent;
};

class XListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 240), nullptr, 0));
        ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 420, 240), &host, 50));
        list.InsertColumn(0, u"Name", LVCFMT_LEFT, 100);
        list.InsertColumn(1, u"Address", LVCFMT_LEFT, 120);
        list.InsertColumn(2, u"Use", LVCFMT_LEFT, 80);
        for (const WCHAR* name : {u"Gate", u"Lobby", u"Yard", u"Dock"}) {
            const int row = list.InsertItem(list.GetItemCount(), name);
            list.SetItemText(row, 1, u"10.0.0.1");
        }
        view = qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(list));
        ASSERT_NE(view, nullptr);
        list.SetFocus();
    }
    void TearDown() override { host.DestroyWindow(); }
    /** The centre of a cell in the view's viewport. */
    QPoint At(int row, int column) const
    {
        const QRect line = view->visualItemRect(view->topLevelItem(row));
        const int left = view->header()->sectionViewportPosition(column);
        return QPoint(left + view->columnWidth(column) / 2, line.center().y());
    }
    void Click(int row, int column) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At(row, column)); }
    QLineEdit* EditorWidget() const
    {
        return list.Editor() != nullptr ? qobject_cast<QLineEdit*>(wq::mfc::WidgetOf(*list.Editor())) : nullptr;
    }

    ListHost host;
    CXListCtrl list;
    QTreeWidget* view = nullptr;
};

TEST_F(XListTest, RecordsBelongToTheRowsAndBadIndicesChangeNothing)
{
    EXPECT_EQ(4, list.GetItemCount());
    EXPECT_EQ(3, list.GetColumns());
    EXPECT_EQ((std::array<DWORD, 4>{0, 0, 0, 0}), list.GetItemExtra(1));
    EXPECT_EQ((std::array<DWORD, 4>{DWORD(-1), DWORD(-1), DWORD(-1), DWORD(-1)}), list.GetItemExtra(9));
    EXPECT_TRUE(list.SetItemExtra(1, 1, 2, 3, 4));
    EXPECT_EQ((std::array<DWORD, 4>{1, 2, 3, 4}), list.GetItemExtra(1));
    EXPECT_TRUE(list.SetItemData(2, 0x1234));
    EXPECT_EQ(0x1234u, list.GetItemData(2));
    EXPECT_EQ(0u, list.GetItemData(-1));
    EXPECT_EQ(-1, list.GetCheckbox(0, 5));
    EXPECT_FALSE(list.SetCheckbox(4, 0, 1));
    EXPECT_EQ(-1, list.InsertItem(-1, u"No"));
    // A column added after the rows has no records in them.
    list.InsertColumn(3, u"Late", LVCFMT_LEFT, 60);
    EXPECT_FALSE(list.SetCheckbox(0, 3, 1));
    const int fresh = list.InsertItem(4, u"Fresh");
    EXPECT_TRUE(list.SetCheckbox(fresh, 3, 1));
    // Rows taken out take their records with them; the others keep theirs.
    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_EQ(0x1234u, list.GetItemData(1));
    EXPECT_FALSE(list.DeleteItem(7));
    list.DeleteAllItems();
    EXPECT_EQ(0, list.GetItemCount());
    EXPECT_TRUE(host.sent.empty());
}

TEST_F(XListTest, ADisabledRowIgnoresClicksAndTheKeyboardPassesOverIt)
{
    list.SetCheckbox(1, 2, 0);
    list.SetEnabled(1, FALSE);
    list.SetEnabled(2, FALSE);
    Click(1, 2);
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, At(1, 0));
    EXPECT_EQ(-1, list.GetCurSel());
    EXPECT_EQ(0, list.GetCheckbox(1, 2));
    EXPECT_TRUE(host.sent.empty());

    Click(0, 0);
    EXPECT_EQ(0, list.GetCurSel());
    const auto key = [&](Qt::Key k) {
        QTest::keyClick(view, k);
        wq::win::PumpMessages();
        return list.GetCurSel();
    };
    EXPECT_EQ(3, key(Qt::Key_Down)); // over the two disabled rows
    EXPECT_EQ(0, key(Qt::Key_Up));
    list.SetEnabled(0, FALSE);
    list.SetItemState(0, 0, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(3, key(Qt::Key_Home)); // lands on a disabled row: back to where it was
}

TEST_F(XListTest, AClickTogglesACheckBoxAndTellsTheParentButSettingItDoesNot)
{
    list.SetCheckbox(0, 2, 0);
    list.SetCheckbox(1, 2, 2); // any state but 1 is an empty box
    list.SetCheckbox(2, 2, 1);
    list.SetEnabled(2, FALSE, 2); // a disabled box in an enabled row
    EXPECT_TRUE(host.sent.empty());
    Click(0, 2);
    Click(1, 2);
    Click(2, 2);
    Click(3, 2); // no box
    EXPECT_EQ(1, list.GetCheckbox(0, 2));
    EXPECT_EQ(0, list.GetCheckbox(1, 2));
    EXPECT_EQ(1, list.GetCheckbox(2, 2));
    EXPECT_EQ((std::vector<Sent>{{WM_XLISTCTRL_CHECKBOX_CLICKED, 0, 2}, {WM_XLISTCTRL_CHECKBOX_CLICKED, 1, 2}}),
              host.sent);
}

TEST_F(XListTest, ButtonAndPictureCellsTellTheParentOfAClick)
{
    list.SetButton(1, 2);
    const BYTE notAPicture[] = {1, 2, 3};
    CPicture::ErrorBox previous = CPicture::SetErrorBox([](const WCHAR*, const WCHAR*) {});
    EXPECT_TRUE(list.SetItemPicture(2, 2, notAPicture, sizeof notAPicture)); // marked, draws nothing
    CPicture::SetErrorBox(previous);
    Click(1, 2);
    Click(2, 2);
    EXPECT_EQ((std::vector<Sent>{{WM_XLISTCTRL_BUTTON_PUSHED, 1, 2}, {WM_XLISTCTRL_IMAGE_PUSHED, 2, 2}}), host.sent);
    EXPECT_EQ(2, list.GetCurSel());
    // The pointer is a hand over what takes a click, an arrow over text.
    const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    struct Over {
        int row, column;
        HCURSOR cursor;
    } const overs[] = {{1, 2, hand}, {0, 0, arrow}, {2, 2, hand}, {0, 1, arrow}};
    for (const Over& over : overs) {
        // as the pointer's move arrives at the list, in its client coordinates
        const QPoint p = view->viewport()->mapTo(view, At(over.row, over.column)) - QPoint(2, 2);
        list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x(), p.y()));
        EXPECT_EQ(over.cursor, ::GetCursor()) << over.row << ", " << over.column;
    }
}

TEST_F(XListTest, TheEditorCommitsOnEnterKeepsTheOldTextWhenEmptiedAndEscapeRestores)
{
    list.SetEdit(1, 1);
    Click(1, 1);
    QLineEdit* editor = EditorWidget();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QString("10.0.0.1"));
    EXPECT_EQ(1, list.GetCurSel());
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "10.0.0.9");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(nullptr, list.Editor());
    EXPECT_EQ(CString(u"10.0.0.9"), list.GetItemText(1, 1));
    EXPECT_EQ((std::vector<Sent>{{WM_XLISTCTRL_EDIT_END, 1, 1}}), host.sent);

    // Emptied: the old text stays, and the parent still hears of the edit.
    Click(1, 1);
    ASSERT_NE(EditorWidget(), nullptr);
    EditorWidget()->clear();
    QTest::keyClick(EditorWidget(), Qt::Key_Return);
    EXPECT_EQ(CString(u"10.0.0.9"), list.GetItemText(1, 1));
    EXPECT_EQ(2u, host.sent.size());

    // Escape restores the text it opened with and says nothing.
    Click(1, 1);
    ASSERT_NE(EditorWidget(), nullptr);
    QTest::keyClicks(EditorWidget(), "x");
    QTest::keyClick(EditorWidget(), Qt::Key_Escape);
    EXPECT_EQ(nullptr, list.Editor());
    EXPECT_EQ(CString(u"10.0.0.9"), list.GetItemText(1, 1));
    EXPECT_EQ(2u, host.sent.size());
}

TEST_F(XListTest, LosingTheFocusCommitsOnceAndNarrowColumnsOrDisabledRowsOpenNoEditor)
{
    list.SetPasswordEdit(2, 1);
    Click(2, 1);
    ASSERT_NE(EditorWidget(), nullptr);
    EXPECT_EQ(EditorWidget()->echoMode(), QLineEdit::Password);
    QTest::keyClicks(EditorWidget(), "secret");
    list.SetFocus(); // the editor loses the focus
    EXPECT_EQ(nullptr, list.Editor());
    EXPECT_EQ(CString(u"secret"), list.GetItemSecret(2, 1));
    EXPECT_EQ((std::vector<Sent>{{WM_XLISTCTRL_EDIT_END, 2, 1}}), host.sent);

    list.SetEdit(3, 1);
    list.SetEnabled(3, FALSE);
    Click(3, 1);
    EXPECT_EQ(nullptr, list.Editor());
    view->setColumnWidth(0, 4);
    list.SetEdit(0, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At(0, 0));
    EXPECT_EQ(nullptr, list.Editor());
    EXPECT_EQ(1u, host.sent.size());
}

TEST_F(XListTest, SecretCellsKeepTheirTextOutOfTheItemsAndTheEditorStillEditsIt)
{
    // Whatever reads the window (a probe, an accessibility reader) reads the items' texts: a
    // masked or password cell leaves only a fixed mask there, however it got its text.
    list.SetItemText(0, 1, u"hunter2");
    list.SetMasked(0, 1); // filled plainly first
    list.SetPasswordEdit(1, 1);
    list.SetItemText(1, 1, u"opensesame");
    list.SetMasked(2, 1);
    list.SetItemText(2, 1, u"");
    const auto itemTexts = [&](int row) {
        return std::make_pair(list.GetItemText(row, 1), CString(view->topLevelItem(row)->text(1).toStdU16String().c_str()));
    };
    struct Case {
        int row;
        const char16_t* secret;
        const char16_t* shown;
    };
    for (const Case& c : {Case{0, u"hunter2", u"********"}, Case{1, u"opensesame", u"********"}, Case{2, u"", u""}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(list.GetItemSecret(c.row, 1), c.secret);
        EXPECT_EQ(itemTexts(c.row).first, c.shown);
        EXPECT_EQ(itemTexts(c.row).second, c.shown);
    }
    EXPECT_EQ(list.GetItemSecret(3, 1), u"10.0.0.1"); // a plain cell: its text

    // The editor opens on the secret, and what it commits becomes the secret.
    Click(1, 1);
    QLineEdit* editor = EditorWidget();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QString("opensesame"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "letmein");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(list.GetItemSecret(1, 1), u"letmein");
    EXPECT_EQ(itemTexts(1).second, u"********");
    // Escape puts the secret back, still out of the item.
    Click(1, 1);
    ASSERT_NE(EditorWidget(), nullptr);
    QTest::keyClicks(EditorWidget(), "x");
    QTest::keyClick(EditorWidget(), Qt::Key_Escape);
    EXPECT_EQ(list.GetItemSecret(1, 1), u"letmein");
    EXPECT_EQ(itemTexts(1).first, u"********");
}

TEST_F(XListTest, TheWindowProbeIsToldTheRowsFirstBox)
{
    // The boxes are drawn in the cells, so the list tells the probe their state itself.
    list.SetCheckbox(0, 2, 1);
    list.SetCheckbox(1, 1, 0);
    list.SetCheckbox(1, 2, 1); // a second box of the row: the first counts
    const auto told = [&](int row) { return list.SendMessage(wq::mfc::ProbeRowCheckMessage(), static_cast<WPARAM>(row), 0); };
    EXPECT_EQ(told(0), wq::mfc::ProbeRowTicked);
    EXPECT_EQ(told(1), wq::mfc::ProbeRowUnticked);
    EXPECT_EQ(told(2), 0); // no box
    EXPECT_EQ(told(9), 0); // no row
    Click(0, 2);
    EXPECT_EQ(told(0), wq::mfc::ProbeRowUnticked);
}

TEST_F(XListTest, ErasingLeavesTheRowsAndFillsOnlyWhatNoRowCovers)
{
    CRect client;
    list.GetClientRect(&client);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap picture;
    ASSERT_TRUE(picture.CreateCompatibleBitmap(&memory, client.Width(), client.Height()));
    CBitmap* old = memory.SelectObject(&picture);
    const COLORREF paint = RGB(0xFF, 0x00, 0xFF);
    memory.FillSolidRect(&client, paint);
    EXPECT_TRUE(list.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory.m_hDC)));
    CRect first;
    CRect last;
    ASSERT_TRUE(list.GetItemRect(0, &first, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(3, &last, LVIR_BOUNDS));
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(paint, memory.GetPixel(first.left + 5, first.CenterPoint().y));        // a row
    EXPECT_EQ(paint, memory.GetPixel(last.right - 5, last.bottom - 1));               // the last row
    EXPECT_EQ(window, memory.GetPixel(first.left + 5, last.bottom));                  // below the rows
    EXPECT_EQ(window, memory.GetPixel(client.right - 1, first.CenterPoint().y));      // right of them
    memory.SelectObject(old);
}

TEST_F(XListTest, CellsAreDrawnByTheirKind)
{
    list.SetCheckbox(0, 2, 1);
    list.SetCheckbox(1, 2, 0);
    list.SetEnabled(1, FALSE, 2); // a disabled box: grey frame
    list.SetButton(2, 2);
    list.SetItemText(3, 1, u"secret");
    list.SetMasked(3, 1);
    // The grab is of the whole window: client coordinates start inside its border.
    CRect window;
    list.GetWindowRect(&window);
    CPoint origin(0, 0);
    list.ClientToScreen(&origin);
    const QPoint inset(origin.x - window.left, origin.y - window.top);
    const QImage shot = wq::mfc::GrabWindow(list.m_hWnd);
    const auto at = [&](int x, int y) {
        const QRgb p = shot.pixel(x + inset.x(), y + inset.y());
        return RGB(qRed(p), qGreen(p), qBlue(p));
    };
    CRect cell;
    ASSERT_TRUE(list.GetCellRect(0, 2, cell));
    bool full = false;
    const CRect box = pelion::ListRowRules::CheckBoxRect(cell, &full);
    ASSERT_TRUE(full);
    EXPECT_EQ(RGB(0x33, 0x66, 0x99), at(box.left, box.top + 1));
    const CPoint mark = pelion::ListRowRules::CheckMarkStrokes(box, full).front();
    EXPECT_EQ(RGB(0x33, 0x99, 0x33), at(mark.x, mark.y + 1));
    ASSERT_TRUE(list.GetCellRect(1, 2, cell));
    EXPECT_EQ(::GetSysColor(COLOR_GRAYTEXT), at(pelion::ListRowRules::CheckBoxRect(cell).left, cell.top + 3));
    // A button: a framed face two pixels inside the cell.
    ASSERT_TRUE(list.GetCellRect(2, 2, cell));
    const CRect button = pelion::ListRowRules::ButtonRect(cell);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), at(button.left + 2, button.top + 2));
    EXPECT_NE(::GetSysColor(COLOR_BTNFACE), at(button.left, button.top + 2));
    // Masked texts show one star per letter: two texts of the same length look the same.
    CRect other;
    ASSERT_TRUE(list.GetCellRect(3, 1, cell));
    ASSERT_TRUE(list.GetCellRect(1, 1, other));
    list.SetItemText(1, 1, u"wxyzqk");
    list.SetMasked(1, 1);
    const QImage again = wq::mfc::GrabWindow(list.m_hWnd);
    const QRect first(QPoint(cell.left, cell.top) + inset, QSize(cell.Width(), cell.Height()));
    EXPECT_EQ(again.copy(first), again.copy(first.translated(0, other.top - cell.top)));
    EXPECT_NE(shot.copy(first), shot.copy(first.translated(0, other.top - cell.top))); // shown plainly before
}

/** Counts the paints a widget and its viewport receive. */
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

TEST_F(XListTest, AFillOfManyRowsOnlyMarksThemAndPaintsWhenTheLoopIsBack)
{
    wq::win::PumpMessages();
    PaintCounter counter;
    view->installEventFilter(&counter);
    view->viewport()->installEventFilter(&counter);
    for (int i = 0; i < 60; ++i) {
        const int row = list.InsertItem(list.GetItemCount(), u"Camera");
        list.SetItemText(row, 1, u"10.0.0.9");
        list.SetCheckbox(row, 2, i % 2);
        list.SetEnabled(row, i % 3 != 0, 2);
    }
    EXPECT_EQ(0, counter.paints);
    wq::win::PumpMessages();
    EXPECT_LE(counter.paints, 2); // the widget and its viewport, once
    view->removeEventFilter(&counter);
    view->viewport()->removeEventFilter(&counter);
}

TEST_F(XListTest, APictureMakesTheRows64PixelsHighAndItsBoxesHalfBoxes)
{
    const BYTE notAPicture[] = {1};
    CPicture::ErrorBox previous = CPicture::SetErrorBox([](const WCHAR*, const WCHAR*) {});
    list.SetItemPicture(0, 1, notAPicture, sizeof notAPicture);
    CPicture::SetErrorBox(previous);
    CRect cell;
    ASSERT_TRUE(list.GetCellRect(1, 2, cell));
    EXPECT_EQ(64, cell.Height());
    bool full = true;
    const CRect box = pelion::ListRowRules::CheckBoxRect(cell, &full);
    EXPECT_FALSE(full);
    EXPECT_EQ(CRect(cell.left + 1, cell.top + 16, cell.left + 30, cell.top + 46), box);
    // the in-place editor takes a 21-pixel band in the row's middle
    list.SetEdit(1, 1);
    Click(1, 1);
    ASSERT_NE(list.Editor(), nullptr);
    CRect editor;
    list.Editor()->GetWindowRect(&editor);
    EXPECT_EQ(21, editor.Height());
}

TEST_F(XListTest, TheEditorHoldsTheMouseUntilTheOpeningClickIsReleased)
{
    list.SetEdit(0, 1);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, At(0, 1));
    ASSERT_NE(list.Editor(), nullptr);
    EXPECT_EQ(list.Editor(), CWnd::GetCapture());
    list.Editor()->SendMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    // and lets it go when it closes while holding it
    list.SetEdit(1, 1);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, At(1, 1));
    ASSERT_NE(list.Editor(), nullptr);
    list.DestroyInPlaceEditor();
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, At(1, 1));
}

} // namespace
