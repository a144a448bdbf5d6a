/*
 * Runs two alarm list pages, one active and one search, against a recorder simulator through the
 * real controller. The simulator raises alarms, the controller posts notices to a hidden window,
 * and its handler passes each alarm to the page or pages concerned. The test then reads the report
 * rows, the CSV text and the simulator's own count. Results arrive by messages, so each step pumps
 * until a page has the expected number of rows before reading them.
 */
#include "Pelion/alarm/export/AlarmExport.h"
#include "Pelion/alarm/list/AlarmAck.h"
#include "Pelion/alarm/list/AlarmListPage.h"
#include "Pelion/alarm/records/CAlarmRecord.h"
#include "Pelion/common/tests/NoticeWindow.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/toolkit/report/CXTPReportControl.h"
#include "platform/toolkit/report/CXTPReportRow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace wq;
using pelion::alarm::AlarmListPage;
using pelion::alarm::AlarmPage;
using pelion::settings::test::PumpUntil;

using pelion::test::NoticeWindow;

class AlarmListSimTest : public pelion::settings::test::KernelFixture {
protected:
    // The order matters: the controls need their parent window, the pages need created controls
    // for their columns, and the handler must be in place before the controller is told to send to
    // the window.
    void SetUp() override
    {
        KernelFixture::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 300), nullptr, 0));
        ASSERT_TRUE(active.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 150), &parent, 1622));
        ASSERT_TRUE(search.Create(WS_CHILD | WS_VISIBLE, CRect(0, 150, 600, 300), &parent, 1641));
        activePage.SetupColumns();
        searchPage.SetupColumns();
        // The list's handlers, as its view runs them while the controller sends.
        ASSERT_TRUE(notices.CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
        // One update goes to both pages, which is how an acknowledged alarm can leave the active
        // page while the search page keeps it and gains the operator. A notice whose object is not
        // of the expected type is skipped through the null check.
        notices.handler = [this](UINT message, LPARAM lParam) {
            if (message == wm_BK_MSG_NEW_ALARM_CREATE) {
                if (auto* alarm = NoticeObject<CAlarmObj>(lParam))
                    activePage.AddAlarm(*alarm);
            } else if (message == wm_BK_MSG_ALARM_UPDATED) {
                if (auto* alarm = NoticeObject<CAlarmObj>(lParam)) {
                    activePage.UpdateAlarm(*alarm);
                    searchPage.UpdateAlarm(*alarm);
                }
            } else if (message == wm_BK_MSG_ALARM_QUERY_ALARMS) {
                if (auto* result = NoticeObject<CSearchAlarmObjContainer>(lParam))
                    searchPage.AddSearchResults(*result);
            }
        };
        for (UINT message : {wm_BK_MSG_NEW_ALARM_CREATE, wm_BK_MSG_ALARM_UPDATED, wm_BK_MSG_ALARM_QUERY_ALARMS})
            controller->RegMessage(notices.GetSafeHwnd(), message);
    }
    // Undoes SetUp in reverse. The registrations go first, while the window handle and the
    // controller still exist, and the handler is dropped before its window because it holds this
    // fixture. Destroying the parent also destroys the two child controls.
    void TearDown() override
    {
        for (UINT message : {wm_BK_MSG_NEW_ALARM_CREATE, wm_BK_MSG_ALARM_UPDATED, wm_BK_MSG_ALARM_QUERY_ALARMS})
            controller->RemoveReg(notices.GetSafeHwnd(), message);
        notices.handler = nullptr;
        notices.DestroyWindow();
        parent.DestroyWindow();
        KernelFixture::TearDown();
    }
    // Returns the records of rows from up to but not including to, in the order the control shows
    // them, so Rows(active, 0, 1) holds just the top row. The range must lie within the current
    // rows. The pointers belong to the control, so read them before pumping messages that may
    // remove a row.
    static std::vector<const CAlarmRecord*> Rows(CXTPReportControl& report, int from, int to)
    {
        std::vector<const CAlarmRecord*> rows;
        for (int i = from; i < to; ++i)
            rows.push_back(static_cast<const CAlarmRecord*>(report.GetRows()->GetAt(i)->GetRecord()));
        return rows;
    }
    // Acknowledges the selected records in one batch with a shared comment. The predicate accepts
    // whatever string it is given, so it filters nothing out. The tags are passed by address from
    // a local, which lives until the call returns.
    void Acknowledge(const std::vector<const CAlarmRecord*>& selected, const WCHAR* comment)
    {
        pelion::alarm::AckRequest request = pelion::alarm::CollectAck(selected, [](const CString&) { return true; });
        controller->UpdateVantorAlarmAcknowledageBatchAlarm(&request.tags, comment, nullptr);
    }

    CWnd parent;
    NoticeWindow notices;
    CXTPReportControl active;
    CXTPReportControl search;
    // The pages are declared after the controls they refer to, so they are built later and
    // destroyed earlier.
    AlarmListPage activePage{AlarmPage::Active, active};
    AlarmListPage searchPage{AlarmPage::Search, search};
};

