// The schedule pages' rules without a window: the weekly grid's entries both ways, its drag
// geometry, and the time texts that cross to the recorder, in a zone east of UTC.

#include "Pelion/settings/pages/ScheduleRules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace pelion::settings::schedules {
namespace {

using Entry = wq::CEleSchedule_Weekly;

// Checks the functions that the schedule pages build on, with plain values and no window or
// recorder. The weekly tests turn hour cells into begin, end and day entries and back, and pin the
// pixel layout that maps a drag to cells. The time tests run in a fixed UTC+8 zone, since their
// results depend on it, and the last test covers the entries, names and indexes of power
// schedules. Text and Select keep the tables short by writing entries as one string and cells as
// day and hour pairs.
std::string Text(const std::vector<Entry>& entries)
{
    std::string text;
    for (const Entry& e : entries)
        text += e.begin.ToUtf8() + "-" + e.end.ToUtf8() + "/" + e.day.ToUtf8() + " ";
    return text;
}

WeekCells Select(std::initializer_list<std::pair<int, int>> dayHours)
{
    // The braces start all cells as unselected. Pairs are day 0 (Sunday) to 6 and hour 0 to 23;
    // they are not checked here.
    WeekCells cells{};
    for (const auto& [day, hour] : dayHours)
        cells[size_t(CellIndex(day, hour))] = true;
    return cells;
}

// The grid is read day by day from column 0, so Sunday's entries come first although they are
// written as day 7. A gap in the hours ends a run, and so does the end of a day.
TEST(WeeklyGridRulesTest, RunsOfHoursBecomeEntriesSundayFirstWrittenAsDaySeven)
{
    struct Case {
        WeekCells cells;
        const char* entries;
    };
    const Case cases[] = {
        {{}, ""},
        // Monday 8 to 10 and 14: two entries.
        {Select({{1, 8}, {1, 9}, {1, 10}, {1, 14}}), "08:00:00-10:59:59/1 14:00:00-14:59:59/1 "},
        // Saturday's last hour and Sunday's first: Sunday comes first, as day 7.
        {Select({{6, 23}, {0, 0}}), "00:00:00-00:59:59/7 23:00:00-23:59:59/6 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(EntriesOfCells(c.cells)), c.entries);
        // The page's range count must agree with the number of entries that would be stored.
        EXPECT_EQ(CountRanges(c.cells), static_cast<int>(EntriesOfCells(c.cells).size()));
    }
    // A full day gives one entry ending at 23:59:59, not at 24:00:00, and Monday's hour stays
    // separate.
    WeekCells sunday{};
    for (int hour = 0; hour < kHours; ++hour)
        sunday[size_t(CellIndex(0, hour))] = true;
    sunday[size_t(CellIndex(1, 3))] = true;
    EXPECT_EQ(Text(EntriesOfCells(sunday)), "00:00:00-23:59:59/7 03:00:00-03:59:59/1 ");
}

// The reverse direction. An entry that cannot be understood selects no cells and raises no error,
// so one bad entry is simply absent from the grid.
TEST(WeeklyGridRulesTest, EntriesSelectTheirHoursAndBadOnesNothing)
{
    struct Case {
        const char16_t *begin, *end, *day;
        WeekCells cells;
    };
    const Case cases[] = {
        {u"08:00:00", u"10:59:59", u"1", Select({{1, 8}, {1, 9}, {1, 10}})},
        {u"22:00:00", u"23:59:59", u"7", Select({{0, 22}, {0, 23}})}, //< 7 is Sunday
        {u"5:00:00", u"5:59:59", u"0", Select({{0, 5}})},             //< and so is 0
        {u"10:00:00", u"08:59:59", u"2", {}},                          //< ends before it begins
        {u"08:00:00", u"09:59:59", u"8", {}},                          //< no such day
        {u"08:00:00", u"24:00:00", u"3", {}},                          //< no such hour
        {u"later", u"09:59:59", u"3", {}},
        {u"08:00:00", u"09:59:59", u"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellsOfEntries({Entry{c.begin, c.end, c.day}}), c.cells) << CString(c.begin).ToUtf8();
    // What the grid writes it reads back.
    const WeekCells painted = Select({{0, 0}, {0, 1}, {3, 12}, {6, 23}});
    EXPECT_EQ(CellsOfEntries(EntriesOfCells(painted)), painted);
}

TEST(WeeklyGridRulesTest, ADragCoversTheRectangleBetweenAnchorAndPointerEitherWay)
{
    // Tuesday 08:00 to Thursday 10:00, from the cells' insides.
    const CRect tuesday8 = CellRect(2, 8);
    const CRect thursday10 = CellRect(4, 10);
    // Dragging from either corner must give the same span, with first not greater than last.
    for (const auto& [from, to] : {std::pair{tuesday8.CenterPoint(), thursday10.CenterPoint()},
                                   std::pair{thursday10.CenterPoint(), tuesday8.CenterPoint()}}) {
        const CellSpan span = DragSpan(from, to);
        EXPECT_EQ(span.firstDay, 2);
        EXPECT_EQ(span.lastDay, 4);
        EXPECT_EQ(span.firstHour, 8);
        EXPECT_EQ(span.lastHour, 10);
    }
    // Cells are 70 wide and 18 high and start at 100,20. So cell (6, 23) begins at 100 + 6 * 70 =
    // 520 and 20 + 23 * 18 = 434.
    EXPECT_EQ(CellRect(0, 0), CRect(100, 20, 170, 38));
    EXPECT_EQ(CellRect(6, 23), CRect(520, 434, 590, 452));
    // Labels sit inside their row or column: row 2 spans 56 to 74 and its label 57 to 73; column 1
    // spans 170 to 240 and its header 175 to 235.
    EXPECT_EQ(HourLabelRect(2), CRect(5, 57, 95, 73));
    EXPECT_EQ(DayHeaderRect(1), CRect(175, 1, 235, 19));
    // Left and top edges belong to a cell, right and bottom edges do not: 100,20 is the first
    // pixel of the grid and 589,451 the last. Outside it the answer is -1.
    EXPECT_EQ(CellAt(CPoint(100, 20)), CellIndex(0, 0));
    EXPECT_EQ(CellAt(CPoint(99, 20)), -1);
    EXPECT_EQ(CellAt(CPoint(589, 451)), CellIndex(6, 23));
    // Left of the grid the division truncates toward zero: x 50 still counts as column 0, x 20 as
    // column -1, which has no cell.
    EXPECT_EQ(DragSpan(CPoint(50, 30), CPoint(150, 30)).firstDay, 0);
    EXPECT_EQ(DragSpan(CPoint(20, 30), CPoint(150, 30)).firstDay, -1);
}

// Holds the process in UTC+8 for one test and then puts the former zone back, so that tests run
// later in the same process are not affected. tzset follows each change to make the C library read
// it.
class EastOfUtc : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* zone = std::getenv("TZ"))
            m_saved = zone;
        setenv("TZ", "CST-8", 1); // UTC+8, no daylight saving time
        tzset();
    }
    void TearDown() override
    {
        if (m_saved.empty())
            unsetenv("TZ");
        else
            setenv("TZ", m_saved.c_str(), 1);
        tzset();
    }

private:
    std::string m_saved;
};

SYSTEMTIME Fields(int year, int month, int day, int hour, int minute)
{
    // Seconds and the day of the week stay zero, and nothing is normalised or checked.
    SYSTEMTIME t{};
    t.wYear = WORD(year);
    t.wMonth = WORD(month);
    t.wDay = WORD(day);
    t.wHour = WORD(hour);
    t.wMinute = WORD(minute);
    return t;
}

TEST_F(EastOfUtc, MomentsCrossAsUtcTextsAndReadBackAsTheSameLocalTime)
{
    // 00:30 local on 5 March is 16:30 UTC on 4 March.
    const std::optional<CTime> moment = LocalMoment(Fields(2027, 3, 5, 0, 0), Fields(2000, 1, 1, 0, 30));
    ASSERT_TRUE(moment.has_value());
    EXPECT_EQ(UtcMinuteText(*moment), CString(u"2027-03-04 16:30:00"));
    const std::optional<CTime> back = ParseUtcText(u"2027-03-04 16:30:00");
    ASSERT_TRUE(back.has_value());
    const SYSTEMTIME local = LocalFields(*back);
    EXPECT_EQ(local.wYear, 2027);
    EXPECT_EQ(local.wMonth, 3);
    EXPECT_EQ(local.wDay, 5);
    EXPECT_EQ(local.wHour, 0);
    EXPECT_EQ(local.wMinute, 30);
    // Refused in turn: nothing at all, a date without a time, a month 13, and a minute that is not
    // a number.
    for (const char16_t* bad : {u"", u"2027-03-04", u"2027-13-04 16:30:00", u"2027-03-04 16:3x:00"})
        EXPECT_FALSE(ParseUtcText(bad).has_value()) << CString(bad).ToUtf8();
    // A time of day stays local: it is written as picked.
    EXPECT_EQ(LocalTimeOfDayText(Fields(2000, 1, 1, 3, 30)), CString(u"03:30:00"));
    // A time of day has no date of its own, so the result carries one in the year 2000. A text
    // without seconds is refused, as the last check shows.
    const std::optional<SYSTEMTIME> picked = TimeOfDayOf(u"03:30:00");
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->wHour, 3);
    EXPECT_EQ(picked->wMinute, 30);
    EXPECT_EQ(picked->wYear, 2000);
    EXPECT_FALSE(TimeOfDayOf(u"3:30").has_value());
}

