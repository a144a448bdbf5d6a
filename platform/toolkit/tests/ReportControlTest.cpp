#include "platform/toolkit/impl/ReportView.h"
#include "platform/toolkit/report/CXTPReportControl.h"
#include "platform/toolkit/tests/ToolkitTestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using wq::toolkit::test::RecordingParent;

constexpr UINT kReportId = 1622;

/** A check item that sorts unchecked before checked. */
class CheckItem : public CXTPReportRecordItem {
public:
    explicit CheckItem(BOOL checked)
    {
        HasCheckbox(TRUE);
        SetChecked(checked);
    }
    int Compare(CXTPReportColumn*, CXTPReportRecordItem* item) override
    {
        return (IsChecked() ? 1 : 0) - (item->IsChecked() ? 1 : 0);
    }
};

/** Record: 0 name (text), 1 check, 2 time (date), 3 number. */
CXTPReportRecord* MakeRecord(const char16_t* name, int day, bool checked = false, double number = 0)
{
    auto* record = new CXTPReportRecord;
    record->AddItem(new CXTPReportRecordItemText(name));
    record->AddItem(new CheckItem(checked));
    record->AddItem(new CXTPReportRecordItemDateTime(COleDateTime(2024, 3, day, 12, 0, 0)));
    record->AddItem(new CXTPReportRecordItemNumber(number));
    return record;
}

class Report : public CXTPReportControl {
public:
    int noItemsDrawn = 0;
    bool refuseFocus = false;
    void DrawNoItems(CDC* dc, const CRect& rect) override
    {
        ++noItemsDrawn;
        dc->FillSolidRect(&rect, RGB(255, 0, 0));
    }
    BOOL OnFocusChanging(CXTPReportRow*, CXTPReportColumn*) override { return refuseFocus ? FALSE : TRUE; }
};

class ReportControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Make());
        ASSERT_TRUE(report.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 600, 400), &parent, kReportId));
        report.AddColumn(new CXTPReportColumn(0, u"Name", 200));
        report.AddColumn(new CXTPReportColumn(1, u"Ack", 40));
        report.AddColumn(new CXTPReportColumn(2, u"Time", 150));
        report.AddColumn(new CXTPReportColumn(3, u"No", 50, TRUE, XTP_REPORT_NOICON, TRUE, FALSE));
        parent.onSeen = [this](const RecordingParent::Seen& s) {
            if (s.message == WM_NOTIFY) {
                const auto* nm = reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(s.lParam);
                notifiedRows.push_back(nm->pRow ? nm->pRow->GetIndex() : -1);
            }
        };
        wq::win::PumpMessages();
    }
    void Fill(int count)
    {
        for (int i = 0; i < count; ++i)
            report.AddRecord(MakeRecord(std::u16string(1, char16_t(u'a' + i)).c_str(), i + 1, i % 2 == 1, i));
    }
    /** Record names in row order. */
    std::u16string Names()
    {
        std::u16string names;
        CXTPReportRows* rows = report.GetRows();
        for (int i = 0; i < rows->GetCount(); ++i)
            names += static_cast<CXTPReportRecordItemText*>(rows->GetAt(i)->GetRecord()->GetItem(0))->GetValue().str();
        return names;
    }
    std::u16string SelectedNames()
    {
        std::u16string names;
        CXTPReportSelectedRows* rows = report.GetSelectedRows();
        for (int i = 0; i < rows->GetCount(); ++i)
            names += static_cast<CXTPReportRecordItemText*>(rows->GetAt(i)->GetRecord()->GetItem(0))->GetValue().str();
        return names;
    }
    QPoint CellCentre(int row, int column = 0)
    {
        auto* view = report.View();
        return view->visualRect(view->Model()->index(row, column)).center();
    }
    void Click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(report.View()->viewport(), Qt::LeftButton, modifiers, CellCentre(row));
    }

    RecordingParent parent;
    Report report;
    std::vector<int> notifiedRows;
};

TEST_F(ReportControlTest, SortsByTheSortOrderAndKeepsFocusAndSelectionWithTheirRecords)
{
    Fill(4); // a..d, days 1..4
    report.GetColumns()->SetSortColumn(report.GetColumns()->Find(2), FALSE);
    report.Populate();
    EXPECT_EQ(Names(), u"dcba");
    EXPECT_TRUE(report.GetColumns()->Find(2)->IsSortedDecreasing());

    report.SetFocusedRow(report.GetRows()->GetAt(1)); // c
    ASSERT_EQ(report.GetFocusedRow()->GetIndex(), 1);
    report.AddRecord(MakeRecord(u"e", 9));
    report.Populate();
    EXPECT_EQ(Names(), u"edcba");
    // A newer record on top does not take the focus: it stays on c, one row lower.
    EXPECT_EQ(report.GetFocusedRow()->GetIndex(), 2);
    EXPECT_EQ(SelectedNames(), u"c");
    EXPECT_TRUE(report.GetRows()->GetAt(2)->IsSelected());

    // A custom comparison (check items) and a second sort key.
    CXTPReportColumnOrder* order = report.GetColumns()->GetSortOrder();
    order->Clear();
    order->Add(report.GetColumns()->Find(1), TRUE);
    order->Add(report.GetColumns()->Find(0), FALSE);
    report.Populate();
    EXPECT_EQ(Names(), u"ecadb"); // unchecked a, c, e first (names descending), then checked b, d
}

