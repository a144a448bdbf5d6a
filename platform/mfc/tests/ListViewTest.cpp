// The list view's custom drawing, row and cell rectangles, scrolling, header, sorting, check
// boxes, images, drags and virtual rows.

#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/mfc/tests/SolidImages.h"
#include "platform/mfc/tests/TypeKeys.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

/** A parent that records the list's column clicks, changes and drags. */
class NoteParent : public CWnd {
public:
    std::vector<NMLISTVIEW> notes;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* n = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if (n->hdr.code == LVN_COLUMNCLICK || n->hdr.code == LVN_ITEMCHANGED || n->hdr.code == LVN_BEGINDRAG)
            notes.push_back(*n);
        return CWnd::OnNotify(wParam, lParam, result);
    }
    std::vector<int> Columns() const
    {
        std::vector<int> columns;
        for (const NMLISTVIEW& n : notes)
            if (n.hdr.code == LVN_COLUMNCLICK)
                columns.push_back(n.iSubItem);
        return columns;
    }
};

/** A list's parent that answers custom drawing as the program's lists do: rows and cells asked
 *  for, a red background for cell (1, 1), cell (0, 0) drawn by hand in blue. */
class DrawingParent : public NoteParent {
public:
    std::vector<std::string> stages;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code != NM_CUSTOMDRAW)
            return NoteParent::OnNotify(wParam, lParam, result);
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
        const auto row = static_cast<int>(cd->nmcd.dwItemSpec);
        switch (cd->nmcd.dwDrawStage) {
        case CDDS_PREPAINT: *result = CDRF_NOTIFYITEMDRAW; break;
        case CDDS_ITEMPREPAINT: *result = CDRF_NOTIFYSUBITEMDRAW; break;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            stages.push_back(std::to_string(row) + "," + std::to_string(cd->iSubItem));
            *result = CDRF_DODEFAULT;
            if (row == 1 && cd->iSubItem == 1)
                cd->clrTextBk = RGB(255, 0, 0);
            if (row == 0 && cd->iSubItem == 0) {
                CDC* dc = CDC::FromHandle(cd->nmcd.hdc);
                dc->FillSolidRect(&cd->nmcd.rc, RGB(0, 0, 255));
                *result = CDRF_SKIPDEFAULT;
            }
            break;
        default: *result = CDRF_DODEFAULT; break;
        }
        return TRUE;
    }
};

struct ListFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 51));
        list.InsertColumn(0, u"Name", LVCFMT_LEFT, 80);
        list.InsertColumn(1, u"Port", LVCFMT_RIGHT, 100);
    }
    void TearDown() override { parent.DestroyWindow(); }
    void Fill(int rows)
    {
        for (int i = 0; i < rows; ++i)
            list.InsertItem(i, u"row");
    }
    DrawingParent parent;
    CListCtrl list;
};

QColor PixelAt(const QImage& picture, const CRect& client)
{
    // the list's picture holds its 2-pixel client edge
    return picture.pixelColor(client.CenterPoint().x + 2, client.CenterPoint().y + 2);
}

} // namespace

TEST_F(ListFixture, CustomDrawTakesColoursAndTheParentsOwnDrawing)
{
    Fill(3);
    const QImage picture = wq::mfc::GrabWindow(list);
    CRect drawn, red, plain;
    ASSERT_TRUE(list.GetSubItemRect(0, 0, LVIR_LABEL, drawn));
    ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_BOUNDS, red));
    ASSERT_TRUE(list.GetSubItemRect(2, 1, LVIR_BOUNDS, plain));
    EXPECT_EQ(PixelAt(picture, drawn), QColor(0, 0, 255));
    EXPECT_EQ(PixelAt(picture, red), QColor(255, 0, 0));
    EXPECT_NE(PixelAt(picture, plain), QColor(255, 0, 0));
    // every cell of every row was offered
    for (const char* cell : {"0,0", "0,1", "1,0", "1,1", "2,0", "2,1"})
        EXPECT_NE(std::find(parent.stages.begin(), parent.stages.end(), cell), parent.stages.end()) << cell;
}

