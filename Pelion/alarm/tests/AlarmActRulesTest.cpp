// The acknowledge dialog's rules: who may acknowledge before and after the details arrive, which
// details belong to the shown alarm, the N/A clip time and the one-second refresh gate.

#include "Pelion/alarm/dialog/AlarmActRules.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "TarselKernel/elements/CAlarmObj.h"

#include <gtest/gtest.h>

namespace {

using namespace pelion::alarm;

TEST(AlarmActRulesTest, AcknowledgeIsOpenOnlyWithTheRightToAnOpenAlarm)
{
    EXPECT_TRUE(CanAcknowledgeRow(true, u"", false));
    EXPECT_FALSE(CanAcknowledgeRow(false, u"", false));
    EXPECT_FALSE(CanAcknowledgeRow(true, u"guard", false));
    EXPECT_FALSE(CanAcknowledgeRow(true, u"", true));

    wq::CAlarmObj alarm;
    alarm.state = u"ACTIVE";
    EXPECT_TRUE(CanAcknowledgeDetails(true, alarm));
    EXPECT_FALSE(CanAcknowledgeDetails(false, alarm)); // whatever the state
    for (const WCHAR* closed : {u"hidden", u"REMOVED", u"Incompleted"}) {
        alarm.state = closed;
        EXPECT_FALSE(CanAcknowledgeDetails(true, alarm)) << CString(closed).ToUtf8();
    }
    alarm.state = u"PROGRESS";
    alarm.acker = u"guard";
    EXPECT_FALSE(CanAcknowledgeDetails(true, alarm));
}

TEST(AlarmActRulesTest, OnlyTheShownAlarmsDetailsAreTaken)
{
    wq::CAlarmObj alarm;
    alarm.alarm_id = u"a17";
    alarm.volume_id = u"Vol";
    alarm.recorder_address = u"Recorder.Local";
    EXPECT_TRUE(IsShownAlarm(alarm, u"A17", u"Vol", u"recorder.local"));
    EXPECT_FALSE(IsShownAlarm(alarm, u"A17", u"vol", u"recorder.local")); // the volume exactly
    EXPECT_FALSE(IsShownAlarm(alarm, u"A18", u"Vol", u"recorder.local"));
    EXPECT_FALSE(IsShownAlarm(alarm, u"A17", u"Vol", u"other"));

    EXPECT_EQ(CString(), ClipTimeText(pelion::Trans(u"@#N/A@@1-2-090219")));
    EXPECT_EQ(CString(u"2026-12-17 10:00:00"), ClipTimeText(u"2026-12-17 10:00:00"));
}

TEST(AlarmActRulesTest, TwoRefreshesWithinOneSecondSendOneQuery)
{
    RefreshGate gate;
    EXPECT_TRUE(gate.Allow(50000));
    EXPECT_FALSE(gate.Allow(50400));
    EXPECT_FALSE(gate.Allow(51000)); // exactly one second: still too soon
    EXPECT_TRUE(gate.Allow(51001));
    EXPECT_FALSE(gate.Allow(50500)); // a clock that went back is no later refresh
    RefreshGate wrapping;
    EXPECT_TRUE(wrapping.Allow(0xFFFFFF00u));
    EXPECT_FALSE(wrapping.Allow(0x100u)); // 512 ms later across the wrap
    EXPECT_TRUE(wrapping.Allow(0x1000u));
}

} // namespace