TEST_F(ReportControlTest, ARecordAddedInOrderTakesItsPlaceWithoutSortingTheOthersAgain)
{
    Fill(4); // a..d, days 1..4
    report.GetColumns()->SetSortColumn(report.GetColumns()->Find(2), FALSE); // newest first
    report.Populate();
    wq::win::PumpMessages(); // shown and laid out, as a list is when alarms come
    report.SetFocusedRow(report.GetRows()->GetAt(1)); // c
    // A changed time the rows do not follow until a new sort: the others stay where they are.
    static_cast<CXTPReportRecordItemDateTime*>(report.GetRecords()->GetAt(0)->GetItem(2))
        ->SetValue(COleDateTime(2024, 3, 9, 12, 0, 0));
    report.AddRecordInOrder(MakeRecord(u"e", 3)); // after its equal, c
    EXPECT_EQ(u"dceba", Names());
    report.AddRecordInOrder(MakeRecord(u"f", 30)); // the newest
    EXPECT_EQ(u"fdceba", Names());
    for (int i = 0; i < report.GetRows()->GetCount(); ++i)
        EXPECT_EQ(i, report.GetRows()->GetAt(i)->GetIndex());
    EXPECT_EQ(u"c", SelectedNames());
    EXPECT_EQ(report.GetRows()->GetAt(2), report.GetFocusedRow());
    EXPECT_EQ(6, report.View()->Model()->rowCount());
    report.Populate();
    EXPECT_EQ(u"fadceb", Names());
}

TEST_F(ReportControlTest, HiddenColumnsAndInvisibleRecordsAreNotShown)
{
    Fill(3);
    report.GetRecords()->GetAt(1)->SetVisible(FALSE);
    report.Populate();
    EXPECT_EQ(Names(), u"ac");
    EXPECT_EQ(report.View()->Model()->columnCount(), 3);
    EXPECT_EQ(report.View()->Model()->data(report.View()->Model()->index(1, 2), Qt::DisplayRole).toString(), "2024-03-03 12:00:00");
    report.GetColumns()->Find(3)->SetVisible(TRUE);
    EXPECT_EQ(report.View()->Model()->columnCount(), 4);
}

TEST_F(ReportControlTest, ClicksSelectByTheKeysHeldAndNotifyTheParent)
{
    Fill(5);
    report.Populate();
    wq::win::PumpMessages();

    Click(1);
    EXPECT_EQ(SelectedNames(), u"b");
    EXPECT_EQ(report.GetFocusedRow()->GetIndex(), 1);
    EXPECT_EQ(parent.Count(XTP_NM_REPORT_SELCHANGED), 1);
    EXPECT_EQ(parent.Count(NM_CLICK), 1);
    ASSERT_FALSE(notifiedRows.empty());
    EXPECT_EQ(notifiedRows.back(), 1);

    Click(3, Qt::ControlModifier);
    EXPECT_EQ(SelectedNames(), u"bd"); // in the order selected
    Click(4, Qt::ShiftModifier);
    EXPECT_EQ(SelectedNames(), u"de"); // the range from the last plain or control click
    Click(1, Qt::ControlModifier);
    Click(1, Qt::ControlModifier);
    EXPECT_EQ(SelectedNames(), u"de");

    // Clicking the selected row again changes nothing: a click, no selection notification.
    parent.seen.clear();
    Click(4);
    EXPECT_EQ(SelectedNames(), u"e");
    Click(4);
    EXPECT_EQ(parent.Count(XTP_NM_REPORT_SELCHANGED), 1);
    EXPECT_EQ(parent.Count(NM_CLICK), 2);

    QTest::mouseDClick(report.View()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(2));
    EXPECT_EQ(parent.Count(NM_DBLCLK), 1);
    EXPECT_EQ(notifiedRows.back(), 2);

    // Without multiple selection a control click selects one row only.
    report.SetMultipleSelection(FALSE);
    Click(0);
    Click(3, Qt::ControlModifier);
    EXPECT_EQ(SelectedNames(), u"d");
}