TEST_F(ListFixture, RowAndCellRectangles)
{
    Fill(2);
    CRect bounds, label, second, row;
    ASSERT_TRUE(list.GetSubItemRect(1, 0, LVIR_BOUNDS, bounds));
    ASSERT_TRUE(list.GetSubItemRect(1, 0, LVIR_LABEL, label));
    ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_BOUNDS, second));
    ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
    // column 0's bounds are the whole row, its label only the first cell
    EXPECT_EQ(bounds, row);
    EXPECT_EQ(bounds.Width(), 180);
    EXPECT_EQ(label.Width(), 80);
    EXPECT_EQ(second.left, label.right);
    EXPECT_EQ(second.Width(), 100);
    EXPECT_EQ(second.top, label.top);
    CRect first;
    ASSERT_TRUE(list.GetItemRect(0, &first, LVIR_BOUNDS));
    EXPECT_EQ(first.bottom, row.top);
    // a cell hit test names the cell whose rectangle holds the point
    LVHITTESTINFO info{second.CenterPoint(), 0, -1, -1, 0};
    EXPECT_EQ(list.SubItemHitTest(&info), 1);
    EXPECT_EQ(info.iSubItem, 1);
    EXPECT_FALSE(list.GetSubItemRect(2, 0, LVIR_BOUNDS, first));
    EXPECT_FALSE(list.GetSubItemRect(0, 2, LVIR_BOUNDS, first));
    EXPECT_EQ(list.GetColumnWidth(1), 100);
    EXPECT_TRUE(list.SetColumnWidth(1, 60));
    EXPECT_EQ(list.GetColumnWidth(1), 60);
}

TEST_F(ListFixture, EnsureVisibleAndScrollMoveTheTopRow)
{
    Fill(100);
    EXPECT_EQ(list.GetTopIndex(), 0);
    const int page = list.GetCountPerPage();
    ASSERT_GT(page, 2);
    ASSERT_LT(page, 100);
    ASSERT_TRUE(list.EnsureVisible(60, FALSE));
    CRect row, client;
    list.GetItemRect(60, &row, LVIR_BOUNDS);
    list.GetClientRect(&client);
    EXPECT_GE(row.top, 0);
    EXPECT_LE(row.bottom, client.bottom);
    const int top = list.GetTopIndex();
    EXPECT_GT(top, 0);
    // a partly visible row may stay where it is; a row in view moves nothing
    ASSERT_TRUE(list.EnsureVisible(top + 1, TRUE));
    EXPECT_EQ(list.GetTopIndex(), top);
    list.Scroll(CSize(0, -3 * row.Height()));
    EXPECT_EQ(list.GetTopIndex(), top - 3);
    EXPECT_FALSE(list.EnsureVisible(100, FALSE));
}

TEST_F(ListFixture, ExtendedStyleBitsChangeByMask)
{
    EXPECT_EQ(list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES), 0u);
    EXPECT_EQ(list.GetExtendedStyle(), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, 0);
    EXPECT_EQ(list.GetExtendedStyle(), LVS_EX_FULLROWSELECT);
}

namespace {

/** A header subclassed by the program that draws its owner-drawn items green. */
class GreenHeader : public CHeaderCtrl {
public:
    std::vector<UINT> drawn;
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        drawn.push_back(dis->itemID);
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(0, 200, 0));
    }
};

/** A header that paints itself wholly, as a program's themed header does: every item's rectangle
 *  filled with its own colour, and a double click made a second press. */
class PaintingHeader : public CHeaderCtrl {
public:
    int paints = 0;
    void OnPaint()
    {
        ++paints;
        CPaintDC dc(this);
        RECT clip{};
        dc.GetClipBox(&clip);
        dc.FillSolidRect(&clip, RGB(200, 200, 200));
        for (int order = 0; order < GetItemCount(); ++order) {
            const int index = OrderToIndex(order);
            CRect item;
            GetItemRect(index, &item);
            item.DeflateRect(2, 2);
            dc.FillSolidRect(&item, index == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255));
        }
    }
    void OnLButtonDblClk(UINT flags, CPoint point) { SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintingHeader, CHeaderCtrl)
    ON_WM_PAINT()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

int CompareDescending(LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }

