// The event-log view against simulated recorders: a search over a day fills it through the
// query-waiting dialog (newest first, the total), the export writes a CSV file that parses back
// to the list, an abandoned search's late answer adds nothing, the list stops at 10000 events,
// and the records' own rules.

#include "Nimbra/button/CButtonST.h"
#include "Pelion/common/tests/CsvTestReader.h"
#include "Pelion/event/dialogs/CDlgQueryWaiting.h"
#include "Pelion/event/records/CEventListReportControl.h"
#include "Pelion/event/records/CEventRecord.h"
#include "Pelion/event/search/SearchRequests.h"
#include "Pelion/event/tests/EventFixture.h"
#include "Pelion/event/view/CEventLogView.h"
#include "TarselKernel/elements/CEventLogObj.h"
#include "platform/mfc/FrameWnd.h"
#include "testing/recorder-sim/BrokerService.h"
#include "testing/support/TempDir.h"
#include "xutil/tests/ScopedTimeZone.h"

#include <ctime>
#include <fstream>
#include <iterator>

namespace pelion::event::test {
namespace {

using Table = pelion::test::CsvTable;
using pelion::test::ParseCsv;
using pelion::test::ReadUtf16File;

class EventLogViewTest : public EventFixture {
protected:
    void SetUp() override
    {
        EventFixture::SetUp();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, u"Events", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 600)));
        view = new CEventLogView(controller.get());
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), frame, AFX_IDW_PANE_FIRST));
        frame->RecalcLayout();
        view->OnInitialUpdate();
    }
    void TearDown() override
    {
        if (frame != nullptr)
            frame->DestroyWindow();
        EventFixture::TearDown();
    }
    /** Searches every recorder in `addresses` through the query-waiting dialog, which is closed
     *  once all have answered. */
    void Search(std::initializer_list<const char16_t*> addresses, const CString& sources = u"",
                const std::string& begin = "", const std::string& end = "")
    {
        CStringArray list;
        for (const char16_t* a : addresses)
            list.Add(a);
        CDlgQueryWaiting dialog(nullptr, controller.get());
        dialog.SetEventQuery(list, sources, CString(begin.c_str()), CString(end.c_str()), u"", u"");
        RunModalUntil(
            dialog, [] {},
            [&] {
                for (const QueryTarget& t : dialog.EventTargets())
                    if (!t.responded)
                        return false;
                return true;
            },
            [&] { dialog.SendMessage(WM_COMMAND, IDOK, 0); });
    }
    CEventRecord* Shown(int row) const
    {
        CXTPReportRow* r = view->Report().GetRows()->GetAt(row);
        return r != nullptr ? static_cast<CEventRecord*>(r->GetRecord()) : nullptr;
    }
    int Count() const { return view->Report().GetRecords()->GetCount(); }

    CFrameWnd* frame = nullptr;
    CEventLogView* view = nullptr;
};

TEST_F(EventLogViewTest, ADaysSearchFillsTheListNewestFirstAndExportsACsvThatParsesBack)
{
    wq::test::ScopedTimeZone zone("UTC");
    const time_t now = std::time(nullptr);
    AddEvents(recorder->admin(), 3, "19:1", now - 3600);
    AddEvents(recorder->admin(), 2, "21:4", now - 2 * 86400); //< outside the day
    LogOn();
    Search({u"127.0.0.1"}, u"19:0,21:0", UtcText(now - 86400), UtcText(now));

    ASSERT_EQ(Count(), 3);
    EXPECT_EQ(view->TotalText(), u"Total:3");
    ASSERT_NE(Shown(0), nullptr);
    EXPECT_EQ(Shown(0)->GetLogTimeText(), CString(UtcText(now - 3600).c_str())) << "the newest first";
    EXPECT_EQ(Shown(2)->GetLogTimeText(), CString(UtcText(now - 3600 - 120).c_str()));
    EXPECT_EQ(Shown(0)->GetCategory(), u"System Event");
    EXPECT_FALSE(Shown(0)->GetEventType().IsEmpty());

    wq::testing::TempDir folder("wq-event-export");
    int asked = 0;
    view->SetFileChooser([&](CWnd*, CString& path) {
        ++asked;
        path = CString(folder.path("report.txt").c_str());
        return true;
    });
    view->ExportToFile();
    const std::string file = folder.path("report.csv");
    const Table table = ParseCsv(ReadUtf16File(file));
    ASSERT_EQ(table.size(), 4u) << "the header and three events";
    EXPECT_EQ(table[0], (std::vector<std::u16string>{u"Category", u"Log Time", u"Event Type", u"Detail", u"Orvalis"}));
    const CXTPReportRecords& records = *view->Report().GetRecords();
    for (int i = 0; i < 3; ++i) {
        const auto* record = static_cast<const CEventRecord*>(records.GetAt(i));
        EXPECT_EQ(table[size_t(i) + 1],
                  (std::vector<std::u16string>{record->GetCategory().GetString(), record->GetLogTimeText().GetString(),
                                               record->GetEventType().GetString(), record->GetDetail().GetString(),
                                               record->GetRecorderName().GetString()}))
            << "row " << i << " in the order the answer came";
    }
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], CString(u"Completed to export to file:\n") + CString(file.c_str()));

    // The file exists: declining to replace it asks for another name, and cancelling that
    // writes nothing; accepting replaces it.
    std::ofstream(file, std::ios::trunc) << "old";
    boxes.answer = IDNO;
    view->SetFileChooser([&](CWnd*, CString& path) {
        path = CString(folder.path("report.csv").c_str());
        return ++asked < 4;
    });
    view->ExportToFile();
    EXPECT_EQ(asked, 4) << "asked again after No, then cancelled";
    EXPECT_EQ(ReadUtf16File(file), u"");
    boxes.answer = IDYES;
    asked = 0;
    view->ExportToFile();
    EXPECT_EQ(ParseCsv(ReadUtf16File(file)).size(), 4u);
}

