// Alarm records: the fixed item layout built from a kernel alarm, the check box against the
// operator, disabled records, the date captions and the chronological order of a date column in
// a report control.

#include "Pelion/alarm/records/AlarmRows.h"
#include "Pelion/alarm/records/CAlarmRecord.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/toolkit/report/CXTPReportColumn.h"
#include "platform/toolkit/report/CXTPReportControl.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/toolkit/report/CXTPReportRow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using pelion::alarm::BuildAlarmRecord;

// Builds the kernel alarm that the tests below hand to BuildAlarmRecord. The id, the begin time
// and the operator vary, while the other values stay fixed so that expectations can be written as
// literals. The operator's name also decides the acknowledge time, so an alarm has both or
// neither. The name is read at its first character and must not be null; an empty string stands
// for an alarm that nobody has acknowledged.
wq::CAlarmObj Alarm(const WCHAR* id, const WCHAR* begin, const WCHAR* acker = u"")
{
    wq::CAlarmObj alarm;
    alarm.alarm_id = id;
    alarm.volume_id = u"vol-7";
    alarm.state = u"ACTIVE";
    alarm.display_state = u"Active";
    alarm.begin_time = begin;
    alarm.priority = u"5";
    alarm.user_alarm_name = u"Door forced";
    alarm.recorder_address = u"127.0.0.1";
    alarm.recorder_name = u"Gate house";
    alarm.acker = acker;
    alarm.ack_time = acker[0] != 0 ? u"2026-12-17 10:05:00" : u"";
    // Two channels, so that a record listing both would differ from one that keeps only "1:2".
    alarm.channels = {u"1:2", u"1:3"};
    alarm.attributes.SetAt(u"index.1", u"42");
    return alarm;
}

TEST(AlarmRecordTest, AnAlarmFillsTheFixedItemsAndItsTimesShowInLocalTime)
{
    // The caller owns the record that BuildAlarmRecord returns, hence the unique_ptr. The second
    // argument, 3 here, comes back from GetIndex.
    std::unique_ptr<CAlarmRecord> record(BuildAlarmRecord(Alarm(u"A17", u"2026-12-17 10:00:00"), 3));
    // Asserted rather than expected: the test goes on to read an item by its position and must not
    // do so on a record with too few items.
    ASSERT_EQ(CAlarmRecord::ItemCount, record->GetItemCount());
    EXPECT_EQ(3, record->GetIndex());
    EXPECT_EQ(CString(u"A17"), record->GetAlarmId());
    EXPECT_EQ(CString(u"vol-7"), record->GetVolumeId());
    EXPECT_EQ(CString(u"ACTIVE"), record->GetKernelState());
    EXPECT_EQ(CString(u"Active"), record->GetStateText());
    EXPECT_EQ(CString(u"5"), record->GetPriority());
    EXPECT_EQ(CString(u"Door forced"), record->GetName());
    EXPECT_EQ(CString(u"42"), record->GetIndexOne());
    EXPECT_EQ(CString(u"127.0.0.1"), record->GetRecorderAddress());
    EXPECT_EQ(CString(u"Gate house"), record->GetRecorderName());
    EXPECT_EQ(CString(u"1:2"), record->GetChannelText()); // the first channel only
    EXPECT_FALSE(record->IsDisabled());
    EXPECT_FALSE(record->IsVideoSearchHit());
    CString utc = u"2026-12-17 10:00:00";
    // The expected caption goes through the kernel's own conversion instead of being a literal, so
    // the test does not depend on the time zone of the machine.
    EXPECT_EQ(wq::TarselUtility::VantorTimeToPelionTime(utc), record->GetTriggerTimeCaption());
    EXPECT_EQ(CString(), record->GetCompletedTimeCaption()); // not acknowledged: no time
    EXPECT_TRUE(record->GetItem(CAlarmRecord::AckCheck)->GetHasCheckbox());

    // An alarm without a begin time or channels still has to give a record, with empty texts in
    // those places.
    wq::CAlarmObj bare = Alarm(u"A18", u"");
    bare.channels.clear();
    std::unique_ptr<CAlarmRecord> empty(BuildAlarmRecord(bare, 0));
    EXPECT_EQ(CString(), empty->GetChannelText());
    EXPECT_EQ(CString(), empty->GetTriggerTimeCaption());
}

TEST(AlarmRecordTest, AnOperatorTakesTheCheckBoxAwayButAnEmptyOneLeavesItAsItWas)
{
    std::unique_ptr<CAlarmRecord> acked(BuildAlarmRecord(Alarm(u"A1", u"2026-12-17 10:00:00", u"admin"), 0));
    EXPECT_FALSE(acked->GetItem(CAlarmRecord::AckCheck)->GetHasCheckbox());
    EXPECT_FALSE(acked->GetCompletedTimeCaption().IsEmpty());

    std::unique_ptr<CAlarmRecord> open(BuildAlarmRecord(Alarm(u"A2", u"2026-12-17 10:00:00"), 0));
    // The tick is set first so that the empty operator can be seen to leave both the box and its
    // tick alone.
    open->GetItem(CAlarmRecord::AckCheck)->SetChecked(TRUE);
    open->SetOperator(u"");
    EXPECT_TRUE(open->GetItem(CAlarmRecord::AckCheck)->GetHasCheckbox());
    EXPECT_TRUE(open->IsChecked());
    open->SetOperator(u"guard");
    EXPECT_EQ(CString(u"guard"), open->GetOperator());
    EXPECT_FALSE(open->GetItem(CAlarmRecord::AckCheck)->GetHasCheckbox());
    // Taking the box away also ends the checked state: the tick set above must not outlive the
    // box.
    EXPECT_FALSE(open->IsChecked());
}