QPoint ItemMiddle(CHeaderCtrl& header, int index)
{
    RECT r{};
    header.GetItemRect(index, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace

TEST_F(ListFixture, HeaderColumnClicksSortArrowsAndOwnerDrawnItems)
{
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetItemCount(), 2);
    WCHAR text[32] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_FORMAT | HDI_WIDTH;
    item.pszText = text;
    item.cchTextMax = 32;
    ASSERT_TRUE(header->GetItem(1, &item));
    EXPECT_EQ(CString(text), CString(u"Port"));
    EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, HDF_RIGHT);
    EXPECT_EQ(item.cxy, 100);

    // a click on a heading is the list's column click
    auto* view = qobject_cast<QHeaderView*>(wq::mfc::WidgetOf(*header));
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, ItemMiddle(*header, 1));
    EXPECT_EQ(parent.Columns(), std::vector<int>{1});
    // a press on one item and a release on another is no click
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, ItemMiddle(*header, 0));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, ItemMiddle(*header, 1));
    EXPECT_EQ(parent.Columns(), std::vector<int>{1});

    // the themed look: the window colour, a divider after each item, the sort arrow at the top
    // of its item from the item's format
    item.mask = HDI_FORMAT;
    item.fmt = HDF_STRING | HDF_SORTDOWN;
    ASSERT_TRUE(header->SetItem(1, &item));
    RECT first{}, second{};
    header->GetItemRect(0, &first);
    header->GetItemRect(1, &second);
    QImage picture = view->grab().toImage();
    EXPECT_EQ(picture.pixelColor(first.left + 2, first.bottom - 2), QColor(255, 255, 255));
    EXPECT_EQ(picture.pixelColor(first.right - 1, first.bottom / 2), QColor(229, 229, 229));
    EXPECT_EQ(picture.pixelColor((second.left + second.right) / 2, second.top + 2), QColor(96, 96, 96));
    EXPECT_NE(picture.pixelColor((first.left + first.right) / 2, first.top + 2), QColor(96, 96, 96));

    // an owner-drawn item is drawn by the program's header object into the paint's DC
    GreenHeader green;
    ASSERT_TRUE(green.SubclassWindow(header->m_hWnd));
    item.fmt = HDF_STRING | HDF_OWNERDRAW;
    ASSERT_TRUE(green.SetItem(0, &item));
    picture = view->grab().toImage();
    EXPECT_NE(std::find(green.drawn.begin(), green.drawn.end(), 0u), green.drawn.end());
    EXPECT_EQ(picture.pixelColor(10, view->height() / 2), QColor(0, 200, 0));
    green.UnsubclassWindow();
}

TEST_F(ListFixture, HeaderObjectPaintsItselfAndHitTests)
{
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    auto* view = qobject_cast<QHeaderView*>(wq::mfc::WidgetOf(*header));
    ASSERT_NE(view, nullptr);
    PaintingHeader own;
    ASSERT_TRUE(own.SubclassWindow(header->m_hWnd));
    const QImage picture = view->grab().toImage();
    EXPECT_GT(own.paints, 0);
    const QPoint first = ItemMiddle(own, 0);
    const QPoint second = ItemMiddle(own, 1);
    EXPECT_EQ(picture.pixelColor(first), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(second), QColor(0, 0, 255));
    RECT r{};
    own.GetItemRect(1, &r);
    EXPECT_EQ(picture.pixelColor(r.right + 10, first.y()), QColor(200, 200, 200));

    // the program's double click is a second press: two column clicks
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, second); // the second press comes as this
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(parent.Columns(), (std::vector<int>{1, 1}));

    struct Case {
        POINT pt;
        UINT flags;
        int item;
    } cases[] = {
        {POINT{first.x(), first.y()}, HHT_ONHEADER, 0},
        {POINT{r.left, first.y()}, HHT_ONDIVIDER, 0},
        {POINT{r.right + 20, first.y()}, HHT_TORIGHT, -1},
        {POINT{first.x(), -3}, HHT_ABOVE, -1},
    };
    for (const Case& c : cases) {
        HDHITTESTINFO hit{c.pt, 0, 7};
        EXPECT_EQ(own.HitTest(&hit), c.item) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(hit.flags, c.flags) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(hit.iItem, c.item);
    }
    own.UnsubclassWindow();
}

