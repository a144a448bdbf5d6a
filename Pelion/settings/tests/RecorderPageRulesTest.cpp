// The recorder and workstation pages' rules without a window: periods in whole days, the basic
// page's checks in their order, the power schedules, the display presets and tour range, the
// monitor roles, the kiosk presets with the deadlock guard, the close key and the hardware
// monitor's interval.

#include "Pelion/settings/recorder/RecorderPageRules.h"

#include <gtest/gtest.h>

namespace pelion::settings::recorder {
namespace {

TEST(RecorderPageRules, PeriodsAreWholeDays)
{
    // A day has 86400 seconds, so 172800 is exactly two days. One second less gives 1, as the
    // division drops the remainder and does not round.
    EXPECT_EQ(WholeDays(u"172800"), 2);
    EXPECT_EQ(WholeDays(u"172799"), 1);
    EXPECT_EQ(WholeDays(u""), 0);
    EXPECT_EQ(WholeDays(u"x"), 0);
    // Twenty nines do not fit in 64 bits, so the conversion has to stop at its limit and not wrap
    // round.
    EXPECT_EQ(WholeDays(u"99999999999999999999"), 1'000'000) << "capped, not overflowed";
    // The opposite direction: 365 * 86400 = 31536000, returned as text.
    EXPECT_EQ(DaysAsSeconds(365), u"31536000");
}

TEST(RecorderPageRules, TheBasicPageIsCheckedInOrder)
{
    // Both switches are on, so the keep days and the PTZ interval are really checked. Each case
    // below changes this accepted set.
    const BasicValues good{u"Recorder 1", u"60001", u"60003", true, u"30", true, u"600"};
    EXPECT_EQ(CheckBasic(good), BasicRefusal::None);
    struct Case {
        // A lambda without captures converts to this plain function pointer, so a case can alter
        // one field or several.
        void (*change)(BasicValues&);
        BasicRefusal expected;
    };
    // Cases with two bad values fix the order of the checks: a bad name wins over a bad port, and
    // bad keep days win over a bad interval. The others probe the limits: ports up to 65535 with 0
    // refused, 3 to 365 days, 60 to 7200 for the interval. With recycle or ptzLog off, the
    // matching number is not checked, so 0 days or an empty interval passes.
    const Case cases[] = {
        {[](BasicValues& v) { v.name = u""; }, BasicRefusal::Name},
        {[](BasicValues& v) { v.name = u"a/b"; v.streamPort = u"0"; }, BasicRefusal::Name},
        {[](BasicValues& v) { v.streamPort = u"0"; }, BasicRefusal::StreamPort},
        {[](BasicValues& v) { v.streamPort = u"65536"; }, BasicRefusal::StreamPort},
        {[](BasicValues& v) { v.streamPort = u"65535"; }, BasicRefusal::None},
        {[](BasicValues& v) { v.commPort = u"60x"; }, BasicRefusal::CommPort},
        {[](BasicValues& v) { v.keepDays = u"2"; }, BasicRefusal::KeepDays},
        {[](BasicValues& v) { v.keepDays = u"366"; }, BasicRefusal::KeepDays},
        {[](BasicValues& v) { v.keepDays = u"3"; }, BasicRefusal::None},
        {[](BasicValues& v) { v.keepDays = u"365"; }, BasicRefusal::None},
        {[](BasicValues& v) { v.keepDays = u"0"; v.recycle = false; }, BasicRefusal::None},
        {[](BasicValues& v) { v.ptzInterval = u"59"; }, BasicRefusal::PtzInterval},
        {[](BasicValues& v) { v.ptzInterval = u"7201"; }, BasicRefusal::PtzInterval},
        {[](BasicValues& v) { v.ptzInterval = u"60"; }, BasicRefusal::None},
        {[](BasicValues& v) { v.ptzInterval = u"7200"; }, BasicRefusal::None},
        {[](BasicValues& v) { v.ptzInterval = u""; v.ptzLog = false; }, BasicRefusal::None},
        {[](BasicValues& v) { v.keepDays = u"1"; v.ptzInterval = u"1"; }, BasicRefusal::KeepDays},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A fresh copy for each case, so that one change cannot leak into the next.
        BasicValues values = good;
        cases[i].change(values);
        EXPECT_EQ(CheckBasic(values), cases[i].expected) << "case " << i;
    }
}

TEST(RecorderPageRules, APowerScheduleChosenForAnotherActionFallsBackToNone)
{
    // The first argument is the new choice, the others are the schedules of the other two actions.
    // A match with either gives "0"; without one the choice stands. "0" means none and may be
    // shared by all three.
    EXPECT_EQ(PowerScheduleAfterChoice(u"7", u"7", u"0"), u"0");
    EXPECT_EQ(PowerScheduleAfterChoice(u"7", u"0", u"7"), u"0");
    EXPECT_EQ(PowerScheduleAfterChoice(u"7", u"8", u"9"), u"7");
    EXPECT_EQ(PowerScheduleAfterChoice(u"0", u"0", u"0"), u"0");
}

TEST(RecorderPageRules, DisplayPresetsAndTheTourRange)
{
    // A value outside the presets gets the index of the custom entry: 25 gives 8 in the tour list,
    // and 120 gives 4 in the resume list.
    EXPECT_EQ(PresetIndex(TourPresetValues(), u"8"), 1);
    EXPECT_EQ(PresetIndex(TourPresetValues(), u"25"), 8) << "the custom entry";
    EXPECT_EQ(PresetIndex(ResumePresetValues(), u"0"), 0);
    EXPECT_EQ(PresetIndex(ResumePresetValues(), u"900"), 3);
    EXPECT_EQ(PresetIndex(ResumePresetValues(), u"120"), 4);
    // Both limits, 5 and 300, are included. The text must be plain digits: 1e2 is refused although
    // it could be read as 100.
    for (const auto& [text, good] : std::vector<std::pair<const char16_t*, bool>>{
             {u"4", false}, {u"5", true}, {u"300", true}, {u"301", false}, {u"", false}, {u"1e2", false}})
        EXPECT_EQ(IsTourDwellInRange(text), good) << CString(text).ToUtf8();
}

TEST(RecorderPageRules, MonitorRoles)
{
    // The role is read through a pointer, so that a missing entry (null, giving kMonitorNone)
    // differs from an unknown text such as wall, which gives 0.
    const CString pelion = u"PELION", player = u"lumo_view", odd = u"wall";
    EXPECT_EQ(MonitorRoleOf(&pelion), kMonitorProgram) << "any case";
    EXPECT_EQ(MonitorRoleOf(&player), kMonitorPlayer);
    EXPECT_EQ(MonitorRoleOf(nullptr), kMonitorNone) << "a missing entry";
    EXPECT_EQ(MonitorRoleOf(&odd), 0) << "no value";
    // The loop relies on the role constants being consecutive, and checks that each role's text
    // reads back as the same role.
    for (int role = kMonitorProgram; role <= kMonitorNone; ++role) {
        const CString text = MonitorRoleText(role);
        EXPECT_EQ(MonitorRoleOf(&text), role);
    }
    // 0 is written as none and would read back as kMonitorNone, so it does not survive the round
    // trip as the real roles do.
    EXPECT_EQ(MonitorRoleText(0), u"none");
    // Exactly one monitor must have the program role, and null means accepted. Two are too many; a
    // player monitor or an unknown role does not count as one.
    EXPECT_EQ(MonitorRolesRefusal({kMonitorProgram, kMonitorNone}), nullptr);
    EXPECT_EQ(CString(MonitorRolesRefusal({kMonitorProgram, kMonitorProgram})), u"@#More than one Manager@@2-18-090219");
    EXPECT_EQ(CString(MonitorRolesRefusal({kMonitorNone, kMonitorNone})), u"@#At least one Manager@@2-18-090219");
    EXPECT_EQ(CString(MonitorRolesRefusal({kMonitorPlayer, 0})), u"@#At least one Manager@@2-18-090219");
}

TEST(RecorderPageRules, KioskPresetsAndTheDeadlockGuard)
{
    // In the strictest preset the two ways out, minimize and restore, are off and the five
    // restrictions are on.
    const KioskOptions strict = KioskPreset(kKioskStrictest);
    EXPECT_FALSE(strict.minimize);
    EXPECT_FALSE(strict.restore);
    EXPECT_TRUE(strict.hideTaskbar && strict.disableAltTab && strict.disableTaskManager && strict.disableWinKeys &&
                strict.lockWindows);
    EXPECT_EQ(KioskPresetOf(strict), kKioskStrictest);
    EXPECT_EQ(KioskPresetOf(KioskPreset(kKioskTolerant)), kKioskTolerant);
    // A preset is recognised only when every option matches, so turning restore on is enough to
    // make it custom.
    KioskOptions one = strict;
    one.restore = true;
    EXPECT_EQ(KioskPresetOf(one), kKioskCustom) << "a single difference";

    // The guard acts only when minimize is on together with every restriction: it then clears
    // minimize in its argument and returns true. With lockWindows off it returns false and leaves
    // the options as they are.
    KioskOptions all = strict;
    all.minimize = true;
    EXPECT_TRUE(AvoidKioskDeadlock(all));
    EXPECT_FALSE(all.minimize);
    KioskOptions five = strict;
    five.minimize = true;
    five.lockWindows = false;
    EXPECT_FALSE(AvoidKioskDeadlock(five)) << "one way out is left";
    EXPECT_TRUE(five.minimize);
}

TEST(RecorderPageRules, TheCloseKey)
{
    // The lowest iteration count the class offers, which keeps the repeated key creation in this
    // test quick.
    constexpr int kFast = pelion::CloseKey::kMinIterations;
    // A default-constructed key stands for no key, both as the new value and as the one held.
    const pelion::CloseKey none;
    const pelion::CloseKey held = *pelion::CloseKey::Create(u"k1", kFast);
    // The arguments are the new key, the key held and the signed-in password as text. The order of
    // the cases shows the rules: no new key means Unchanged or Removal depending on the one held,
    // and only a real new key is compared with the password.
    EXPECT_EQ(JudgeCloseKey(none, none, u"pw"), CloseKeyVerdict::Unchanged) << "no key stays no key";
    EXPECT_EQ(JudgeCloseKey(none, held, u"pw"), CloseKeyVerdict::Removal) << "an empty key over a key removes it";
    EXPECT_EQ(JudgeCloseKey(*pelion::CloseKey::Create(u"pw", kFast), held, u"pw"), CloseKeyVerdict::SameAsPassword);
    EXPECT_EQ(JudgeCloseKey(*pelion::CloseKey::Create(u"PW", kFast), none, u"pw"), CloseKeyVerdict::Accept)
        << "passwords keep their case";
    EXPECT_EQ(JudgeCloseKey(*pelion::CloseKey::Create(u"k2", kFast), held, u"pw"), CloseKeyVerdict::Accept);
    // An empty password matches no key here, so the new one is accepted.
    EXPECT_EQ(JudgeCloseKey(*pelion::CloseKey::Create(u"k2", kFast), none, u""), CloseKeyVerdict::Accept)
        << "no signed-in password";
}

TEST(RecorderPageRules, HardwareUpdateInterval)
{
    // The same limits the hardware page applies to its interval field: 3 and 60 are included,
    // while empty or non-numeric text is refused and not read as 0.
    for (const auto& [text, good] : std::vector<std::pair<const char16_t*, bool>>{
             {u"2", false}, {u"3", true}, {u"60", true}, {u"61", false}, {u"ab", false}, {u"", false}})
        EXPECT_EQ(IsHardwareUpdateInterval(text), good) << CString(text).ToUtf8();
}

} // namespace
} // namespace pelion::settings::recorder