TEST(AlarmRecordTest, ADisabledRecordIsGreyWithoutABoxAndSaysSo)
{
    std::unique_ptr<CAlarmRecord> record(BuildAlarmRecord(Alarm(u"A3", u"2026-12-17 10:00:00"), 0));
    record->MarkDisabled();
    EXPECT_TRUE(record->IsDisabled());
    EXPECT_FALSE(record->GetItem(CAlarmRecord::AckCheck)->GetHasCheckbox());
    // Every item is checked, because the colour is held by each item and not by the record as a
    // whole.
    for (int i = 0; i < record->GetItemCount(); ++i)
        EXPECT_EQ(CAlarmRecord::kDisabledColour, record->GetItem(i)->GetTextColor()) << "item " << i;
    // "true" and "Y" are read without regard to case.
    CAlarmRecord hit(1, u"1", u"", u"", u"", COleDateTime(), u"", u"Lobby", u"", COleDateTime(), u"", u"",
                     u"127.0.0.1", u"Gate house", u"1:4", u"TRUE", u"y");
    // The last two constructor arguments, "TRUE" and "y", switch on these two flags.
    EXPECT_TRUE(hit.IsDisabled());
    EXPECT_TRUE(hit.IsVideoSearchHit());
    // The default record: eighteen items, both dates now, an unchecked box.
    CAlarmRecord blank;
    EXPECT_EQ(CAlarmRecord::ItemCount, blank.GetItemCount());
    // An empty caption would mean a date that is invalid or before 1972, so any text here shows
    // that the date was filled in.
    EXPECT_FALSE(blank.GetTriggerTimeCaption().IsEmpty());
    EXPECT_FALSE(blank.IsChecked());
}

TEST(AlarmRecordTest, DateCaptionsStartIn1972)
{
    struct Case {
        COleDateTime value;
        const WCHAR* caption;
    };
    COleDateTime invalid(2026, 1, 1, 0, 0, 0);
    // The date itself is a good one in 2026; only its status is invalid. An empty caption can
    // therefore come only from the status, not from the year limit.
    invalid.SetStatus(COleDateTime::invalid);
    // The first two rows after 1970 sit on either side of the limit: 1971-12-31 23:59:59 gives no
    // text, and one second later the full caption appears.
    for (const Case& c : {Case{COleDateTime(1970, 1, 1, 0, 0, 0), u""}, Case{COleDateTime(1971, 12, 31, 23, 59, 59), u""},
                          Case{COleDateTime(1972, 1, 1, 0, 0, 0), u"1972-01-01 00:00:00"},
                          Case{COleDateTime(2038, 1, 19, 3, 14, 7), u"2038-01-19 03:14:07"}, Case{invalid, u""}}) {
        CAlarmRecordItemDate item(c.value);
        EXPECT_EQ(CString(c.caption), item.GetCaption(nullptr));
    }
}

TEST(AlarmRecordTest, ADateColumnSortsChronologicallyNewestFirst)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CXTPReportControl report;
    ASSERT_TRUE(report.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &parent, 1622));
    // A column is tied to a record item by its first argument, the item index. The same index
    // finds the column again when the sort order is set.
    report.AddColumn(new CXTPReportColumn(CAlarmRecord::TriggerTime, u"Trigger Time", 100));
    report.AddColumn(new CXTPReportColumn(CAlarmRecord::AlarmId, u"id", 100));
    // Text order and time order differ: "2026-2-..." would sort after "2026-10-..." as text.
    for (const auto& [id, begin] : {std::pair{u"mid", u"2026-02-01 00:00:00"}, std::pair{u"new", u"2026-10-01 00:00:00"},
                                    std::pair{u"old", u"2025-12-31 23:59:59"}})
        report.AddRecord(BuildAlarmRecord(Alarm(id, begin), 0));
    // FALSE asks for descending order, so the latest time comes first.
    report.GetColumns()->SetSortColumn(report.GetColumns()->Find(CAlarmRecord::TriggerTime), FALSE);
    // Rows are made from the records here, in sorted order. Before this call the report has the
    // records but no rows to read.
    report.Populate();
    // The order is read from the rows, since they follow the sort, while the records were added as
    // mid, new, old.
    std::vector<CString> order;
    for (int i = 0; i < report.GetRows()->GetCount(); ++i)
        order.push_back(static_cast<CAlarmRecord*>(report.GetRows()->GetAt(i)->GetRecord())->GetAlarmId());
    EXPECT_EQ((std::vector<CString>{u"new", u"mid", u"old"}), order);
    // The report goes before its parent, as it is the parent's child window.
    report.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