namespace {

/** A list whose key handler reads the selection right after the default processing. */
class KeyedList : public CListCtrl {
public:
    std::vector<int> seen;
    void OnKeyDown(UINT key, UINT repeat, UINT flags)
    {
        CListCtrl::OnKeyDown(key, repeat, flags);
        seen.push_back(GetNextItem(-1, LVNI_SELECTED));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KeyedList, CListCtrl)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

} // namespace

TEST_F(ListFixture, KeyHandlerSeesTheSelectionTheKeyMadeAfterTheDefault)
{
    KeyedList keyed;
    ASSERT_TRUE(keyed.Create(WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 300, 200), &parent, 57));
    keyed.InsertColumn(0, u"Name", LVCFMT_LEFT, 80);
    for (int i = 0; i < 4; ++i)
        keyed.InsertItem(i, u"row");
    keyed.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    keyed.SetFocus();
    wq::mfc::test::Press(Qt::Key_Down);
    wq::mfc::test::Press(Qt::Key_Down);
    wq::mfc::test::Press(Qt::Key_Up);
    EXPECT_EQ(keyed.seen, (std::vector<int>{1, 2, 1})); // each key moved it once, inside the default
    EXPECT_EQ(keyed.GetNextItem(-1, LVNI_SELECTED), 1);
}

TEST_F(ListFixture, SortItemsOrdersRowsByDataAndKeepsTheSelection)
{
    for (int i = 0; i < 4; ++i) {
        const WCHAR name[2] = {static_cast<WCHAR>(u'0' + i), 0};
        list.InsertItem(i, name);
        list.SetItemData(i, static_cast<DWORD_PTR>(i));
    }
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_TRUE(list.SortItems(&CompareDescending, 0));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.GetItemData(i), static_cast<DWORD_PTR>(3 - i));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetItemText(2, 0), CString(u"1"));
}


TEST_F(ListFixture, CheckBoxesImagesAndDraggedRows)
{
    list.InsertItem(0, u"Gate");
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    list.InsertItem(1, u"Lobby");
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_FALSE(list.GetCheck(1));

    // checked by the program: the state image changes from the empty box to the checked one
    parent.notes.clear();
    ASSERT_TRUE(list.SetCheck(1));
    EXPECT_TRUE(list.GetCheck(1));
    ASSERT_EQ(parent.notes.size(), 1u);
    EXPECT_EQ(parent.notes[0].iItem, 1);
    EXPECT_EQ(parent.notes[0].uOldState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1));
    EXPECT_EQ(parent.notes[0].uNewState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));

    // a small image list sets the rows' height, as a 1 x 64 list of no images does for
    // pictures; an image given to a row is read back
    CImageList tall;
    ASSERT_TRUE(tall.Create(1, 64, ILC_COLOR32, 0, 1));
    list.SetImageList(&tall, LVSIL_SMALL);
    CRect row;
    ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
    EXPECT_GE(row.Height(), 64);
    ASSERT_TRUE(list.SetItemImage(1, 3));
    LVITEMW item{LVIF_IMAGE, 1, 0, 0, 0, nullptr, 0, 0, 0};
    list.SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.iImage, 3);

    // pressing on a row and moving away starts the program's drag of it
    auto* view = qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(list));
    ASSERT_NE(view, nullptr);
    const QRect first = view->visualItemRect(view->topLevelItem(0));
    const QPoint from(first.center().x() + 30, first.center().y());
    parent.notes.clear();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    for (int step : {5, 40}) { // the first move takes up the drag, the next one past the distance starts it
        const QPointF to(from + QPoint(0, step));
        QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, from + QPoint(0, 40));
    const auto drag = std::find_if(parent.notes.begin(), parent.notes.end(), [](const NMLISTVIEW& n) { return n.hdr.code == LVN_BEGINDRAG; });
    ASSERT_NE(drag, parent.notes.end());
    EXPECT_EQ(drag->iItem, 0);
}