TEST_F(AlarmListSimTest, RaisedAlarmsFillTheListAndLeaveItWhenAcknowledgedOneAndMany)
{
    LogOn();
    for (int i = 0; i < 4; ++i)
        recorder->admin().raiseAlarm(sim::SimAlarm{});
    ASSERT_TRUE(PumpUntil([&] { return activePage.Count() == 4; }));
    ASSERT_EQ(4, active.GetRows()->GetCount());
    // Neighbours may have equal times, since the four alarms are raised with the same default
    // values.
    for (int i = 1; i < 4; ++i) // newest first
        EXPECT_GE(static_cast<double>(Rows(active, i - 1, i)[0]->GetTriggerTime()),
                  static_cast<double>(Rows(active, i, i + 1)[0]->GetTriggerTime()));
    for (const CAlarmRecord* row : Rows(active, 0, 4)) {
        EXPECT_EQ(CString(u"127.0.0.1"), row->GetRecorderAddress());
        EXPECT_FALSE(row->GetTriggerTimeCaption().IsEmpty());
        EXPECT_TRUE(row->GetItem(CAlarmRecord::AckCheck)->GetHasCheckbox());
    }

    // The search page takes the same alarms.
    GUID transaction = GUID_NULL;
    controller->QueryVantorAlarmSearchAlarms(controller->GetVantorUnit(u"127.0.0.1"), u"", u"", u"", u"", u"", u"",
                                             u"", u"", u"", u"", transaction);
    ASSERT_TRUE(PumpUntil([&] { return searchPage.Count() == 4; }));

    // The page's CSV: a header and one line of six fields per alarm, each alarm's id once.
    const std::u16string csv = pelion::alarm::PageCsv(AlarmPage::Active, *active.GetRecords()).Text();
    std::vector<std::vector<std::u16string>> lines;
    // A line counts only when it ends in CR LF, so text after the last break would be ignored and
    // a missing final break would lose an alarm.
    for (size_t start = 0, end; (end = csv.find(u"\r\n", start)) != std::u16string::npos; start = end + 2) {
        std::vector<std::u16string> fields;
        const std::u16string line = csv.substr(start, end - start);
        // For "a,b" the first pass takes "a" and moves to 2. The second finds no comma, and substr
        // cuts the oversized length at the end of the line, giving "b". Quotes are not understood,
        // so this suits only fields without commas.
        for (size_t from = 0;;) {
            const size_t comma = line.find(u',', from);
            fields.push_back(line.substr(from, comma - from));
            if (comma == std::u16string::npos)
                break;
            from = comma + 1;
        }
        lines.push_back(fields);
    }
    ASSERT_EQ(5u, lines.size());
    for (size_t i = 1; i < lines.size(); ++i) {
        ASSERT_EQ(6u, lines[i].size());
        // The prefix is 18 characters long, so whatever follows it in the last field is left open.
        EXPECT_EQ(std::u16string(u"Recorder simulator"), lines[i][5].substr(0, 18));
    }

    // One acknowledged: it leaves the active page; the search page keeps it with its operator.
    const CString first = Rows(active, 0, 1)[0]->GetAlarmId();
    Acknowledge(Rows(active, 0, 1), u"checked on site");
    ASSERT_TRUE(PumpUntil([&] { return activePage.Count() == 3; }));
    for (const CAlarmRecord* row : Rows(active, 0, 3))
        EXPECT_NE(first, row->GetAlarmId());
    EXPECT_EQ(4, searchPage.Count());
    // Pumps instead of checking once, so the operator may also arrive in a later update than the
    // one that removed the active row.
    ASSERT_TRUE(PumpUntil([&] {
        for (const CAlarmRecord* row : Rows(search, 0, 4))
            if (row->GetAlarmId() == first)
                return !row->GetOperator().IsEmpty();
        return false;
    }));

    // The rest at once, with one comment.
    Acknowledge(Rows(active, 0, 3), u"night shift");
    // An empty page shows only that the updates came back, so the next check asks the simulator
    // itself.
    ASSERT_TRUE(PumpUntil([&] { return activePage.Count() == 0; }));
    EXPECT_EQ(0u, recorder->admin().activeAlarmCount());
    EXPECT_EQ(4, searchPage.Count());
}

} // namespace