TEST_F(ReportControlTest, KeysMoveTheFocusAsTheFocusedWidgetReceivesThem)
{
    Fill(6);
    report.Populate();
    report.SetFocus();
    wq::win::PumpMessages();
    Click(0);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Down);
    QTest::keyClick(focused, Qt::Key_Down);
    EXPECT_EQ(report.GetFocusedRow()->GetIndex(), 2);
    EXPECT_EQ(SelectedNames(), u"c");
    QTest::keyClick(focused, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(SelectedNames(), u"cd");
    QTest::keyClick(focused, Qt::Key_End);
    EXPECT_EQ(report.GetFocusedRow()->GetIndex(), 5);
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(report.GetSelectedRows()->GetCount(), 6);

    // A refused focus change keeps focus and selection.
    report.refuseFocus = true;
    QTest::keyClick(focused, Qt::Key_Home);
    EXPECT_EQ(report.GetFocusedRow()->GetIndex(), 5);
    EXPECT_EQ(report.GetSelectedRows()->GetCount(), 6);
}

TEST_F(ReportControlTest, EnterOnARowAndTheMenuKeyActOnTheFocusedRow)
{
    // Enter on the focused row tells the parent (the keys' double click); the Menu key opens the
    // parent's context menu at that row.
    Fill(6);
    report.Populate();
    parent.watched = {WM_CONTEXTMENU};
    report.SetFocus();
    wq::win::PumpMessages();
    Click(0);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Down);
    QTest::keyClick(focused, Qt::Key_Down);
    ASSERT_EQ(report.GetFocusedRow()->GetIndex(), 2);
    notifiedRows.clear();
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(parent.Count(NM_RETURN), 1);
    EXPECT_EQ(notifiedRows, std::vector<int>{2});

    QTest::keyClick(focused, Qt::Key_Menu);
    ASSERT_EQ(parent.CountMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(report.GetSafeHwnd())), 1);
    const auto menu = std::find_if(parent.seen.begin(), parent.seen.end(), [](const auto& s) { return s.message == WM_CONTEXTMENU; });
    const QPoint at(static_cast<int16_t>(LOWORD(menu->lParam)), static_cast<int16_t>(HIWORD(menu->lParam)));
    auto* view = report.View();
    const QRect row = view->visualRect(view->Model()->index(2, 0));
    const QRect screenRow(view->viewport()->mapToGlobal(row.topLeft()), row.size());
    EXPECT_TRUE(at.y() >= screenRow.top() && at.y() <= screenRow.bottom() + 2) << at.y() << " for " << screenRow.top();
    EXPECT_TRUE(at.x() >= screenRow.left() && at.x() <= screenRow.right()) << at.x();
}