namespace {

/** The program of a virtual list: cell texts made from the row and column (the first column
 *  begins with a letter of "abcde" by the row); it notes the cache hints and finds rows by the
 *  beginning of their first text. */
class VirtualParent : public CWnd {
public:
    int asked = 0;
    int rows = 0;
    std::vector<std::pair<int, int>> hints;
    std::vector<int> findStarts;
    static std::u16string Text(int row, int column)
    {
        if (column == 0)
            return std::u16string(1, u"abcde"[row % 5]) + u"-" + std::u16string(1, static_cast<char16_t>(u'0' + row % 10));
        return u"r" + std::u16string(1, static_cast<char16_t>(u'0' + row % 10)) + u"c" + std::u16string(1, static_cast<char16_t>(u'0' + column));
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == LVN_ODCACHEHINT) {
            const auto* hint = reinterpret_cast<const NMLVCACHEHINT*>(lParam);
            hints.emplace_back(hint->iFrom, hint->iTo);
            return TRUE;
        }
        if (header->code == LVN_ODFINDITEMW) {
            const auto* find = reinterpret_cast<const NMLVFINDITEMW*>(lParam);
            findStarts.push_back(find->iStart);
            const std::u16string prefix = find->lvfi.psz;
            *result = -1;
            for (int k = 0; k < rows; ++k) {
                const int row = (find->iStart + k) % rows;
                if (Text(row, 0).compare(0, prefix.size(), prefix) == 0) {
                    *result = row;
                    break;
                }
            }
            return TRUE;
        }
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
        if (info->hdr.code != LVN_GETDISPINFOW)
            return CWnd::OnNotify(wParam, lParam, result);
        ++asked;
        const std::u16string text = Text(info->item.iItem, info->item.iSubItem);
        std::char_traits<char16_t>::copy(info->item.pszText, text.c_str(), text.size() + 1);
        return TRUE;
    }
};

/** A virtual list with two columns over its program. */
struct VirtualListTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, CRect(0, 0, 300, 200), &parent, 56));
        list.InsertColumn(0, u"Name", LVCFMT_LEFT, 80);
        list.InsertColumn(1, u"Value", LVCFMT_LEFT, 80);
    }
    void TearDown() override { parent.DestroyWindow(); }
    VirtualParent parent;
    CListCtrl list;
};

} // namespace

TEST_F(VirtualListTest, RowsAreCountedAndTheirTextsAskedOfTheProgram)
{
    EXPECT_EQ(list.InsertItem(0, u"refused"), -1); // the program keeps the rows
    ASSERT_TRUE(list.SetItemCount(100000));
    EXPECT_EQ(list.GetItemCount(), 100000);
    EXPECT_EQ(list.GetItemText(12345, 1), CString(u"r5c1"));
    // only the rows shown are asked for
    parent.asked = 0;
    wq::mfc::GrabWindow(list);
    EXPECT_GT(parent.asked, 0);
    EXPECT_LT(parent.asked, 200);
    ASSERT_TRUE(list.SetItemCount(3));
    EXPECT_EQ(list.GetItemCount(), 3);
}

TEST_F(VirtualListTest, CacheHintsBeforePaintsAndRowsFoundByTheProgram)
{
    parent.rows = 1000;
    ASSERT_TRUE(list.SetItemCount(parent.rows));

    // the rows a paint shows are hinted before their texts are asked for
    wq::mfc::GrabWindow(list);
    ASSERT_FALSE(parent.hints.empty());
    EXPECT_EQ(parent.hints.front().first, 0);
    EXPECT_GE(parent.hints.front().second, list.GetCountPerPage() - 1);
    EXPECT_LT(parent.hints.front().second, 100);

    // FindItem asks the program from the row after the start
    LVFINDINFOW info{LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP, u"c-", 0, POINT{}, 0};
    EXPECT_EQ(list.FindItem(&info, 2), 7);
    EXPECT_EQ(parent.findStarts.back(), 3);
    EXPECT_EQ(list.FindItem(&info, 998), 2);
    info.psz = u"z";
    EXPECT_EQ(list.FindItem(&info), -1);

    // typed letters select the row the program finds; the same letter again moves on
    list.SetFocus();
    wq::mfc::test::Type("c");
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    wq::mfc::test::Type("c");
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 7);
}

