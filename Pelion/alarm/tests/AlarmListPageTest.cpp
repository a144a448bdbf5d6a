// One page of the alarm list on a report control: its columns, new alarms sorted newest first
// with only the first focused on its own, updates that grey, remove or only change a row by page,
// the search page's limit, a volume's rows removed and the total.

#include "Pelion/alarm/list/AlarmListPage.h"
#include "Pelion/alarm/records/CAlarmRecord.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/toolkit/report/CXTPReportColumn.h"
#include "platform/toolkit/report/CXTPReportControl.h"
#include "platform/toolkit/report/CXTPReportRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using pelion::alarm::AlarmListPage;
using pelion::alarm::AlarmPage;

wq::CAlarmObj PageAlarm(const WCHAR* id, const WCHAR* begin, const WCHAR* address = u"127.0.0.1",
                    const WCHAR* volume = u"v1")
{
    wq::CAlarmObj alarm;
    alarm.alarm_id = id;
    alarm.volume_id = volume;
    alarm.state = u"ACTIVE";
    alarm.display_state = u"Active";
    alarm.begin_time = begin;
    alarm.priority = u"5";
    alarm.user_alarm_name = u"Motion";
    alarm.recorder_address = address;
    alarm.recorder_name = u"Recorder simulator";
    return alarm;
}

class AlarmListPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 300), nullptr, 0));
        ASSERT_TRUE(active.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 150), &parent, 1622));
        ASSERT_TRUE(search.Create(WS_CHILD | WS_VISIBLE, CRect(0, 150, 600, 300), &parent, 1641));
        activePage.SetupColumns();
        searchPage.SetupColumns();
    }
    void TearDown() override { parent.DestroyWindow(); }
    /** The alarm ids of the rows in display order. */
    static std::vector<CString> Ids(CXTPReportControl& report)
    {
        std::vector<CString> ids;
        for (int i = 0; i < report.GetRows()->GetCount(); ++i)
            ids.push_back(static_cast<CAlarmRecord*>(report.GetRows()->GetAt(i)->GetRecord())->GetAlarmId());
        return ids;
    }
    static CAlarmRecord* Row(CXTPReportControl& report, int i)
    {
        return static_cast<CAlarmRecord*>(report.GetRows()->GetAt(i)->GetRecord());
    }
    /** The Active page's rows of the units' alarms, every slice built. */
    void Rebuild(const std::vector<const wq::CAlarmObjContainer*>& units)
    {
        activePage.RebuildActive(units);
        while (activePage.BuildSlice(units, std::chrono::seconds(1))) {
        }
    }

    CWnd parent;
    CXTPReportControl active;
    CXTPReportControl search;
    AlarmListPage activePage{AlarmPage::Active, active};
    AlarmListPage searchPage{AlarmPage::Search, search};
};

TEST_F(AlarmListPageTest, EachPageShowsItsColumnsAndSortsNewestFirst)
{
    const auto visible = [](CXTPReportControl& report) {
        std::vector<int> items;
        for (int i = 0; i < report.GetColumns()->GetCount(); ++i)
            if (CXTPReportColumn* c = report.GetColumns()->GetAt(i); c->IsVisible()) {
                items.push_back(c->GetItemIndex());
                EXPECT_FALSE(c->IsAllowDragging());
            }
        return items;
    };
    EXPECT_EQ((std::vector<int>{5, 6, 7, 8, 14}), visible(active));
    EXPECT_EQ((std::vector<int>{5, 6, 7, 8, 10, 11, 14}), visible(search));
    EXPECT_EQ(pelion::Trans(u"@#Trigger Time@@1-4-090219"), active.GetColumns()->Find(6)->GetCaption());
    EXPECT_EQ(CString(u"id"), active.GetColumns()->Find(2)->GetCaption()); // not a key: as it stands

    CXTPReportControl hits;
    ASSERT_TRUE(hits.Create(WS_CHILD, CRect(0, 0, 10, 10), &parent, 2184));
    AlarmListPage hitPage(AlarmPage::ObjectSearch, hits);
    hitPage.SetupColumns();
    std::vector<int> order;
    for (int i = 0; i < hits.GetColumns()->GetCount(); ++i)
        order.push_back(hits.GetColumns()->GetAt(i)->GetItemIndex());
    EXPECT_EQ((std::vector<int>{0, 2, 6, 10, 8, 14, 15}), order);
    EXPECT_TRUE(hits.GetColumns()->Find(6)->IsSortedDecreasing());
    EXPECT_EQ(512, hitPage.Limit());
}