TEST_F(ReportControlTest, ADoubleClickActsOnTheRowItsFirstClickChoseWhenRowsCameInBetween)
{
    // Newest first, as the alarm list: a record that comes in between the two clicks of a
    // double click takes the top row and pushes the clicked one down from under the pointer.
    Fill(4);
    report.GetColumns()->SetSortColumn(report.GetColumns()->Find(2), FALSE);
    report.Populate();
    wq::win::PumpMessages();
    ASSERT_EQ(Names(), u"dcba");
    const QPoint under = CellCentre(1);
    QTest::mousePress(report.View()->viewport(), Qt::LeftButton, Qt::NoModifier, under);
    QTest::mouseRelease(report.View()->viewport(), Qt::LeftButton, Qt::NoModifier, under);
    ASSERT_EQ(SelectedNames(), u"c");
    report.AddRecordInOrder(MakeRecord(u"n", 20));
    wq::win::PumpMessages();
    ASSERT_EQ(Names(), u"ndcba"); // "d" is under the pointer now
    notifiedRows.clear();
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(under), report.View()->viewport()->mapToGlobal(QPointF(under)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(report.View()->viewport(), &second);
    EXPECT_EQ(parent.Count(NM_DBLCLK), 1);
    ASSERT_FALSE(notifiedRows.empty());
    EXPECT_EQ(notifiedRows.back(), 2) << "the row of \"c\", the one clicked";
}

TEST_F(ReportControlTest, HeaderClicksSortAndToggleTheDirectionOfSortableColumns)
{
    Fill(3);
    report.GetColumns()->Find(1)->SetSortable(FALSE);
    report.Populate();
    QHeaderView* header = report.View()->horizontalHeader();
    const auto clickHeader = [&](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
    };
    clickHeader(2);
    EXPECT_EQ(Names(), u"abc");
    EXPECT_EQ(parent.Count(XTP_NM_REPORT_SORTORDERCHANGED), 1);
    clickHeader(2);
    EXPECT_EQ(Names(), u"cba");
    clickHeader(1); // not sortable
    EXPECT_EQ(Names(), u"cba");
    EXPECT_EQ(parent.Count(XTP_NM_REPORT_SORTORDERCHANGED), 2);
    EXPECT_EQ(header->sortIndicatorSection(), 2);
}

TEST_F(ReportControlTest, CheckBoxClicksToggleTheItemAndNotify)
{
    Fill(2);
    report.Populate();
    wq::win::PumpMessages();
    auto* view = report.View();
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(view->Model()->index(0, 1));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    EXPECT_TRUE(report.GetRows()->GetAt(0)->GetRecord()->GetItem(1)->IsChecked());
    EXPECT_EQ(parent.Count(XTP_NM_REPORT_CHECKED), 1);
    EXPECT_EQ(view->Model()->data(view->Model()->index(0, 1), Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST_F(ReportControlTest, RemovingRecordsTakesTheirRowsSelectionAndFocusAtOnce)
{
    Fill(4);
    report.Populate();
    report.SetFocusedRow(report.GetRows()->GetAt(2));
    report.GetRows()->GetAt(0)->SetSelected(TRUE);
    ASSERT_EQ(SelectedNames(), u"ca");

    EXPECT_TRUE(report.RemoveRecordEx(report.GetRows()->GetAt(2)->GetRecord()));
    EXPECT_EQ(Names(), u"abd");
    EXPECT_EQ(report.GetFocusedRow(), nullptr);
    EXPECT_EQ(SelectedNames(), u"a");
    EXPECT_EQ(report.GetRows()->GetAt(2)->GetIndex(), 2);
    EXPECT_EQ(report.GetRecords()->GetAt(2)->GetIndex(), 2);

    report.GetRecords()->RemoveAt(0);
    EXPECT_EQ(Names(), u"bd");
    EXPECT_EQ(report.GetSelectedRows()->GetCount(), 0);
    CXTPReportRecord stranger;
    EXPECT_FALSE(report.RemoveRecordEx(&stranger));

    report.ResetContent();
    EXPECT_EQ(report.GetRows()->GetCount(), 0);
    EXPECT_EQ(report.GetRecords()->GetCount(), 0);
    EXPECT_EQ(report.GetColumns()->GetCount(), 4);
}

/** Records added in their place and removed one at a time, with no new sort and no index asked
 *  for between them: every row and record then tells its place, and the view followed row by row
 *  (no reset). */
TEST_F(ReportControlTest, RowsAndRecordsKnowTheirPlacesAfterEditsInPlace)
{
    report.GetColumns()->SetSortColumn(report.GetColumns()->Find(3), TRUE);
    for (int i = 0; i < 200; ++i)
        report.AddRecord(MakeRecord(u"r", 1, false, i * 2));
    report.Populate();
    QSignalSpy resets(report.View()->Model(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(report.View()->Model(), &QAbstractItemModel::rowsRemoved);
    for (int i = 0; i < 60; ++i) {
        report.AddRecordInOrder(MakeRecord(u"n", 1, false, (i * 37) % 200 * 2 + 1)); // odd: between two
        CXTPReportRecords* records = report.GetRecords();
        if (i % 2 == 0)
            report.RemoveRecordEx(records->GetAt((i * 53) % records->GetCount()));
        else
            records->RemoveAt((i * 29) % records->GetCount());
    }
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(removed.count(), 60);
    ASSERT_EQ(report.GetRows()->GetCount(), 200);
    EXPECT_EQ(report.View()->Model()->rowCount(), 200);
    double last = -1;
    for (int r = 0; r < 200; ++r) {
        CXTPReportRow* row = report.GetRows()->GetAt(r);
        EXPECT_EQ(row->GetIndex(), r);
        const double number = static_cast<CXTPReportRecordItemNumber*>(row->GetRecord()->GetItem(3))->GetValue();
        EXPECT_GT(number, last);
        last = number;
    }
    for (int i = 0; i < report.GetRecords()->GetCount(); ++i)
        EXPECT_EQ(report.GetRecords()->GetAt(i)->GetIndex(), i);
    CXTPReportRow unlisted(&report, report.GetRecords()->GetAt(0), 3);
    EXPECT_EQ(unlisted.GetIndex(), -1);
}

TEST_F(ReportControlTest, RemovingManyRecordsAtOnceTakesTheirRowsSelectionAndFocusInOneViewUpdate)
{
    Fill(6); // a..f
    report.Populate();
    report.SetFocusedRow(report.GetRows()->GetAt(4));   // e
    report.GetRows()->GetAt(1)->SetSelected(TRUE);       // b
    report.GetRows()->GetAt(5)->SetSelected(TRUE);       // f
    ASSERT_EQ(SelectedNames(), u"ebf");
    CXTPReportRecord* b = report.GetRows()->GetAt(1)->GetRecord();
    CXTPReportRecord* c = report.GetRows()->GetAt(2)->GetRecord();
    CXTPReportRecord* e = report.GetRows()->GetAt(4)->GetRecord();
    CXTPReportRow* rowF = report.GetRows()->GetAt(5);
    CXTPReportRecord stranger;
    QSignalSpy resets(report.View()->Model(), &QAbstractItemModel::modelReset);

    // A repeat, a record of no control and a null are passed over.
    EXPECT_EQ(report.RemoveRecords({e, b, &stranger, e, nullptr, c}), 3);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(Names(), u"adf");
    EXPECT_EQ(report.View()->Model()->rowCount(), 3);
    EXPECT_EQ(report.GetFocusedRow(), nullptr);
    EXPECT_EQ(SelectedNames(), u"f");
    EXPECT_EQ(rowF->GetIndex(), 2); // rows after the first removed one are renumbered, in place
    EXPECT_EQ(report.GetRows()->GetAt(2), rowF);
    for (int i = 0; i < report.GetRecords()->GetCount(); ++i)
        EXPECT_EQ(report.GetRecords()->GetAt(i)->GetIndex(), i);

    // Records added since the last Populate have no row yet and go as well.
    report.AddRecord(MakeRecord(u"g", 7));
    EXPECT_EQ(report.RemoveRecords({report.GetRecords()->GetAt(3), report.GetRecords()->GetAt(0)}), 2);
    EXPECT_EQ(Names(), u"df");
    EXPECT_EQ(report.RemoveRecords({}), 0);
    report.Populate();
    EXPECT_EQ(Names(), u"df");
    EXPECT_EQ(SelectedNames(), u"f");
}

TEST_F(ReportControlTest, AnEmptyReportDrawsItsNoItemsTextUntilItHasRows)
{
    report.Populate();
    QImage shot = report.View()->viewport()->grab().toImage();
    EXPECT_GT(report.noItemsDrawn, 0);
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(255, 0, 0));

    Fill(1);
    report.Populate();
    report.noItemsDrawn = 0;
    shot = report.View()->viewport()->grab().toImage();
    EXPECT_EQ(report.noItemsDrawn, 0);
    EXPECT_NE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(255, 0, 0));
}

/** Rows sorted by their keys must stand as the items' own comparisons order them, for every
 *  kind of key, the fallback through Compare (a column of mixed kinds), records without the
 *  item, both directions and a second sort column; equal rows keep the order of their records. */
/** Items of the sort tests' records. */
enum SortItem { Insertion, Text, Number, Time, Mixed };

/** Record `i` of the sort tests: texts that differ in case only or lie beyond the first plane,
 *  numbers with infinities and both zeros, times before the day count's start and invalid ones,
 *  records without the later items, and a column of mixed kinds. */
CXTPReportRecord* SortTestRecord(int i)
{
    static const std::vector<std::u16string> texts = {u"Zebra", u"zebra", u"\u00c4pfel", u"\u00e4pfel", u"apfel", u"",
                                                      u"\u03a9mega", u"\u03c9mega", u"\U00010400x", u"\U00010428x",
                                                      u"\u00df", u"Apfel2", u"a"};
    static const std::vector<double> numbers = {3,    -1.5, 0,      -0.0,      1e9, 3, -7, -INFINITY, INFINITY,
                                                1e-310, -1e300, 256.0, 255.0, 1.0 / 3};
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // Before 1899-12-30 the day count runs backward within a day: 06:00 is -1.25, 18:00 -1.75.
    const std::vector<COleDateTime> times = {COleDateTime(2026, 5, 1, 8, 0, 0), invalid,
                                             COleDateTime(1899, 12, 29, 18, 0, 0), COleDateTime(1899, 12, 29, 6, 0, 0),
                                             COleDateTime(1899, 12, 30, 0, 0, 0), COleDateTime(1650, 1, 1, 12, 0, 0),
                                             COleDateTime(2026, 5, 1, 8, 0, 0)};
    auto* record = new CXTPReportRecord;
    record->AddItem(new CXTPReportRecordItemNumber(i));
    record->AddItem(new CXTPReportRecordItemText(texts[static_cast<size_t>(i * 7 % 13)].c_str()));
    if (i % 11 != 5) { // some records end early: no number, time or mixed item
        record->AddItem(new CXTPReportRecordItemNumber(numbers[static_cast<size_t>(i * 3) % numbers.size()]));
        record->AddItem(new CXTPReportRecordItemDateTime(times[static_cast<size_t>(i * 5 % 7)]));
        // Digits and letters by their captions, digits among themselves by value.
        if (i % 3 == 0)
            record->AddItem(new CXTPReportRecordItemNumber(i % 10));
        else
            record->AddItem(new CXTPReportRecordItemText(i % 2 ? u"b" : u"A"));
    }
    return record;
}

/** Sort orders of the sort tests: item and direction (true: increasing) of each sort column. */
using SortKeys = std::vector<std::pair<int, bool>>;
const std::vector<SortKeys> kSortOrders = {
    {{Text, true}},  {{Text, false}},  {{Number, true}},           {{Number, false}},
    {{Time, true}},  {{Time, false}},  {{Mixed, true}},            {{Mixed, false}},
    {{Text, true}, {Time, false}},     {{Mixed, false}, {Number, true}, {Text, true}},
};

/** Makes the sort order; a label for traces. */
std::string SetSortOrder(CXTPReportControl& report, const SortKeys& keys)
{
    CXTPReportColumnOrder* sortOrder = report.GetColumns()->GetSortOrder();
    sortOrder->Clear();
    std::string label;
    for (auto [item, increasing] : keys) {
        sortOrder->Add(report.GetColumns()->Find(item), increasing);
        label += std::to_string(item) + (increasing ? "+ " : "- ");
    }
    return label;
}

/** The records' numbers (Insertion items) in row order. */
std::vector<int> RowNumbers(CXTPReportControl& report)
{
    std::vector<int> numbers;
    CXTPReportRows* rows = report.GetRows();
    for (int r = 0; r < rows->GetCount(); ++r) {
        EXPECT_EQ(rows->GetAt(r)->GetIndex(), r);
        numbers.push_back(static_cast<int>(
            static_cast<CXTPReportRecordItemNumber*>(rows->GetAt(r)->GetRecord()->GetItem(Insertion))->GetValue()));
    }
    return numbers;
}

TEST(ReportSort, RowsStandAsTheItemsCompareAndEqualRowsKeepTheirOrder)
{
    CXTPReportControl report; // no window: sorting needs none
    for (int item : {Insertion, Text, Number, Time, Mixed})
        report.AddColumn(new CXTPReportColumn(item, u"", 50));
    constexpr int kRecords = 120;
    for (int i = 0; i < kRecords; ++i)
        report.AddRecord(SortTestRecord(i));
    const auto compare = [](CXTPReportRecord* a, CXTPReportRecord* b, int item) {
        CXTPReportRecordItem* x = a->GetItem(item);
        CXTPReportRecordItem* y = b->GetItem(item);
        if (!x || !y)
            return x ? 1 : (y ? -1 : 0);
        return x->Compare(nullptr, y);
    };
    for (const SortKeys& keys : kSortOrders) {
        SCOPED_TRACE(SetSortOrder(report, keys));
        report.Populate();
        CXTPReportRows* rows = report.GetRows();
        ASSERT_EQ(rows->GetCount(), kRecords);
        for (int r = 1; r < kRecords; ++r) {
            CXTPReportRecord* a = rows->GetAt(r - 1)->GetRecord();
            CXTPReportRecord* b = rows->GetAt(r)->GetRecord();
            int decided = 0;
            for (auto [item, increasing] : keys) {
                const int c = compare(a, b, item);
                if (c != 0) {
                    decided = increasing ? c : -c;
                    break;
                }
            }
            if (decided == 0)
                decided = compare(a, b, Insertion); // equal rows in the order of their records
            ASSERT_LT(decided, 0) << "rows " << r - 1 << " and " << r;
        }
    }
}

/** Records added one at a time in their place, between removals and new sorts, leave the rows
 *  exactly as a new sort of all the records puts them (equal ones in the order they came), in
 *  every sort order, also where an added item changes how its column sorts. */
TEST(ReportSort, RecordsAddedInOrderStandWhereANewSortPutsThem)
{
    constexpr int kRecords = 120;
    for (const SortKeys& keys : kSortOrders) {
        // The same records in two controls: one adds them in order, the other sorts anew.
        CXTPReportControl added;
        CXTPReportControl sorted;
        for (CXTPReportControl* report : {&added, &sorted})
            for (int item : {Insertion, Text, Number, Time, Mixed})
                report->AddColumn(new CXTPReportColumn(item, u"", 50));
        SCOPED_TRACE(SetSortOrder(added, keys));
        SetSortOrder(sorted, keys);
        for (int i = 0; i < kRecords; ++i) {
            added.AddRecordInOrder(SortTestRecord(i));
            sorted.AddRecord(SortTestRecord(i));
            if (i % 9 == 4) { // a record leaves: the same one of both
                const int gone = (i * 5) % added.GetRecords()->GetCount();
                added.GetRecords()->RemoveAt(gone);
                sorted.GetRecords()->RemoveAt(gone);
            }
            if (i % 37 == 36)
                added.Populate(); // a new sort between the additions
            sorted.Populate();
            ASSERT_EQ(RowNumbers(added), RowNumbers(sorted)) << "after record " << i;
        }
    }
}

/** Thousands of rows added before the others and records removed before the others, with no
 *  index asked for meanwhile: each still tells its place, also far from where it was last seen. */
TEST(ReportSort, PlacesStayRightFarFromWhereTheyWereLastSeen)
{
    constexpr int kOld = 6000;
    constexpr int kNew = 5000;
    CXTPReportControl report;
    report.AddColumn(new CXTPReportColumn(0, u"", 50));
    report.GetColumns()->SetSortColumn(report.GetColumns()->Find(0), TRUE);
    const auto record = [](int number) {
        auto* r = new CXTPReportRecord;
        r->AddItem(new CXTPReportRecordItemNumber(number));
        return r;
    };
    for (int i = 0; i < kOld; ++i)
        report.AddRecord(record(i));
    report.Populate();
    CXTPReportRow* lastRow = report.GetRows()->GetAt(kOld - 1);
    for (int i = 1; i <= kNew; ++i)
        report.AddRecordInOrder(record(-i)); // each before all the others
    EXPECT_EQ(lastRow->GetIndex(), kOld + kNew - 1);
    for (int r = 0; r < report.GetRows()->GetCount(); ++r)
        ASSERT_EQ(report.GetRows()->GetAt(r)->GetIndex(), r);

    CXTPReportRecord* lastRecord = report.GetRecords()->GetAt(kOld + kNew - 1);
    for (int i = 0; i < kNew; ++i)
        report.RemoveRecordEx(report.GetRecords()->GetAt(0)); // the old ones, from the first on
    EXPECT_EQ(lastRecord->GetIndex(), kOld - 1);
    for (int i = 0; i < report.GetRecords()->GetCount(); ++i)
        ASSERT_EQ(report.GetRecords()->GetAt(i)->GetIndex(), i);
    EXPECT_EQ(report.GetRows()->GetCount(), kOld);
}

/** An item whose comparison sorts another list: the sort under way keeps its buffers, and both
 *  come out whole and in order. */
TEST(ReportSort, ASortStartedFromInsideAComparisonLeavesTheSortUnderWayWhole)
{
    const auto numbersIn = [](CXTPReportControl& report, int count, int step) {
        report.AddColumn(new CXTPReportColumn(0, u"", 50));
        report.GetColumns()->GetSortOrder()->Add(report.GetColumns()->Find(0), TRUE);
        for (int i = 0; i < count; ++i) {
            auto* record = new CXTPReportRecord;
            record->AddItem(new CXTPReportRecordItemNumber((i * step) % count));
            report.AddRecord(record);
        }
    };
    CXTPReportControl inner;
    numbersIn(inner, 50, 7);
    /** Compares by value, through Compare only (no sort key), sorting the other list each time. */
    class Sorting : public CXTPReportRecordItem {
    public:
        Sorting(int value, CXTPReportControl& other) : m_value(value), m_other(other) {}
        int Compare(CXTPReportColumn*, CXTPReportRecordItem* item) override
        {
            m_other.Populate();
            return m_value - static_cast<Sorting*>(item)->m_value;
        }
        int m_value;
        CXTPReportControl& m_other;
    };
    CXTPReportControl outer;
    outer.AddColumn(new CXTPReportColumn(0, u"", 50));
    outer.GetColumns()->GetSortOrder()->Add(outer.GetColumns()->Find(0), TRUE);
    constexpr int kRecords = 200;
    for (int i = 0; i < kRecords; ++i) {
        auto* record = new CXTPReportRecord;
        record->AddItem(new Sorting((i * 37) % kRecords, inner));
        outer.AddRecord(record);
    }
    outer.Populate();
    ASSERT_EQ(outer.GetRows()->GetCount(), kRecords);
    for (int r = 0; r < kRecords; ++r)
        ASSERT_EQ(static_cast<Sorting*>(outer.GetRows()->GetAt(r)->GetRecord()->GetItem(0))->m_value, r);
    ASSERT_EQ(inner.GetRows()->GetCount(), 50);
    for (int r = 0; r < 50; ++r)
        ASSERT_EQ(static_cast<CXTPReportRecordItemNumber*>(inner.GetRows()->GetAt(r)->GetRecord()->GetItem(0))->GetValue(), r);
}

TEST(ReportRecordItems, CaptionsAndComparisonsFollowTheirValues)
{
    CXTPReportRecordItemNumber a(2.5);
    CXTPReportRecordItemNumber b(10);
    EXPECT_EQ(a.GetCaption(nullptr), CString(u"2.5"));
    EXPECT_LT(a.Compare(nullptr, &b), 0);
    CXTPReportRecordItemText x(u"alpha");
    CXTPReportRecordItemText y(u"ALPHA");
    EXPECT_EQ(x.Compare(nullptr, &y), 0);
    CXTPReportRecordItemDateTime invalid;
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    invalid.SetValue(bad);
    CXTPReportRecordItemDateTime valid(COleDateTime(1972, 1, 1, 0, 0, 0));
    EXPECT_EQ(valid.GetCaption(nullptr), CString(u"1972-01-01 00:00:00"));
    EXPECT_EQ(valid.GetGroupCaption(nullptr), CString(u"1972-01-01"));
    EXPECT_LT(invalid.Compare(nullptr, &valid), 0);
    EXPECT_TRUE(invalid.GetCaption(nullptr).IsEmpty());

    // A set caption stands for the value in the cell, in sorting and in comparing; formats and
    // what an item keeps apart (caption, item data) come back as they were given.
    CXTPReportRecordItemText shown(u"zulu");
    shown.SetCaption(u"Alpha");
    EXPECT_EQ(shown.GetCaption(nullptr), CString(u"Alpha"));
    EXPECT_EQ(shown.Compare(nullptr, &x), 0);
    XTPReportSortKey key;
    ASSERT_TRUE(shown.GetSortKey(nullptr, key));
    EXPECT_EQ(key.text, u"alpha");
    shown.SetCaption(u"");
    EXPECT_EQ(shown.GetCaption(nullptr), CString(u"zulu"));
    shown.SetItemData(0x1234);
    constexpr int kAlignment = static_cast<int>(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    shown.SetAlignment(kAlignment);
    EXPECT_EQ(shown.GetItemData(), DWORD_PTR{0x1234});
    EXPECT_EQ(shown.GetAlignment(), kAlignment);
    CXTPReportRecordItemNumber money(1234.5, u"%.2f");
    EXPECT_EQ(money.GetCaption(nullptr), CString(u"1234.50"));
    valid.SetFormatString(u"%d.%m.%Y");
    EXPECT_EQ(valid.GetCaption(nullptr), CString(u"01.01.1972"));
    EXPECT_EQ(CXTPReportRecordItemDateTime(COleDateTime(1972, 1, 1, 0, 0, 0)).GetCaption(nullptr),
              CString(u"1972-01-01 00:00:00"))
        << "a format set on one item is not another's";
}

TEST(ReportRecordItems, FormatsMadeAtRunTimeShowRightAndAreSharedOnlyUpToABound)
{
    // A list whose items each get a format of their own (a unit in the text, say): every caption
    // follows its item's format, before and after it is changed, while the shared formats stay
    // few; an item that goes takes its own format with it.
    std::vector<std::unique_ptr<CXTPReportRecordItemNumber>> items;
    for (int i = 0; i < 2000; ++i) {
        CString format;
        format.Format(u"%%.0f unit%d", i);
        items.push_back(std::make_unique<CXTPReportRecordItemNumber>(i, format));
    }
    CXTPReportRecordItemDateTime date(COleDateTime(1972, 1, 2, 0, 0, 0));
    date.SetFormatString(u"day %d, past the bound");
    for (int i = 0; i < 2000; ++i) {
        CString expected;
        expected.Format(u"%d unit%d", i, i);
        ASSERT_EQ(expected, items[static_cast<size_t>(i)]->GetCaption(nullptr));
    }
    EXPECT_EQ(CString(u"day 02, past the bound"), date.GetCaption(nullptr));
    EXPECT_LE(wq::toolkit::detail::SharedFormatCount(), 64u);
    items[1999]->SetFormatString(u"%g");
    EXPECT_EQ(CString(u"1999"), items[1999]->GetCaption(nullptr));
    items[1999]->SetFormatString(u"%.1f again");
    EXPECT_EQ(CString(u"1999.0 again"), items[1999]->GetCaption(nullptr));
    items.clear();
    EXPECT_LE(wq::toolkit::detail::SharedFormatCount(), 64u);
}

} // namespace

/** The wheel over the rows scrolls them, as the report's window takes it in its view; at the
 *  end of the rows the report keeps it too, as scrolling controls do. */
TEST_F(ReportControlTest, TheWheelOverTheRowsScrollsThemAndStaysAtTheirEnd)
{
    for (int i = 0; i < 4; ++i)
        Fill(26);
    report.Populate();
    parent.watched.push_back(WM_MOUSEWHEEL);
    wq::win::PumpMessages();
    QWidget* under = report.View()->viewport();
    QScrollBar* bar = report.View()->verticalScrollBar();
    const QPoint at = under->rect().center();
    const auto wheel = [&](int delta) {
        QWheelEvent event(at, under->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(under, &event);
        return parent.CountMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)));
    };
    EXPECT_EQ(wheel(-120), 0); // used, not passed on
    EXPECT_GT(bar->value(), 0);

    bar->setValue(bar->maximum());
    EXPECT_EQ(wheel(-120), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    bar->setValue(0);
    EXPECT_EQ(wheel(120), 0);
    EXPECT_EQ(bar->value(), 0);
}
