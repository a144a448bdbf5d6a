// Live alarms, alarm searches, alarm information and alarm rules against the recorder simulator;
// the notification handlers' own edge cases on a unit that is not connected.

#include "TarselKernel/controller/tests/AdminTestSupport.h"

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/CEventLogObj.h"
#include "TarselKernel/elements/CObjectSearchResult.h"
#include "TarselKernel/messages/VantorMessageNames.h"

namespace wq::test {
namespace {

// Checks the controller's alarm, event and rule handling by acting on a simulated recorder or by
// delivering message bodies straight to a unit, and then reading the controller's containers and
// the messages the windows got. A typical step sends a request, pumps until the count of the
// matching window message reaches the expected value, and only then reads the results. Those
// counts run on through a test, so a second search waits for 2, not 1. Steps that expect no
// request call Settle first, so that a wrongly sent one would have time to arrive. The fixture's
// hook gathers the ids of announced alarms for all the tests.
class AlarmsTest : public AdminTest {
protected:
    /** Alarm ids of the new-alarm messages, in order. */
    std::vector<std::string> created;
    void SetUp() override
    {
        AdminTest::SetUp();
        // The id is copied out as text while the message is being delivered, so created stays
        // usable whatever later happens to the alarm object.
        gui->inspect = [this](UINT message, WPARAM, LPARAM lParam) {
            if (message == wm_BK_MSG_NEW_ALARM_CREATE)
                if (auto* alarm = NoticeObject<CAlarmObj>(lParam))
                    created.push_back(alarm->alarm_id.ToUtf8());
        };
    }
};

TEST_F(AlarmsTest, TheStartUpListCountsAndAcknowledgementsFollowTheRecorder)
{
    auto recorder = StartRecorder();
    recorder->admin().raiseAlarm(sim::SimAlarm{});
    recorder->admin().raiseAlarm(sim::SimAlarm{});
    // This alarm is active on the recorder but has another reporter, so of the three raised here
    // the controller lists and counts two.
    sim::SimAlarm system;
    system.reporter = "SYSTEM_RECORD";
    recorder->admin().raiseAlarm(system);
    CVantorUnit& unit = LogOn(*recorder);

    // Once every channel has its detail, the start-up list of active alarms.
    controller->SendStartupAlarmQueriesWhenDue(unit);
    // The wait is on the window message rather than on the count, because that message marks the
    // whole start-up answer as handled.
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_ALARM_QUERY_ACTIVE_ALARMS) == 1; }));
    EXPECT_EQ(unit.m_activeAlarmCount, 2);
    EXPECT_EQ(controller->GetActiveAlarms(unit).GetCount(), 2);
    EXPECT_EQ(controller->GetAllAlarmCount(), 2);
    EXPECT_TRUE(controller->GetStartupAlarmSearches().empty());

    const std::string third = recorder->admin().raiseAlarm(sim::SimAlarm{});
    // Reaching exactly 1 also shows that the start-up list announced nothing as new: created has
    // been collecting since SetUp, and two start-up entries would already have taken it past 1.
    ASSERT_TRUE(PumpUntil([&] { return created.size() == 1; }));
    EXPECT_EQ(created[0], third);
    EXPECT_EQ(controller->GetAllAlarmCount(), 3);

    // An alarm is named by address, alarm id and volume id together. The remark holds an
    // ampersand, a character that has to be escaped on its way through an XML body.
    controller->UpdateVantorAlarmAcknowledageAlarm(u"127.0.0.1", CString(third.c_str()), u"1", u"seen & handled");
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_ALARM_UPDATED) == 1; }));
    EXPECT_EQ(controller->GetAllAlarmCount(), 2);
    EXPECT_EQ(controller->GetActiveAlarms(unit).GetAlalmObjPoint(CString(third.c_str()), u"1"), nullptr);
    // Four alarms were raised and one acknowledged, which leaves three on the recorder, while the
    // controller's own count is 2.
    EXPECT_EQ(recorder->admin().activeAlarmCount(), 3u); //< two listed, one of another reporter

    // A disconnected recorder's alarms are not counted.
    recorder->broker().dropConnections();
    // The unit outlives its connection, so the reference stays usable; only its share of the total
    // drops to zero.
    ASSERT_TRUE(PumpUntil([&] { return !unit.IsVantorConnected(); }));
    EXPECT_EQ(controller->GetAllAlarmCount(), 0);
}