TEST_F(AlarmListPageTest, OnlyTheFirstAlarmOfAnEmptyPageIsFocusedAndRowsStayNewestFirst)
{
    EXPECT_TRUE(activePage.AddAlarm(PageAlarm(u"A1", u"2026-12-17 09:00:00")));
    ASSERT_NE(active.GetFocusedRow(), nullptr);
    EXPECT_EQ(CString(u"A1"), static_cast<CAlarmRecord*>(active.GetFocusedRow()->GetRecord())->GetAlarmId());
    EXPECT_FALSE(activePage.AddAlarm(PageAlarm(u"A2", u"2026-12-17 10:00:00")));
    EXPECT_FALSE(activePage.AddAlarm(PageAlarm(u"A3", u"2026-12-17 08:00:00")));
    EXPECT_EQ((std::vector<CString>{u"A2", u"A1", u"A3"}), Ids(active));
    EXPECT_EQ(CString(u"A1"), static_cast<CAlarmRecord*>(active.GetFocusedRow()->GetRecord())->GetAlarmId());
    EXPECT_EQ(1, Row(active, 0)->GetIndex()); // the row count before it came
}

TEST_F(AlarmListPageTest, UpdatesGreyOrRemoveActiveRowsButOnlyChangeSearchRows)
{
    for (AlarmListPage* page : {&activePage, &searchPage}) {
        wq::CSearchAlarmObjContainer found;
        for (const WCHAR* id : {u"A1", u"A2"})
            found.results.Push(PageAlarm(id, u"2026-12-17 09:00:00"));
        if (page == &activePage)
            Rebuild({&found.results});
        else
            page->AddSearchResults(found);
    }
    wq::CAlarmObj ended = PageAlarm(u"A1", u"2026-12-17 09:00:00");
    ended.state = u"inactive";
    ended.display_state = u"Complete";
    ended.acker = u"guard";
    ended.ack_time = u"2026-12-17 09:10:00";
    std::vector<CString> steppedFrom;
    EXPECT_EQ(AlarmListPage::Update::Removed,
              activePage.UpdateAlarm(ended, [&](CAlarmRecord& r) { steppedFrom.push_back(r.GetAlarmId()); }));
    EXPECT_EQ((std::vector<CString>{u"A1"}), steppedFrom);
    EXPECT_EQ((std::vector<CString>{u"A2"}), Ids(active));
    EXPECT_EQ(AlarmListPage::Update::Changed, searchPage.UpdateAlarm(ended));
    ASSERT_EQ(2, search.GetRows()->GetCount());
    CAlarmRecord* row = Row(search, 0)->GetAlarmId() == u"A1" ? Row(search, 0) : Row(search, 1);
    EXPECT_EQ(CString(u"Complete"), row->GetStateText());
    EXPECT_EQ(CString(u"guard"), row->GetOperator());
    EXPECT_FALSE(row->GetCompletedTimeCaption().IsEmpty());
    EXPECT_FALSE(row->IsDisabled());

    wq::CAlarmObj hidden = PageAlarm(u"A2", u"2026-12-17 09:00:00");
    hidden.state = u"HIDDEN";
    EXPECT_EQ(AlarmListPage::Update::Changed, activePage.UpdateAlarm(hidden));
    ASSERT_EQ(1, active.GetRows()->GetCount());
    EXPECT_TRUE(Row(active, 0)->IsDisabled());
    EXPECT_EQ(AlarmListPage::Update::NoRow, activePage.UpdateAlarm(PageAlarm(u"Z9", u"2026-12-17 09:00:00")));
}