TEST(PowerScheduleRulesTest, DaysKeywordsAndRemoteControlPlaces)
{
    std::array<bool, kDays> days{};
    days[0] = true; // Sunday
    days[3] = true; // Wednesday
    // Begin and end are equal because a power action happens at a moment, not over a span. Sunday
    // again comes first, as day 7.
    EXPECT_EQ(Text(PowerWeeklyEntries(days, u"03:30:00")), "03:30:00-03:30:00/7 03:30:00-03:30:00/3 ");
    // Both 7 and 0 mean Sunday's box. "12" must give -1, so the whole text counts and not just its
    // first digit.
    for (const auto& [day, box] : std::vector<std::pair<const char16_t*, int>>{
             {u"7", 0}, {u"0", 0}, {u"1", 1}, {u"6", 6}, {u"8", -1}, {u"", -1}, {u"12", -1}})
        EXPECT_EQ(DayBoxOf(day), box) << CString(day).ToUtf8();

    wq::CEleSchedule reboot(nullptr, wq::GUI_TYPE_RPC);
    reboot.tag = u"wq:weekly_sched";
    reboot.type = u"WEEKLYONCE";
    reboot.SetName(u"reboot_orvalis_weekly_schedule_template");
    // The same schedule matches action 1 and not action 0: the name must contain the keyword of
    // the action asked for.
    EXPECT_TRUE(IsActionSchedule(reboot, 1));
    EXPECT_FALSE(IsActionSchedule(reboot, 0));
    reboot.SetName(u"REBOOT_ORVALIS_weekly"); // the keyword's case counts
    EXPECT_FALSE(IsActionSchedule(reboot, 1));
    // The name holds the right keyword here, but the schedule is of the normal kind with type
    // "Weekly", so the name alone must not be enough.
    wq::CEleSchedule recording(nullptr, wq::GUI_TYPE_NORMAL);
    recording.tag = u"wq:weekly_sched";
    recording.type = u"Weekly";
    recording.SetName(u"reboot_orvalis hours");
    EXPECT_FALSE(IsActionSchedule(recording, 1)) << "a recording schedule is no power schedule";

    // Indexes 0 to 2 map to 2 * (index + 1), and the next one has no place and gives -1.
    EXPECT_EQ(RemoteControlIndex(0), 2);
    EXPECT_EQ(RemoteControlIndex(1), 4);
    EXPECT_EQ(RemoteControlIndex(2), 6);
    EXPECT_EQ(RemoteControlIndex(3), -1);
}

} // namespace
} // namespace pelion::settings::schedules
