// The alarm search's criteria: only the ticked conditions fill their fields, priorities in
// either order, the status words the recorder knows, and the refusals.

#include "Pelion/alarm/search/AlarmSearchCriteria.h"

#include "testing/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using namespace pelion::alarm;
using F = AlarmSearchCriteria::Field;

// Conditions with a fixed trigger period, from midnight to 13:05:09 on one day, so that no test
// depends on the clock. The other members keep the defaults of AlarmSearchConditions, in which the
// trigger time is already ticked; tests that need it off untick it themselves.
AlarmSearchConditions Default()
{
    AlarmSearchConditions c;
    c.triggerStart = COleDateTime(2026, 12, 17, 0, 0, 0);
    c.triggerEnd = COleDateTime(2026, 12, 17, 13, 5, 9);
    return c;
}

TEST(AlarmSearchCriteriaTest, TheDefaultSearchesTodaysTriggerTimesOnlyInTheRecordersTime)
{
    // The operator picks local times (nine hours east of UTC here); the recorder takes UTC.
    struct Zone {
        // Members are destroyed in reverse order, so reset goes after env. Its tzset then runs
        // once the old TZ is back; declared the other way round, the C library would keep the
        // test's zone for later tests.
        struct Reset {
            ~Reset() { ::tzset(); }
        } reset;
        // In a POSIX TZ value the offset is what must be added to local time to get UTC, so "-9"
        // means nine hours ahead of UTC.
        wq::testing::ScopedEnv env{"TZ", "JST-9"};
        Zone() { ::tzset(); }
    } zone;
    const AlarmSearchCriteria criteria = BuildCriteria(Default());
    EXPECT_EQ(SearchRefusal::None, criteria.refusal);
    // Local midnight on the 17th less nine hours falls on the day before, at 15:00. The end,
    // 13:05:09, becomes 04:05:09 on the same day.
    EXPECT_EQ(CString(u"2026-12-16 15:00:00"), criteria.fields[F::TriggerStart]);
    EXPECT_EQ(CString(u"2026-12-17 04:05:09"), criteria.fields[F::TriggerEnd]);
    for (size_t i = 0; i < F::FieldCount; ++i)
        if (i != F::TriggerStart && i != F::TriggerEnd) {
            EXPECT_TRUE(criteria.fields[i].IsEmpty()) << "field " << i;
        }
}

TEST(AlarmSearchCriteriaTest, TickedConditionsFillTheirFieldsWithPrioritiesInEitherOrder)
{
    AlarmSearchConditions c = Default();
    // Only the tick is removed; both trigger dates stay set. The empty TriggerStart below thus
    // shows that the tick decides, not the value.
    c.triggerTime = false;
    c.priority = true;
    // Given as from 7 to 3, the bounds are put in order: 3 becomes the low field and 7 the high
    // one.
    c.priorityFrom = u"7";
    c.priorityTo = u"3";
    c.status = true;
    c.statusEntry = 1;
    c.ruleName = true;
    c.ruleNameText = u"Door";
    // The text is filled in but its condition is not ticked, so it must not reach the Source
    // field.
    c.sourceText = u"not ticked";
    AlarmSearchCriteria criteria = BuildCriteria(c);
    EXPECT_EQ(CString(u"3"), criteria.fields[F::PriorityLow]);
    EXPECT_EQ(CString(u"7"), criteria.fields[F::PriorityHigh]);
    EXPECT_EQ(CString(u"PROGRESS"), criteria.fields[F::Status]);
    EXPECT_EQ(CString(u"Door"), criteria.fields[F::RuleName]);
    EXPECT_TRUE(criteria.fields[F::Source].IsEmpty());
    EXPECT_TRUE(criteria.fields[F::TriggerStart].IsEmpty());
    // With entry 1 giving PROGRESS above, the list positions 0, 1 and 2 stand for ACTIVE, PROGRESS
    // and INACTIVE.
    EXPECT_EQ(std::u16string(u"INACTIVE"), StatusRequestWord(2));
    EXPECT_EQ(std::u16string(u"ACTIVE"), StatusRequestWord(0));
}

TEST(AlarmSearchCriteriaTest, NoConditionOrAStartAfterItsEndIsRefused)
{
    AlarmSearchConditions none = Default();
    none.triggerTime = false;
    EXPECT_EQ(SearchRefusal::NoCondition, BuildCriteria(none).refusal);
    EXPECT_FALSE(none.Searchable());

    AlarmSearchConditions backwards = Default();
    // The period now starts at 13:05:09 and ends at 00:00:00 on the same day. Unlike reversed
    // priorities, reversed times are refused and not swapped.
    std::swap(backwards.triggerStart, backwards.triggerEnd);
    const AlarmSearchCriteria refused = BuildCriteria(backwards);
    EXPECT_EQ(SearchRefusal::StartAfterEnd, refused.refusal);
    EXPECT_TRUE(refused.fields[F::TriggerStart].IsEmpty());
    EXPECT_FALSE(RefusalMessage(refused.refusal).IsEmpty());
    EXPECT_TRUE(RefusalMessage(SearchRefusal::None).IsEmpty());
}

