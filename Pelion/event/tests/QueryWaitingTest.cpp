// The query-waiting dialog against simulated recorders: one request per connected recorder with
// the search's conditions, the rows of disconnected and unknown recorders, the counts and the
// final texts, and closing before the answers abandons the search.

#include "Pelion/event/dialogs/CDlgQueryWaiting.h"
#include "Pelion/event/dialogs/Resource.h"
#include "Pelion/event/search/SearchRequests.h"
#include "Pelion/event/tests/EventFixture.h"
#include "TarselKernel/elements/CEventLogObj.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "testing/recorder-sim/BrokerService.h"

#include <ctime>

namespace pelion::event::test {
namespace {

using pelion::test::RunModal;
using namespace pelion::event::res;

class QueryWaitingTest : public EventFixture {
protected:
    static CStringArray Addresses(std::initializer_list<const char16_t*> list)
    {
        CStringArray addresses;
        for (const char16_t* a : list)
            addresses.Add(a);
        return addresses;
    }
    static std::string Row(CDlgQueryWaiting& dialog, int row, int column)
    {
        return dialog.List().GetItemText(row, column).ToUtf8();
    }
    static std::string Status(CDlgQueryWaiting& dialog)
    {
        CString text;
        dialog.GetDlgItemText(IDC_QUERY_STATUS, text);
        return text.ToUtf8();
    }
    /** The last event search the recorder received. */
    static std::string LastSearch(wq::sim::RecorderSim& sim)
    {
        std::string payload;
        for (const auto& request : sim.broker().received())
            if (request.name == "Query.Vantor.Alarm.SearchEvents")
                payload = request.payload;
        return payload;
    }
};

TEST_F(QueryWaitingTest, AnEventSearchOverADayCountsTheAnswerAndListsTheRecordersThatGetNoRequest)
{
    const time_t now = std::time(nullptr);
    AddEvents(recorder->admin(), 3, "19:1", now - 3600);
    AddEvents(recorder->admin(), 2, "20:1", now - 2 * 86400); //< before the day searched
    LogOn();
    controller->AddNvr(u"127.0.0.3", 1, true, 0, 180); //< known, never connected

    const std::string begin = UtcText(now - 86400), end = UtcText(now);
    CDlgQueryWaiting dialog(nullptr, controller.get());
    dialog.SetEventQuery(Addresses({u"127.0.0.1", u"127.0.0.3", u"192.0.2.7"}), u"19:0,20:0",
                         CString(begin.c_str()), CString(end.c_str()), u"", u"");
    const INT_PTR result = RunModalUntil(
        dialog,
        [&] {
            ASSERT_EQ(dialog.List().GetItemCount(), 3);
            EXPECT_EQ(Row(dialog, 0, 1), "Waiting");
            EXPECT_EQ(Row(dialog, 1, 1), "Disconnected");
            EXPECT_EQ(Row(dialog, 2, 0), "");
            EXPECT_EQ(Row(dialog, 2, 1), "Unknown Orvalis");
        },
        [&] { return dialog.EventTargets()[0].responded; },
        [&] {
            EXPECT_EQ(Row(dialog, 0, 1), "3 records Responded");
            EXPECT_EQ(dialog.Total(), 3);
            EXPECT_EQ(Status(dialog), "") << "recorders that got no request never answer";
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(dialog.EventTargets()[0].transaction == GUID{});
    EXPECT_TRUE(dialog.EventTargets()[1].transaction == GUID{});
    const std::string search = LastSearch(*recorder);
    EXPECT_NE(search.find("limit='10000'"), std::string::npos) << search;
    EXPECT_NE(search.find("<wq:cond_event_source type='19:0,20:0'"), std::string::npos) << search;
    EXPECT_NE(search.find("<wq:cond_event_time begin='" + begin + "' end='" + end + "'"), std::string::npos) << search;
}

TEST_F(QueryWaitingTest, TheFinalTextSaysNothingWasFoundOrTheTotalExceedsTheLimit)
{
    LogOn();
    {
        CDlgQueryWaiting dialog(nullptr, controller.get());
        dialog.SetEventQuery(Addresses({u"127.0.0.1"}), u"21:0", u"", u"", u"", u"");
        RunModalUntil(
            dialog, [] {}, [&] { return !Status(dialog).empty(); },
            [&] {
                EXPECT_EQ(Status(dialog), "Can not find matched event");
                EXPECT_EQ(Row(dialog, 0, 1), "0 records Responded");
            });
    }
    // The first recorder has 25000 events and sends its newest 10000, the second 6000.
    const time_t now = std::time(nullptr);
    AddEvents(recorder->admin(), 25000, "19:1", now);
    LogOnSecond();
    AddEvents(second->admin(), 6000, "20:1", now);
    CDlgQueryWaiting dialog(nullptr, controller.get());
    dialog.SetEventQuery(Addresses({u"127.0.0.1", u"127.0.0.2"}), u"", u"", u"", u"", u"");
    RunModalUntil(
        dialog, [] {}, [&] { return !Status(dialog).empty(); },
        [&] {
            EXPECT_EQ(Row(dialog, 0, 1),
                      "(25000 records found, latest 10000 records listed) Please narrow down the search");
            EXPECT_EQ(Row(dialog, 1, 1), "6000 records Responded");
            EXPECT_EQ(Status(dialog), "Search results(16000) exceeds the limitation(10000)");
            EXPECT_EQ(dialog.Total(), 16000);
        });
}

TEST_F(QueryWaitingTest, AnAlarmSearchCountsItsAnswerAndIgnoresEventAnswers)
{
    recorder->admin().raiseAlarm(wq::sim::SimAlarm{});
    recorder->admin().raiseAlarm(wq::sim::SimAlarm{});
    wq::CVantorUnit& unit = LogOn();
    CDlgQueryWaiting dialog(nullptr, controller.get());
    dialog.SetAlarmQuery(Addresses({u"127.0.0.1"}), {});
    RunModalUntil(
        dialog,
        [&] {
            // An event answer meanwhile is not this search's.
            GUID stray{};
            controller->QueryVantorAlarmSearchEvents(&unit, u"", 10, u"", u"", u"", u"", stray);
        },
        [&] { return !Status(dialog).empty() || dialog.AlarmTargets()[0].responded; },
        [&] {
            EXPECT_EQ(Row(dialog, 0, 1), "2 records Responded");
            EXPECT_EQ(dialog.Total(), 2);
            EXPECT_TRUE(dialog.EventTargets().empty());
            EXPECT_TRUE(SearchRequests::Alarms().IsWanted(dialog.AlarmTargets()[0].transaction));
        });
}

TEST_F(QueryWaitingTest, ClosingBeforeTheAnswerAbandonsTheSearchAndTheLateAnswerChangesNothing)
{
    AddEvents(recorder->admin(), 4, "19:1", std::time(nullptr));
    wq::CVantorUnit& unit = LogOn();
    recorder->broker().setFault({wq::sim::BrokerFault::HoldReply, "Query.Vantor.Alarm.SearchEvents", true});
    CDlgQueryWaiting dialog(nullptr, controller.get());
    dialog.SetEventQuery(Addresses({u"127.0.0.1"}), u"", u"", u"", u"", u"");
    GUID request{};
    const INT_PTR result = RunModalUntil(
        dialog, [] {}, [&] { return recorder->broker().heldCount() == 1; },
        [&] {
            request = dialog.EventTargets()[0].transaction;
            EXPECT_TRUE(SearchRequests::Events().IsWanted(request));
            EXPECT_EQ(Row(dialog, 0, 1), "Waiting");
            dialog.SendMessage(WM_CLOSE);
        });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(SearchRequests::Events().IsWanted(request)) << "the search is abandoned";

    recorder->broker().releaseHeld();
    EXPECT_TRUE(PumpUntil([&] { return controller->GetSearchEvents(unit).request == request; }));
    EXPECT_EQ(controller->GetSearchEvents(unit).results.GetCount(), 4) << "the kernel has the late answer";
    EXPECT_FALSE(dialog.EventTargets()[0].responded) << "the late answer reaches no closed dialog";
    EXPECT_EQ(dialog.Total(), 0);
}

} // namespace
} // namespace pelion::event::test