TEST_F(AlarmsTest, AcknowledgementsNeedTheRightOnEachRecorder)
{
    UseProduct("Marden");
    MakeController();
    // LogOn finds a unit by its address alone, so two recorders in one test need two different
    // loopback addresses.
    auto first = StartRecorder("127.0.0.1");
    auto second = StartRecorder("127.0.0.2");
    sim::SimGroup limited;
    // The group is read, stripped of one function and written back, so its other rights stay as
    // they were. This happens before the log-on, so the session starts without the right.
    ASSERT_TRUE(second->admin().group("1", limited));
    std::erase(limited.functions, std::string("ALARM_ACK_COMMENT"));
    second->admin().setGroup(limited);
    const std::string a = first->admin().raiseAlarm(sim::SimAlarm{});
    const std::string b = second->admin().raiseAlarm(sim::SimAlarm{});
    LogOn(*first, u"127.0.0.1");
    LogOn(*second, u"127.0.0.2");

    std::vector<AckAlarmTag> alarms{{u"127.0.0.1", CString(a.c_str()), u"1"}, {u"127.0.0.2", CString(b.c_str()), u"1"}};
    std::map<CString, CString> denied;
    controller->UpdateVantorAlarmAcknowledageBatchAlarm(&alarms, u"night shift", &denied);
    // The permitted half of the batch has to go through although the other half is refused: one
    // denied recorder does not stop the call.
    ASSERT_TRUE(PumpUntil([&] { return first->admin().activeAlarmCount() == 0; }));
    Settle();
    EXPECT_EQ(Requests(*first, "Update.Vantor.Alarm.AcknowledgeBatchOfAlarm"), 1u);
    EXPECT_EQ(Requests(*second, "Update.Vantor.Alarm.AcknowledgeBatchOfAlarm"), 0u);
    // The denied map is keyed by recorder address, so it names the recorder that refused and not
    // the single alarm.
    ASSERT_EQ(denied.size(), 1u);
    EXPECT_EQ(denied.begin()->first, u"127.0.0.2");

    // One alarm at a time needs the same right.
    controller->UpdateVantorAlarmAcknowledageAlarm(u"127.0.0.2", CString(b.c_str()), u"1", u"");
    Settle();
    EXPECT_EQ(Requests(*second, "Update.Vantor.Alarm.AcknowledgeAlarm"), 0u);
    EXPECT_EQ(second->admin().activeAlarmCount(), 1u);
}

TEST_F(AlarmsTest, SearchesAndAlarmInformationKeepEachOthersResults)
{
    auto recorder = StartRecorder();
    sim::SimAlarm described;
    described.description = "line one\nline two";
    const std::string id = recorder->admin().raiseAlarm(described);
    recorder->admin().raiseAlarm(sim::SimAlarm{});
    CVantorUnit& unit = LogOn(*recorder);

    GUID search = GUID_NULL;
    // The call fills in search with the id of this request. The container keeps the same id, which
    // ties the results to the search that asked for them.
    controller->QueryVantorAlarmSearchAlarms(&unit, u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", search);
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_ALARM_QUERY_ALARMS) == 1; }));
    // This reference is held on purpose: the checks after the event search and the rule list read
    // the same container again to see that its two entries survived.
    CSearchAlarmObjContainer& results = controller->GetSearchAlarms(unit);
    EXPECT_EQ(results.results.GetCount(), 2);
    EXPECT_EQ(results.total, 2);
    EXPECT_EQ(results.request, search);

    // The alarm object comes back before the recorder has answered. The reply fills in that same
    // object, so the details may be read only after the window message.
    CAlarmObj* alarm = controller->QueryAlarmsViewAlarmInfo(u"127.0.0.1", CString(id.c_str()), u"1", false);
    ASSERT_NE(alarm, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_QUERY_VIEW_ALARM_INFO) == 1; }));
    EXPECT_EQ(alarm->detail_loaded, 1);
    // The recorder's bare line feed has become a carriage return and line feed by the time the
    // text is stored.
    EXPECT_EQ(alarm->description, u"line one\r\nline two");
    ASSERT_EQ(alarm->live_channels.size(), 1u);
    // Known details are handed over at once.
    const size_t infos = Requests(*recorder, "Query.Vantor.Alarm.ViewAlarmInfo");
    controller->QueryAlarmsViewAlarmInfo(u"127.0.0.1", CString(id.c_str()), u"1", false);
    // Nothing is pumped between the call and this check, so the second message must have been sent
    // during the call itself.
    EXPECT_EQ(gui->Count(wm_BK_MSG_QUERY_VIEW_ALARM_INFO), 2u);
    Settle();
    EXPECT_EQ(Requests(*recorder, "Query.Vantor.Alarm.ViewAlarmInfo"), infos);

    // The event search and the rule list leave the operator's alarm results alone.
    GUID events = GUID_NULL;
    controller->QueryVantorAlarmSearchEvents(&unit, u"", 50, u"", u"", u"", u"", events);
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_ALARM_QUERY_EVENTS) == 1; }));
    EXPECT_EQ(controller->GetSearchEvents(unit).results.GetCount(), 2);
    controller->RequestAlarmRuleList(unit);
    Settle();
    EXPECT_EQ(results.results.GetCount(), 2);
    // The answer of the next search replaces the events of the earlier one (which may come in
    // late) instead of adding to them.
    GUID again = GUID_NULL;
    controller->QueryVantorAlarmSearchEvents(&unit, u"", 50, u"", u"", u"", u"", again);
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_ALARM_QUERY_EVENTS) == 2; }));
    // Had the second answer been added to the first, this would be 4.
    EXPECT_EQ(controller->GetSearchEvents(unit).results.GetCount(), 2);
    EXPECT_EQ(controller->GetSearchEvents(unit).request, again);
    controller->ClearSearchEventList();
    EXPECT_EQ(controller->GetSearchEvents(unit).results.GetCount(), 0);
    EXPECT_EQ(gui->Count(wm_BK_MSG_EVENT_CLEAR_LIST), 1u);

    // An object-search find reaches the subscribers during the call.
    CObjectSearchResult find;
    find.text1 = u"Door";
    controller->NotifyObjectSearchResult(&find);
    // A null find is accepted and announces nothing, so the count below stays at 1.
    controller->NotifyObjectSearchResult(nullptr);
    EXPECT_EQ(gui->Count(wm_BK_MSG_OBJECT_SEARCH_RESULT), 1u);
}