TEST_F(AlarmListPageTest, UpdatesFindTheFirstShownRowOfTheirIdThroughRowsAddedSortedAndRemoved)
{
    // Two recorders may use one alarm id: an update changes the row shown first, whatever has
    // been added, sorted or removed before it. Each step: what is done, the alarm updated, and
    // the operator every row then shows, in display order.
    auto page = std::make_unique<AlarmListPage>(AlarmPage::Search, search); // the fixture's columns
    CXTPReportColumns* columns = search.GetColumns();
    const auto operators = [&] {
        std::vector<CString> seen;
        for (int i = 0; i < search.GetRows()->GetCount(); ++i)
            seen.push_back(Row(search, i)->GetAlarmId() + u"/" + Row(search, i)->GetRecorderAddress() + u"=" +
                           Row(search, i)->GetOperator());
        return seen;
    };
    const auto update = [&](const WCHAR* id, const WCHAR* account) {
        wq::CAlarmObj alarm = PageAlarm(id, u"2026-12-17 09:00:00");
        alarm.acker = account;
        return page->UpdateAlarm(alarm);
    };
    wq::CSearchAlarmObjContainer found;
    found.results.Push(PageAlarm(u"A1", u"2026-12-17 09:00:00", u"r1", u"v1"));
    found.results.Push(PageAlarm(u"A2", u"2026-12-17 09:05:00", u"r1", u"v1"));
    found.results.Push(PageAlarm(u"A1", u"2026-12-17 09:10:00", u"r2", u"v2"));
    page->AddSearchResults(found);

    EXPECT_EQ(AlarmListPage::Update::Changed, update(u"A1", u"ann")); // newest first: r2's row
    EXPECT_EQ((std::vector<CString>{u"A1/r2=ann", u"A2/r1=", u"A1/r1="}), operators());
    columns->SetSortColumn(columns->Find(CAlarmRecord::TriggerTime), TRUE); // oldest first now
    search.Populate();
    EXPECT_EQ(AlarmListPage::Update::Changed, update(u"A1", u"bob"));
    EXPECT_EQ((std::vector<CString>{u"A1/r1=bob", u"A2/r1=", u"A1/r2=ann"}), operators());
    EXPECT_EQ(2, page->RemoveVolume(u"r1", u"v1"));
    EXPECT_EQ(AlarmListPage::Update::Changed, update(u"A1", u"cy"));
    EXPECT_EQ((std::vector<CString>{u"A1/r2=cy"}), operators());
    EXPECT_EQ(AlarmListPage::Update::NoRow, update(u"a1", u"dee")); // ids compare exactly
    EXPECT_EQ(AlarmListPage::Update::NoRow, update(u"A2", u"dee"));
    page->AddSearchResults(found); // added again after the removal
    EXPECT_EQ(AlarmListPage::Update::Changed, update(u"A2", u"eve"));
    EXPECT_EQ((std::vector<CString>{u"A1/r1=", u"A2/r1=eve", u"A1/r2=cy", u"A1/r2="}), operators());

    // Emptied by the control itself (as a new search does), then the page goes before its rows.
    search.ResetContent();
    EXPECT_EQ(AlarmListPage::Update::NoRow, update(u"A1", u"fay"));
    page->AddSearchResults(found);
    page.reset();
    search.ResetContent(); // the records no longer reach the page's index
    EXPECT_EQ(0, search.GetRows()->GetCount());
}

TEST_F(AlarmListPageTest, UpdatesKeepTheOrderAndSortAgainOnlyWhenTheSortedValueChanged)
{
    // Sorted on the displayed state: an update that changes it moves the row, a removal leaves
    // the others in their order.
    wq::CAlarmObjContainer unit;
    const WCHAR* states[] = {u"Bravo", u"Delta", u"Alpha", u"Charlie"};
    for (int i = 0; i < 4; ++i) {
        wq::CAlarmObj alarm = PageAlarm(states[i], u"2026-12-17 09:00:00");
        alarm.display_state = states[i];
        unit.Push(alarm);
    }
    Rebuild({&unit});
    active.GetColumns()->SetSortColumn(active.GetColumns()->Find(CAlarmRecord::StateText), TRUE);
    active.Populate();
    EXPECT_EQ((std::vector<CString>{u"Alpha", u"Bravo", u"Charlie", u"Delta"}), Ids(active));
    wq::CAlarmObj moved = PageAlarm(u"Alpha", u"2026-12-17 09:00:00");
    moved.display_state = u"Echo";
    EXPECT_EQ(AlarmListPage::Update::Changed, activePage.UpdateAlarm(moved));
    EXPECT_EQ((std::vector<CString>{u"Bravo", u"Charlie", u"Delta", u"Alpha"}), Ids(active));
    wq::CAlarmObj ended = PageAlarm(u"Charlie", u"2026-12-17 09:00:00");
    ended.state = u"INACTIVE";
    EXPECT_EQ(AlarmListPage::Update::Removed, activePage.UpdateAlarm(ended));
    EXPECT_EQ((std::vector<CString>{u"Bravo", u"Delta", u"Alpha"}), Ids(active));
    for (int i = 0; i < active.GetRows()->GetCount(); ++i)
        EXPECT_EQ(i, active.GetRows()->GetAt(i)->GetIndex());
}

