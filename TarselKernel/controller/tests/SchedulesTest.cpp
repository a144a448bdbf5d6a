// Schedule templates against the recorder simulator: the mirror under the schedule node, the
// remote-command templates created once, and a recorder that never keeps them under their names.

#include "TarselKernel/controller/tests/AdminTestSupport.h"

#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/messages/VantorMessageNames.h"

namespace wq::test {
namespace {

class SchedulesTest : public AdminTest {
protected:
    static const CEleSchedule* Named(const CElementContainer& container, const char16_t* name)
    {
        for (const auto& element : container)
            if (auto* schedule = dynamic_cast<const CEleSchedule*>(element.get());
                schedule != nullptr && schedule->GetName() == name)
                return schedule;
        return nullptr;
    }
};

TEST_F(SchedulesTest, TheMirrorFollowsTheRecorderAndTheRemoteCommandTemplatesAreMadeOnce)
{
    auto recorder = StartRecorder();
    CVantorUnit& unit = LogOn(*recorder);
    // The recorder had one template: the nine remote-command ones were created, then listed.
    EXPECT_EQ(Requests(*recorder, "Update.Vantor.Schedule.CreateTemplateItem"), 1u);
    EXPECT_EQ(recorder->admin().templateCount(), 10u);
    const CElementContainer* container = CElementContainer::Of(&unit);
    EXPECT_EQ(container->GetCreatedRPCScheduleType(), 0u);
    // One node per template, and the "Disable" schedule.
    const std::vector<std::string> names = ChildNames(Heading(unit, unit.m_scheduleWrapperGuid));
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names.front(), "24*7 Schedule Template");
    EXPECT_EQ(names.back(), "Disable");
    const CEleSchedule* monthly = Named(*container, u"reboot_orvalis_monthly_schedule_template");
    ASSERT_NE(monthly, nullptr);
    EXPECT_EQ(monthly->GetGuiType(), GUI_TYPE_RPC);
    ASSERT_EQ(monthly->monthly.size(), 1u);
    EXPECT_EQ(monthly->monthly[0].day, u"23");
    EXPECT_GE(gui->Count(wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE), 2u);

    // A user's template comes and goes with the list.
    CEleSchedule night(&unit, GUI_TYPE_NORMAL);
    night.SetName(u"Nights & weekends");
    night.tag = u"wq:timeframe_sched";
    night.begin = u"2026-01-01 20:00:00";
    night.end = u"2026-01-02 06:00:00";
    controller->UpdateVantorScheduleCreateTemplateItem(unit, &night);
    ASSERT_TRUE(PumpUntil([&] { return ChildNames(Heading(unit, unit.m_scheduleWrapperGuid)).size() == 12u; }));
    Settle();
    const CEleSchedule* added = Named(*container, u"Nights & weekends");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->end, u"2026-01-02 06:00:00");
    controller->UpdateVantorScheduleRemoveTemplateItem(unit, added->id);
    ASSERT_TRUE(PumpUntil([&] { return ChildNames(Heading(unit, unit.m_scheduleWrapperGuid)).size() == 11u; }));
}

TEST_F(SchedulesTest, ARecorderThatRenamesTheTemplatesIsAskedOnlyAFewTimes)
{
    sim::RecorderSimOptions options;
    options.stream = false;
    options.replyFolder = WQ_SIM_REPLIES;
    options.accounts = {{"admin", "secret"}};
    options.admin.renameRpcTemplates = true;
    sim::RecorderSim recorder(options);
    ASSERT_TRUE(recorder.start()) << recorder.error();
    LogOn(recorder);
    // Another list, for instance after a change elsewhere, asks no more.
    recorder.broker().notify("Notification.Vantor.Global.ScheduleSettingChanged",
                             "<wq:schedule_system><wq:template_changed/></wq:schedule_system>");
    const size_t lists = Requests(recorder, "Query.Vantor.Schedule.TemplateList");
    ASSERT_TRUE(PumpUntil([&] { return Requests(recorder, "Query.Vantor.Schedule.TemplateList") > lists; }));
    Settle();
    EXPECT_EQ(Requests(recorder, "Update.Vantor.Schedule.CreateTemplateItem"),
              static_cast<size_t>(TarselBackground::kMaxRpcTemplateCreations));
    EXPECT_TRUE(Logged("not asked again"));
}

} // namespace
} // namespace wq::test