TEST_F(ListFixture, FindItemByTextOrDataFromTheRowAfterTheStart)
{
    const char16_t* names[] = {u"Gate", u"Lobby", u"Garage", u"gate"};
    for (int i = 0; i < 4; ++i) {
        list.InsertItem(i, names[i]);
        list.SetItemData(i, static_cast<DWORD_PTR>(10 + i));
    }
    struct Case {
        UINT flags;
        const char16_t* text;
        LPARAM data;
        int start;
        int found;
    } cases[] = {
        {LVFI_STRING, u"gate", 0, -1, 0},           // case ignored
        {LVFI_STRING, u"gate", 0, 0, 3},            // the start row itself is passed over
        {LVFI_STRING, u"Gar", 0, -1, -1},           // whole texts only
        {LVFI_STRING | LVFI_PARTIAL, u"Gar", 0, -1, 2},
        {LVFI_STRING | LVFI_PARTIAL, u"lob", 0, 2, -1},
        {LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP, u"lob", 0, 2, 1},
        {LVFI_PARAM, nullptr, 12, -1, 2},
        {LVFI_PARAM, nullptr, 99, -1, -1},
    };
    for (const Case& c : cases) {
        LVFINDINFOW info{c.flags, c.text, c.data, POINT{}, 0};
        EXPECT_EQ(list.FindItem(&info, c.start), c.found) << c.flags << " from " << c.start;
    }
}

namespace {

TEST_F(ListFixture, ProgramStateImagesStandForTheCheckBoxesAndDrawBeforeTheSmallImage)
{
    // (the fixture's parent draws the first row's first cell itself: rows 1 and 2 show the images)
    list.InsertItem(0, u"Hall");
    list.InsertItem(1, u"Gate");
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    list.InsertItem(2, u"Lobby");
    ASSERT_TRUE(list.SetCheck(2));
    CImageList small;
    wq::mfc::test::FillSolid(small, {RGB(220, 0, 0)});
    CImageList states;
    wq::mfc::test::FillSolid(states, {RGB(128, 128, 128), RGB(250, 230, 0), RGB(0, 230, 230), RGB(0, 0, 230)});
    list.SetImageList(&small, LVSIL_SMALL);
    list.SetImageList(&states, LVSIL_STATE);
    // the boxes' states carry over; Qt's boxes are gone
    EXPECT_FALSE(list.GetCheck(1));
    EXPECT_TRUE(list.GetCheck(2));
    auto* view = qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(list));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->topLevelItem(1)->data(0, Qt::CheckStateRole).isValid());

    // the state image, then the small image, at the row's start
    const auto iconAt = [&](int row, int x) {
        const QRect r = view->visualItemRect(view->topLevelItem(row));
        for (int left = r.left(); left < r.left() + 40; ++left) {
            const QPoint p = view->viewport()->mapTo(view, QPoint(left, r.center().y())) - QPoint(2, 2);
            LVHITTESTINFO info{};
            info.pt = POINT{p.x(), p.y()};
            list.SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
            if (info.flags == LVHT_ONITEMSTATEICON)
                return QPoint(left + x, r.center().y());
        }
        return QPoint(-1, -1);
    };
    const auto colour = [&](QPoint at) {
        const QColor c = view->viewport()->grab().toImage().pixelColor(at);
        return RGB(c.red(), c.green(), c.blue());
    };
    ASSERT_NE(iconAt(2, 8).x(), -1);
    EXPECT_EQ(colour(iconAt(1, 8)), RGB(250, 230, 0));
    EXPECT_EQ(colour(iconAt(2, 8)), RGB(0, 230, 230));
    EXPECT_EQ(colour(iconAt(2, 24)), RGB(220, 0, 0));

    // any index of the state list, read back and notified
    parent.notes.clear();
    ASSERT_TRUE(list.SetItemState(1, INDEXTOSTATEIMAGEMASK(3), LVIS_STATEIMAGEMASK));
    EXPECT_EQ(list.GetItemState(1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(3));
    EXPECT_EQ(colour(iconAt(1, 8)), RGB(0, 0, 230));
    ASSERT_EQ(parent.notes.size(), 1u);
    EXPECT_EQ(parent.notes[0].iItem, 1);
    EXPECT_EQ(parent.notes[0].uNewState, INDEXTOSTATEIMAGEMASK(3));
    EXPECT_EQ(parent.notes[0].uOldState, INDEXTOSTATEIMAGEMASK(1));

    // a click on the state image checks and clears, as the box did
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, iconAt(2, 8));
    EXPECT_FALSE(list.GetCheck(2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, iconAt(2, 8));
    EXPECT_TRUE(list.GetCheck(2));

    // without the program's list, Qt's boxes again
    list.SetImageList(nullptr, LVSIL_STATE);
    EXPECT_TRUE(view->topLevelItem(2)->data(0, Qt::CheckStateRole).isValid());
    EXPECT_TRUE(list.GetCheck(2));
}

} // namespace