TEST_F(AlarmListPageTest, NewAlarmsTakeTheirPlaceAsANewSortOfThePageWouldPutThem)
{
    // New alarms go into their place without a new sort of the page; after every step the rows
    // stand as a page that sorts everything anew has them (equal times in the order they came),
    // sorted on the trigger time and on the displayed state, between updates and removals.
    struct Step {
        char what; //< 'a' new alarm, 'k' acknowledged, 'e' ended (removed), 'h' hidden (greyed)
        const WCHAR* id;
        const WCHAR* time;
        const WCHAR* shownState;
    };
    const Step steps[] = {
        {'a', u"A1", u"2026-12-17 09:00:00", u"Active"},  {'a', u"A2", u"2026-12-17 10:00:00", u"Active"},
        {'a', u"A3", u"2026-12-17 09:00:00", u"Raised"},  {'a', u"A4", u"2026-12-17 11:00:00", u"Active"},
        {'k', u"A3", u"2026-12-17 09:00:00", u"Acked"},   {'a', u"A5", u"2026-12-17 09:00:00", u"Acked"},
        {'e', u"A2", u"2026-12-17 10:00:00", u"Done"},    {'a', u"A6", u"", u"Active"},
        {'h', u"A1", u"2026-12-17 09:00:00", u"Hidden"},  {'a', u"A7", u"2026-12-17 12:00:00", u"active"},
        {'a', u"A8", u"2026-12-17 09:00:00", u"Acked"},   {'e', u"A4", u"2026-12-17 11:00:00", u"Done"},
        {'a', u"A9", u"2026-12-17 08:00:00", u"Active"},  {'a', u"A10", u"", u"Raised"},
    };
    for (int sortedItem : {static_cast<int>(CAlarmRecord::TriggerTime), static_cast<int>(CAlarmRecord::StateText)}) {
        CXTPReportControl reference;
        ASSERT_TRUE(reference.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 150), &parent, 1623));
        AlarmListPage referencePage(AlarmPage::Active, reference);
        referencePage.SetupColumns();
        active.ResetContent();
        for (CXTPReportControl* report : {&active, &reference}) {
            report->GetColumns()->SetSortColumn(report->GetColumns()->Find(sortedItem), FALSE);
            report->Populate();
        }
        SCOPED_TRACE(sortedItem);
        for (const Step& step : steps) {
            wq::CAlarmObj alarm = PageAlarm(step.id, step.time);
            alarm.display_state = step.shownState;
            if (step.what == 'k') {
                alarm.state = u"PROGRESS";
                alarm.acker = u"guard";
            } else if (step.what == 'e') {
                alarm.state = u"INACTIVE";
            } else if (step.what == 'h') {
                alarm.state = u"HIDDEN";
            }
            if (step.what == 'a') {
                activePage.AddAlarm(alarm);
                referencePage.AddAlarm(alarm);
            } else {
                activePage.UpdateAlarm(alarm);
                referencePage.UpdateAlarm(alarm);
            }
            reference.Populate(); // everything sorted anew
            ASSERT_EQ(Ids(reference), Ids(active)) << "after " << step.what << " " << CString(step.id).ToUtf8();
            for (int i = 0; i < active.GetRows()->GetCount(); ++i)
                ASSERT_EQ(i, active.GetRows()->GetAt(i)->GetIndex());
        }
    }
}