TEST(AlarmSearchCriteriaTest, StatusAndCompletedTimeExcludeEachOtherAndNoRecorderDisablesAll)
{
    AlarmSearchConditions c = Default();
    c.completedTime = true;
    // SetStatus hands back the changed conditions, so its result has to be assigned.
    c = SetStatus(c, true);
    EXPECT_FALSE(c.completedTime);
    // The number counts the entries of the recorder list with "All" among them: 3 means two
    // recorders, 1 means none.
    SearchControlStates states = ControlStates(c, 3);
    EXPECT_FALSE(states.completedCheck);
    EXPECT_TRUE(states.statusList);
    EXPECT_TRUE(states.searchButton);
    c = SetStatus(c, false);
    EXPECT_FALSE(c.completedTime); // still unticked
    EXPECT_TRUE(ControlStates(c, 3).completedCheck);

    const SearchControlStates none = ControlStates(c, 1); // "All" alone: no recorder
    // One expectation over four states: it fails as soon as a single one of them is enabled.
    EXPECT_FALSE(none.recorderList || none.checks || none.triggerPickers || none.searchButton);

    c.source = true; // Source alone does not make a search
    // The trigger time has to go, because by itself it would be enough to enable the search
    // button.
    c.triggerTime = false;
    EXPECT_FALSE(ControlStates(c, 3).searchButton);
    EXPECT_TRUE(ControlStates(c, 3).sourceEdit);
}

TEST(AlarmSearchCriteriaTest, ResetKeepsTheTriggerConditionAndRestoresTheDefaults)
{
    AlarmSearchConditions c = Default();
    c.triggerTime = false;
    c.status = c.priority = c.ruleName = true;
    c.statusEntry = 2;
    c.priorityFrom = u"1";
    c.ruleNameText = u"Door";
    // Both times are passed in, so the reset does not depend on the clock here. They lie a day
    // after those of Default(), which makes a date that was not reset show up.
    const COleDateTime midnight(2026, 12, 18, 0, 0, 0);
    const COleDateTime now(2026, 12, 18, 9, 30, 0);
    const AlarmSearchConditions reset = ResetConditions(c, midnight, now);
    EXPECT_FALSE(reset.triggerTime); // kept as it was
    EXPECT_FALSE(reset.status || reset.priority || reset.ruleName || reset.completedTime);
    EXPECT_EQ(0, reset.statusEntry);
    EXPECT_EQ(CString(u"5"), reset.priorityFrom);
    EXPECT_EQ(CString(u"9"), reset.priorityTo);
    EXPECT_TRUE(reset.ruleNameText.IsEmpty());
    EXPECT_EQ(midnight, reset.completedStart);
    EXPECT_EQ(now, reset.triggerEnd);
}

TEST(AlarmSearchCriteriaTest, EndsLeftAsResetFollowTheClockAndPickedOnesStay)
{
    const COleDateTime reset(2026, 12, 18, 9, 30, 0);
    const COleDateTime picked(2026, 12, 18, 9, 0, 0);
    const COleDateTime later(2026, 12, 18, 11, 45, 10);
    struct Case {
        const char* what;
        COleDateTime triggerEnd, completedEnd;
        COleDateTime expectedTrigger, expectedCompleted;
    };
    // Each end is judged by itself: in the second case the picked 09:00 stays while the other end
    // moves from 09:30 to 11:45:10.
    for (const Case& k : {Case{"both as reset", reset, reset, later, later},
                          Case{"the trigger end picked", picked, reset, picked, later},
                          Case{"both picked", picked, picked, picked, picked}}) {
        SCOPED_TRACE(k.what);
        AlarmSearchConditions c = Default();
        c.triggerEnd = k.triggerEnd;
        c.completedEnd = k.completedEnd;
        // An end that still equals its reset value counts as untouched and takes the last
        // argument, the present time.
        const AlarmSearchConditions searched = EndsFollowingNow(c, reset, reset, later);
        EXPECT_EQ(k.expectedTrigger, searched.triggerEnd);
        EXPECT_EQ(k.expectedCompleted, searched.completedEnd);
    }
    // A clock set back never pulls an end earlier.
    AlarmSearchConditions c = Default();
    c.triggerEnd = reset;
    // Here the present time is 09:00, earlier than the untouched end of 09:30, so the end stays at
    // 09:30.
    EXPECT_EQ(reset, EndsFollowingNow(c, reset, reset, picked).triggerEnd);
}

} // namespace
