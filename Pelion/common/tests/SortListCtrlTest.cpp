// The sortable lists and their header, driven offscreen by clicks on the header's sections as
// real input arrives: directions, the arrow's column, the two comparisons' case rules, and the
// header's own painting.

#include "Pelion/common/controls/CAutoFindListCtrl.h"
#include "Pelion/common/controls/CItemInfo.h"
#include "Pelion/common/controls/CSortListCtrl.h"
#include "Pelion/common/tests/DialogTestSupport.h"
#include "platform/mfc/QtBridge.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The list type is a parameter, so the same real clicks can drive both sortable lists and the
// plain CXListCtrl.
template <class List>
class SortFixture {
public:
    // A constructor returns no value, which rules out the ASSERT macros here. A failed cast leaves
    // the view null, so the sorting tests check it before their first click.
    SortFixture()
    {
        EXPECT_TRUE(host.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 240), nullptr, 0));
        EXPECT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 700, 240), &host, 51));
        view = qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(list));
    }
    ~SortFixture() { host.DestroyWindow(); }

    // The click goes to the header's viewport, the widget that receives its mouse input, at the
    // middle of the section and away from the edges that resize it. Pumping afterwards lets queued
    // messages run before the caller looks at the order.
    void ClickColumn(int column)
    {
        QHeaderView* header = view->header();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        wq::win::PumpMessages();
    }
    // Reads one column from top to bottom, so the result is the row order as the list now stands.
    std::vector<CString> Column(int column) const
    {
        std::vector<CString> texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts.push_back(list.GetItemText(row, column));
        return texts;
    }
    int Format(int column)
    {
        HDITEM item{};
        // The mask asks for the format only; the other fields of the item stay zero.
        item.mask = HDI_FORMAT;
        list.Header().GetItem(column, &item);
        return item.fmt;
    }

    // The destructor closes the host's window first, and only then are the members destroyed, in
    // reverse order: the list before its host.
    CWnd host;
    List list;
    QTreeWidget* view = nullptr;
};

TEST(SortListCtrl, ClicksSortByAccountThenGroupExactlyAndMoveTheArrow)
{
    SortFixture<CSortListCtrl> f;
    ASSERT_NE(f.view, nullptr);
    EXPECT_EQ(static_cast<CHeaderCtrl*>(&f.list.Header()), f.list.GetHeaderCtrl()); // the list's own header
    for (int c = 0; c < 3; ++c)
        f.list.InsertColumn(c, c == 0 ? u"Account" : c == 1 ? u"Group" : u"Id", LVCFMT_LEFT, 120);

    // An empty list sorts nothing and keeps no arrow: the next click is ascending again.
    f.ClickColumn(0);
    EXPECT_EQ(-1, f.list.Header().GetSortColumn());

    // Some names and groups differ only in case, which brings out how the comparison ranks such
    // pairs.
    const WCHAR* rows[][2] = {{u"bob", u"Staff"}, {u"Alice", u"staff"}, {u"carol", u"Admins"}, {u"alice", u"Guards"}};
    // The list stores only the bare address of each record in its item data, so the records must
    // live as long as clicks can sort. Holding them by unique_ptr keeps the addresses valid when
    // the vector grows.
    std::vector<std::unique_ptr<CSortItemInfo>> records;
    for (const auto& r : rows) {
        const int row = f.list.InsertItem(f.list.GetItemCount(), r[0]);
        f.list.SetItemText(row, 1, r[1]);
        records.push_back(std::make_unique<CSortItemInfo>(row, r[0], r[1]));
        f.list.SetItemData(row, reinterpret_cast<DWORD_PTR>(records.back().get()));
    }

    f.ClickColumn(0);
    EXPECT_EQ(0, f.list.Header().GetSortColumn());
    EXPECT_TRUE(f.list.Header().IsSortAscending());
    EXPECT_EQ((std::vector<CString>{u"Alice", u"alice", u"bob", u"carol"}), f.Column(0)); // upper case first
    EXPECT_TRUE(f.Format(0) & HDF_OWNERDRAW);

    f.ClickColumn(0);
    // A second click on the same column turns the direction round, which brings the last name to
    // the top.
    EXPECT_FALSE(f.list.Header().IsSortAscending());
    EXPECT_EQ(CString(u"carol"), f.list.GetItemText(0, 0));

    f.ClickColumn(1); // another column: ascending
    EXPECT_EQ(1, f.list.Header().GetSortColumn());
    EXPECT_TRUE(f.list.Header().IsSortAscending());
    // Sorted by group the order starts with Admins, the group of carol, which stood third when the
    // rows were inserted.
    EXPECT_EQ(CString(u"Admins"), f.list.GetItemText(0, 1));
    EXPECT_TRUE(f.Format(0) & HDF_OWNERDRAW); // the old sort column stays owner-drawn

    // A double click on another column is two clicks: ascending, then descending.
    QHeaderView* header = f.view->header();
    // Pixel 20 lies inside column 0, which is 120 wide, while column 1 holds the arrow at this
    // point.
    const QPoint at(20, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at); // the second press comes as this
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, at);
    wq::win::PumpMessages();
    EXPECT_EQ(0, f.list.Header().GetSortColumn());
    EXPECT_FALSE(f.list.Header().IsSortAscending());
    EXPECT_EQ(CString(u"carol"), f.list.GetItemText(0, 0));

    // Column 2 has no comparison of its own, so the order left by the double click must survive
    // the click there.
    const std::vector<CString> before = f.Column(0);
    f.ClickColumn(2); // sorts nothing but takes the arrow
    EXPECT_EQ(2, f.list.Header().GetSortColumn());
    EXPECT_EQ(before, f.Column(0));
}