TEST_F(AlarmListPageTest, TheSearchPageTakesOneRowPastItsLimitThenWarnsForEveryResult)
{
    searchPage.SetLimit(3);
    wq::CSearchAlarmObjContainer found;
    for (const WCHAR* id : {u"S1", u"S2", u"S3", u"S4", u"S5"})
        found.results.Push(PageAlarm(id, u"2026-12-17 09:00:00"));
    AlarmListPage::Added added = searchPage.AddSearchResults(found);
    EXPECT_EQ(4, added.rows); // more than the limit only stops the next one
    EXPECT_TRUE(added.overLimit);
    EXPECT_EQ(4, searchPage.Count());
    EXPECT_TRUE(searchPage.AtLimit());
    added = searchPage.AddSearchResults(found);
    EXPECT_EQ(0, added.rows);
    EXPECT_TRUE(added.overLimit);
    EXPECT_NE(-1, searchPage.LimitMessage().Find(u"(3)"));
    CString total;
    total.Format(u"%s:%d", pelion::Trans(u"@#Total@@1-4-090219").GetString(), 4);
    EXPECT_EQ(total, searchPage.TotalText());
}

TEST_F(AlarmListPageTest, TheObjectPageTakesHitsToItsLimitAndWarnsOnceUntilOneIsTaken)
{
    CXTPReportControl hits;
    ASSERT_TRUE(hits.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 2184));
    AlarmListPage page(AlarmPage::ObjectSearch, hits);
    page.SetupColumns();
    page.SetLimit(2);
    AlarmListPage::ObjectHit hit{u"10.0.0.2", u"Gate house", u"1:4", u"Lobby", 1797501600, 60};
    AlarmListPage::HitAdded first = page.AddObjectHit(hit);
    EXPECT_TRUE(first.added);
    EXPECT_TRUE(first.only);
    CAlarmRecord* row = Row(hits, 0);
    EXPECT_TRUE(row->IsVideoSearchHit());
    EXPECT_EQ(CString(u"1"), row->GetAlarmId());
    EXPECT_EQ(CString(u"Lobby"), row->GetName());
    EXPECT_EQ(CString(u"1:4"), row->GetChannelText());
    EXPECT_FALSE(row->GetTriggerTimeCaption().IsEmpty());
    EXPECT_TRUE(row->GetCompletedTimeCaption().IsEmpty()); // a day or less: no time
    EXPECT_FALSE(page.AddObjectHit(hit).only);
    // Full: the first refused hit warns, the next ones do not.
    const AlarmListPage::HitAdded refused = page.AddObjectHit(hit);
    EXPECT_FALSE(refused.added);
    EXPECT_TRUE(refused.warn);
    EXPECT_FALSE(page.AddObjectHit(hit).warn);
    EXPECT_EQ(2, page.Count());
    // A row cleared and a hit taken again: the next full page warns again; numbers go on.
    hits.RemoveRecordEx(Row(hits, 0));
    EXPECT_TRUE(page.AddObjectHit(hit).added);
    EXPECT_TRUE(page.AddObjectHit(hit).warn);
    bool numberThree = false;
    for (int i = 0; i < hits.GetRows()->GetCount(); ++i)
        numberThree = numberThree || Row(hits, i)->GetAlarmId() == u"3";
    EXPECT_TRUE(numberThree);
}

TEST_F(AlarmListPageTest, AVolumesRowsGoByAddressWithoutCaseAndVolumeExactly)
{
    wq::CAlarmObjContainer unit;
    unit.Push(PageAlarm(u"A1", u"2026-12-17 09:00:00", u"Recorder.local", u"v1"));
    unit.Push(PageAlarm(u"A2", u"2026-12-17 09:01:00", u"recorder.LOCAL", u"v1"));
    unit.Push(PageAlarm(u"A3", u"2026-12-17 09:02:00", u"recorder.local", u"V1"));
    unit.Push(PageAlarm(u"A4", u"2026-12-17 09:03:00", u"other", u"v1"));
    Rebuild({&unit});
    EXPECT_EQ(2, activePage.RemoveVolume(u"RECORDER.local", u"v1"));
    EXPECT_EQ((std::vector<CString>{u"A4", u"A3"}), Ids(active));
}