TEST_F(AlarmsTest, EventSearchesSendTheirConditionsAndTheRecorderAnswersTheNewestMatches)
{
    auto recorder = StartRecorder();
    const std::vector<std::pair<std::string, std::string>> log{
        {"19:1", "2026-03-01 08:00:00"}, {"20:1", "2026-03-01 09:00:00"}, {"21:4", "2026-03-01 10:00:00"},
        {"19:2", "2026-03-02 00:00:00"}, {"19:3", "2026-02-28 23:59:59"}};
    // The log is deliberately not in time order, so that the order of the answer cannot come from
    // the order of insertion.
    for (const auto& [type, begin] : log) {
        sim::SimEvent event;
        event.type = type;
        event.begin = begin;
        recorder->admin().addEvent(event);
    }
    CVantorUnit& unit = LogOn(*recorder);

    GUID search = GUID_NULL;
    // A type ending in 0 takes in its whole group: 19:0 matches 19:1 and 19:2, and 21:0 matches
    // 21:4, while 20:1 drops out. Both time limits are inclusive, so 19:2 at exactly the end is
    // found, but 19:3, one second before the start, is not.
    controller->QueryVantorAlarmSearchEvents(&unit, u"19:0,21:0", 10000, u"2026-03-01 00:00:00",
                                             u"2026-03-02 00:00:00", u"", u"", search);
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_ALARM_QUERY_EVENTS) == 1; }));
    const CSearchEventLogObjContainer& found = controller->GetSearchEvents(unit);
    ASSERT_EQ(found.results.GetCount(), 3);
    EXPECT_EQ(found.total, 3);
    EXPECT_EQ(found.results.Get(0).type, u"19:2") << "newest first";
    EXPECT_EQ(found.results.Get(1).type, u"21:4");
    EXPECT_EQ(found.results.Get(2).type, u"19:1");

    // The limit cuts the list, not the total.
    controller->QueryVantorAlarmSearchEvents(&unit, u"", 2, u"", u"", u"", u"", search);
    ASSERT_TRUE(PumpUntil([&] { return gui->Count(wm_BK_MSG_ALARM_QUERY_EVENTS) == 2; }));
    // found still refers to the unit's container, which the second search refilled. Empty
    // conditions match all five events, of which the limit lets two through.
    EXPECT_EQ(found.results.GetCount(), 2);
    EXPECT_EQ(found.total, 5);
}