TEST(SortListCtrl, TheDiscoveryListIgnoresCaseAndSortsByTheFirstRowsLayout)
{
    SortFixture<CAutoFindListCtrl> f;
    ASSERT_NE(f.view, nullptr);
    for (int c = 0; c < 9; ++c)
        f.list.InsertColumn(c, u"c", LVCFMT_LEFT, 70);
    struct Camera {
        const WCHAR* mac;
        const WCHAR* model;
    } const cameras[] = {{u"00:0B", u"b:Dome"}, {u"00:0a", u"A:Box"}, {u"00:0A", u"a:box"}};
    std::vector<std::unique_ptr<CAutoFindItemInfo>> records;
    for (const Camera& c : cameras) {
        FoundCameraInfo found;
        found.macAddress = c.mac;
        found.model = c.model;
        const int row = f.list.InsertItem(f.list.GetItemCount(), u"");
        // Columns 2 and 6 show the same MAC address and model as the record, so the sorted order
        // can be read back from the cells.
        f.list.SetItemText(row, 2, c.mac);
        f.list.SetItemText(row, 6, c.model);
        records.push_back(std::make_unique<CAutoFindItemInfo>(row, row, found));
        f.list.SetItemData(row, reinterpret_cast<DWORD_PTR>(records.back().get()));
    }
    f.ClickColumn(2);
    // Without case, 00:0a and 00:0A are equal and both come before 00:0B, which lands in the last
    // row. An exact comparison would give 00:0A, 00:0B, 00:0a and put it in the middle.
    EXPECT_EQ(CString(u"00:0B"), f.list.GetItemText(2, 2));
    f.ClickColumn(6);
    f.ClickColumn(6); // descending: the two boxes are equal and stay behind the dome
    EXPECT_EQ(CString(u"b:Dome"), f.list.GetItemText(0, 6));
    // The two boxes compare equal, so either may stand in row 1; the check therefore ignores case
    // too.
    EXPECT_EQ(0, CString(u"a:box").CompareNoCase(f.list.GetItemText(1, 6)));
}

TEST(SortListCtrl, AListNotBuiltSortableIgnoresColumnClicks)
{
    SortFixture<CXListCtrl> f;
    f.list.InsertColumn(0, u"Name", LVCFMT_LEFT, 100);
    f.list.InsertItem(0, u"b");
    f.list.InsertItem(1, u"a");
    f.ClickColumn(0);
    // The header is the same kind, but the click neither moves the rows nor sets a sort column: b
    // stays above a.
    EXPECT_EQ(-1, f.list.Header().GetSortColumn());
    EXPECT_EQ(CString(u"b"), f.list.GetItemText(0, 0));
}

TEST(XHeaderCtrl, PaintsAFlatFaceWithAFrameOnlyAroundItsItems)
{
    SortFixture<CSortListCtrl> f;
    CXHeaderCtrl& header = f.list.Header();
    f.list.InsertColumn(0, u"Name", LVCFMT_LEFT, 100);
    wq::win::PumpMessages();
    CRect client;
    header.GetClientRect(&client);
    // The sample points at 150 and at the right edge must lie well beyond the 100-pixel item, or
    // they would say nothing about the empty part.
    ASSERT_GT(client.Width(), 200);
    // Paints the header into a bitmap of its own size and returns four pixels of the top row, so
    // the result does not depend on what the screen shows.
    const auto paint = [&] {
        CClientDC screen(&header);
        CDC memory;
        memory.CreateCompatibleDC(&screen);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
        CBitmap* old = memory.SelectObject(&bitmap);
        // An unusual colour goes down first, so a pixel that Paint leaves out cannot pass for the
        // face or the highlight.
        memory.FillSolidRect(&client, RGB(1, 2, 3));
        header.Paint(&memory);
        std::vector<COLORREF> row;
        for (int x : {0, 5, 150, client.Width() - 2})
            row.push_back(memory.GetPixel(x, 0));
        // The old bitmap must go back before the local one is destroyed, because GDI does not
        // delete a bitmap that is still selected into a device context.
        memory.SelectObject(old);
        return row;
    };
    // The colours are asked of the system at run time, so the expectations follow whatever scheme
    // is in force.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF lit = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // One 100-pixel item: the raised frame's top edge ends where the item ends.
    EXPECT_EQ((std::vector<COLORREF>{lit, lit, face, face}), paint());
    // Items that take no width: the face and no frame.
    f.list.SetColumnWidth(0, 0);
    EXPECT_EQ((std::vector<COLORREF>{face, face, face, face}), paint());
}

} // namespace