TEST_F(AlarmListPageTest, ALongActiveListIsBuiltInSlicesNewestFirstWithEachUnitInTurn)
{
    // Two recorders' lists; a slice of no time still builds one turn (a few alarms of each unit).
    wq::CAlarmObjContainer first, second;
    for (int i = 0; i < 100; ++i) {
        CString begin;
        begin.Format(u"2026-12-17 09:%02d:%02d", i / 60, i % 60);
        first.Push(PageAlarm(CString(u"F") + CString(std::to_string(i).c_str()), begin));
        second.Push(PageAlarm(CString(u"S") + CString(std::to_string(i).c_str()), begin));
    }
    const std::vector<const wq::CAlarmObjContainer*> units{&first, &second};
    activePage.RebuildActive(units);
    EXPECT_TRUE(activePage.Rebuilding());
    ASSERT_TRUE(activePage.BuildSlice(units, std::chrono::milliseconds(0)));
    const int afterOne = activePage.Count();
    EXPECT_GT(afterOne, 0);
    EXPECT_LT(afterOne, 200) << "a slice builds a turn, not the whole list";
    // Each unit's newest came first, and the rows shown are sorted.
    const std::vector<CString> shown = Ids(active);
    EXPECT_EQ(shown.front().Left(1) == u"F" ? u"F99" : u"S99", shown.front());
    EXPECT_NE(std::find(shown.begin(), shown.end(), CString(u"F99")), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), CString(u"S99")), shown.end());

    // Between slices: an alarm not built yet ends (gone from its list), one that is built is
    // updated, and a new one comes.
    first.Remove(u"F0", u"v1");
    wq::CAlarmObj acknowledged = PageAlarm(u"S99", u"2026-12-17 09:01:39");
    acknowledged.acker = u"guard";
    EXPECT_EQ(AlarmListPage::Update::Changed, activePage.UpdateAlarm(acknowledged));
    wq::CAlarmObj newer = PageAlarm(u"N1", u"2026-12-17 10:00:00");
    first.Push(newer);
    activePage.AddAlarm(newer);
    while (activePage.BuildSlice(units, std::chrono::milliseconds(0))) {
    }
    EXPECT_FALSE(activePage.Rebuilding());
    const std::vector<CString> all = Ids(active);
    EXPECT_EQ(all.size(), 200u); // 99 + 100 + the new one, once
    EXPECT_EQ(all.front(), CString(u"N1"));
    EXPECT_EQ(std::count(all.begin(), all.end(), CString(u"N1")), 1);
    EXPECT_EQ(std::find(all.begin(), all.end(), CString(u"F0")), all.end());
}

TEST_F(AlarmListPageTest, TheActivePageKeepsWithinItsBytesByLettingTheOldestRowsGo)
{
    // A page of about twenty usual rows: a flood of alarms that never end leaves the newest.
    activePage.SetMaxBytes(20 * CAlarmRecord::kBytes);
    for (int i = 0; i < 500; ++i) {
        CString begin;
        begin.Format(u"2026-12-17 %02d:%02d:00", 8 + i / 60, i % 60);
        activePage.AddAlarm(PageAlarm(CString(u"A") + CString(std::to_string(i).c_str()), begin));
        ASSERT_LE(activePage.Bytes(), 20 * CAlarmRecord::kBytes) << i;
    }
    const std::vector<CString> ids = Ids(active);
    EXPECT_LE(ids.size(), 20u);
    EXPECT_GE(ids.size(), 17u) << "a tenth goes at a time, not the page";
    EXPECT_EQ(ids.front(), CString(u"A499"));
    // A row with a long text takes its room: fewer of them fit.
    wq::CAlarmObj wordy = PageAlarm(u"W", u"2026-12-17 20:00:00");
    wordy.user_alarm_name = CString(u'x', 4000);
    activePage.AddAlarm(wordy);
    EXPECT_LE(activePage.Bytes(), 20 * CAlarmRecord::kBytes);
    EXPECT_LT(Ids(active).size(), 17u);
    EXPECT_EQ(Ids(active).front(), CString(u"W"));
}

} // namespace