TEST_F(AlarmsTest, RulesAreCreatedChangedAndRemovedThroughTheRecorder)
{
    auto recorder = StartRecorder();
    CVantorUnit& unit = LogOn(*recorder);
    const CElementContainer* container = CElementContainer::Of(&unit);
    // The new rule carries no id; the recorder assigns one, and the rule is then looked up as id
    // 1.
    CEleAlarmRule rule(&unit);
    rule.name = u"Door & gate";
    rule.priority = u"2";
    controller->UpdateVantorAlarmCreateRule(unit.m_vantorGuid, &rule);
    ASSERT_TRUE(PumpUntil([&] { return container->FindAlarmRuleById(u"1") != nullptr; }));
    Settle();
    CEleAlarmRule* stored = container->FindAlarmRuleById(u"1");
    EXPECT_EQ(stored->name, u"Door & gate");
    EXPECT_EQ(ChildNames(Heading(unit, unit.m_alarmRuleWrapperGuid)).size(), 1u);

    // Edits go to a copy, so the held rule keeps its old values until the recorder confirms. Clone
    // returns a base pointer, hence the release and the cast into a typed owner.
    auto edited = std::unique_ptr<CEleAlarmRule>(dynamic_cast<CEleAlarmRule*>(stored->Clone().release()));
    controller->UpdateVantorAlarmModifyRule(edited.get());
    Settle();
    EXPECT_EQ(Requests(*recorder, "Update.Vantor.Alarm.ModifyRule"), 0u); //< nothing changed
    edited->priority = u"5";
    controller->UpdateVantorAlarmModifyRule(edited.get());
    // The wait reads through the pointer taken earlier, so a change has to update the held rule in
    // place; replacing the object would leave stored dangling.
    ASSERT_TRUE(PumpUntil([&] { return stored->priority == u"5"; }));

    // A reply that is no rule list removes nothing.
    Deliver(unit, Body("Query.Vantor.Alarm.SearchAllRule", "reply", "success", "<wq:alarm_system/>"));
    EXPECT_NE(container->FindAlarmRuleById(u"1"), nullptr);

    // The container drops the rule once the removal is confirmed, so stored must not be used after
    // this wait.
    controller->UpdateVantorAlarmRemoveRule(stored);
    ASSERT_TRUE(PumpUntil([&] { return container->FindAlarmRuleById(u"1") == nullptr; }));
    EXPECT_TRUE(ChildNames(Heading(unit, unit.m_alarmRuleWrapperGuid)).empty());
    EXPECT_EQ(recorder->admin().ruleCount(), 0u);
}

TEST_F(AlarmsTest, AnUnreadableTypeIsDroppedAndCountsNeverGoBelowZero)
{
    // No recorder is attached, so the delivered bodies alone decide the list and the count.
    CVantorUnit& unit = OfflineUnit();
    Deliver(unit, Body("Notification.Vantor.Global.NewAlarmCreated", "NOTIFICATION", "success",
                       "<wq:alarm_system>"
                       "<wq:alarm_record alarm_id='1' volume_id='1' type='x' reporter='USER_ALARM_RECORD'>"
                       "<wq:attribute key='index.1' value='1'/></wq:alarm_record>"
                       "<wq:alarm_record alarm_id='2' volume_id='1' type='20:1' reporter='USER_ALARM_RECORD'/>"
                       "<wq:alarm_record alarm_id='3' volume_id='1' type='20:1' reporter='USER_ALARM_RECORD'>"
                       "<wq:attribute key='index.1' value='1'/></wq:alarm_record></wq:alarm_system>"));
    // The first cannot be read, the second has no children: only the third is listed.
    EXPECT_EQ(created, std::vector<std::string>{"3"});
    EXPECT_EQ(unit.m_activeAlarmCount, 1);
    EXPECT_TRUE(Logged("has a type that cannot be read"));

    unit.m_activeAlarmCount = 0; //< as after a count reset that the list outlived
    const std::u16string ended = Body("Notification.Vantor.Global.AlarmStateChanged", "NOTIFICATION", "success",
                                      "<wq:alarm_system><wq:alarm_record alarm_id='3' volume_id='1' state='INACTIVE'/>"
                                      "</wq:alarm_system>");
    // The first delivery takes alarm 3 off the list while the count is already 0, and the count
    // must stay there instead of reaching -1. The second finds no such alarm and tells the windows
    // nothing, hence one update message for two deliveries.
    Deliver(unit, ended);
    Deliver(unit, ended);
    EXPECT_EQ(unit.m_activeAlarmCount, 0);
    EXPECT_EQ(gui->Count(wm_BK_MSG_ALARM_UPDATED), 1u);
    EXPECT_EQ(controller->GetActiveAlarms(unit).GetCount(), 0);
}

} // namespace
} // namespace wq::test