TEST_F(EventLogViewTest, ALateAnswerToAnAbandonedSearchAddsNothingAndTheListStopsAtTenThousand)
{
    const time_t now = std::time(nullptr);
    AddEvents(recorder->admin(), 8000, "19:1", now);
    LogOn();
    recorder->broker().setFault({wq::sim::BrokerFault::HoldReply, "Query.Vantor.Alarm.SearchEvents", true});
    {
        CStringArray list;
        list.Add(u"127.0.0.1");
        CDlgQueryWaiting dialog(nullptr, controller.get());
        dialog.SetEventQuery(list, u"", u"", u"", u"", u"");
        RunModalUntil(
            dialog, [] {}, [&] { return recorder->broker().heldCount() == 1; },
            [&] { dialog.SendMessage(WM_CLOSE); });
    }
    recorder->broker().releaseHeld();
    wq::CVantorUnit& unit = *controller->GetVantorUnit(u"127.0.0.1");
    ASSERT_TRUE(PumpUntil([&] { return controller->GetSearchEvents(unit).results.GetCount() == 8000; }));
    EXPECT_EQ(Count(), 0) << "the abandoned search's answer";
    EXPECT_EQ(view->TotalText(), u"Total:0");

    LogOnSecond();
    AddEvents(second->admin(), 8000, "20:1", now);
    Search({u"127.0.0.1", u"127.0.0.2"});
    EXPECT_EQ(Count(), CEventLogView::kMaxRecords);
    EXPECT_EQ(view->TotalText(), u"Total:10000");

    // The next search's clearing empties the list; the total stays until its first answer.
    controller->ClearSearchEventList();
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(view->TotalText(), u"Total:10000");
}

TEST_F(EventLogViewTest, AnEmptyListHasNothingToExportAndItsButtonIsDisabled)
{
    int asked = 0;
    view->SetFileChooser([&](CWnd*, CString&) { return ++asked, false; });
    view->ExportToFile();
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"No events to export!");
    EXPECT_TRUE(PumpUntil([&] { return !view->ExportButton().IsWindowEnabled(); }, 2000));
}

TEST(EventRecord, DatesOf1970ShowNothingAndCheckBoxesSortUncheckedFirst)
{
    CEventRecord noTime(0, u"10.0.0.1", u"System Event", u"Started", COleDateTime(1970, 1, 1, 0, 0, 0), u"d", u"nvr");
    EXPECT_EQ(noTime.GetLogTimeText(), u"");
    CEventRecord timed(1, u"10.0.0.1", u"System Event", u"Started", COleDateTime(2026, 3, 1, 8, 5, 9), u"d", u"nvr");
    EXPECT_EQ(timed.GetLogTimeText(), u"2026-03-01 08:05:09");
    EXPECT_EQ(timed.GetItem(CEventRecord::kLogTime)->GetGroupCaption(nullptr), u"2026-03-01");
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(CEventRecordItemDate(invalid).GetCaption(nullptr), u"");

    CEventRecordItemCheck unchecked(FALSE), checked(TRUE);
    EXPECT_LT(unchecked.Compare(nullptr, &checked), 0);
    EXPECT_GT(checked.Compare(nullptr, &unchecked), 0);
    EXPECT_EQ(checked.Compare(nullptr, &checked), 0);
    EXPECT_EQ(timed.GetItemCount(), 8);
    EXPECT_EQ(timed.GetRecorderName(), u"nvr");
}

} // namespace
} // namespace pelion::event::test
