#pragma once

// The rules of the schedule pages that need no window: the weekly grid's cells and their entries,
// its drag geometry, and the time texts that cross to the recorder (date ranges and once moments
// as UTC, recurring times of day as local time). The grid and the pages only draw and forward
// input; everything they decide is decided here, so that the tests run without a window.
//
// Thread: any; nothing here keeps state.

#include "TarselKernel/elements/CEleSchedule.h"
#include "platform/afx/AfxTime.h"
#include "platform/mfc/Geometry.h"

#include <array>
#include <optional>
#include <vector>

namespace pelion::settings::schedules {

inline constexpr int kDays = 7;   //< columns: 0 Sunday, 1 Monday ... 6 Saturday
inline constexpr int kHours = 24; //< rows
inline constexpr int kGridLeft = 100;
inline constexpr int kGridTop = 20;
inline constexpr int kCellWidth = 70;
inline constexpr int kCellHeight = 18;

/** One flag per day and hour, day by day (Sunday first): cell `day * 24 + hour`. */
using WeekCells = std::array<bool, kDays * kHours>;

inline int CellIndex(int day, int hour) { return day * kHours + hour; }

/** The cell of day column `day` and hour row `hour` in client pixels. */
CRect CellRect(int day, int hour);
/** The hour label of row `hour` and the day header of column `day`. */
CRect HourLabelRect(int hour);
CRect DayHeaderRect(int day);
/** The area where the pointer shows the hand. */
CRect GridArea();

/** The cells a drag from `anchor` to `point` covers: columns and rows from the smaller to the
 *  larger coordinate, each `(coordinate - origin) / size` truncated toward zero. Values outside
 *  the grid name no cell. */
struct CellSpan {
    int firstDay = 0, lastDay = -1, firstHour = 0, lastHour = -1;
    bool Contains(int day, int hour) const
    {
        return day >= firstDay && day <= lastDay && hour >= firstHour && hour <= lastHour;
    }
};
CellSpan DragSpan(CPoint anchor, CPoint point);
/** The first cell (column by column, hour by hour) whose rectangle holds the point; -1 for none. */
int CellAt(CPoint point);

/** The cells the entries select: day "0" and "7" are Sunday, "1" to "6" Monday to Saturday;
 *  an entry whose times cannot be read, whose day is outside 0 to 7 or whose end hour is before
 *  its begin hour selects nothing. */
WeekCells CellsOfEntries(const std::vector<wq::CEleSchedule_Weekly>& entries);
/** One entry per run of selected hours, column by column from Sunday: begin "HH:00:00", end
 *  "HH:59:59", day "1" to "6" for Monday to Saturday and "7" for Sunday. */
std::vector<wq::CEleSchedule_Weekly> EntriesOfCells(const WeekCells& cells);
/** The number of entries `EntriesOfCells` would give. */
int CountRanges(const WeekCells& cells);

/** The hour of a "H:MM:SS" text; none when it names no time of day. */
std::optional<int> HourOf(const CString& text);

// ---- time texts ------------------------------------------------------------------------------

/** A recorder's UTC text "YYYY-MM-DD hh:mm:ss", read at its fixed positions; none when it
 *  names no time. */
std::optional<CTime> ParseUtcText(const CString& text);
/** The moment as the recorder's UTC text with the seconds written as "00". */
CString UtcMinuteText(CTime moment);
/** The local moment of a date and a time of day (seconds 0); none when they name no time. */
std::optional<CTime> LocalMoment(const SYSTEMTIME& date, const SYSTEMTIME& timeOfDay);
/** A local time of day "HH:MM:00". */
CString LocalTimeOfDayText(const SYSTEMTIME& timeOfDay);
/** The picker value of a "HH:MM:SS" text read at its fixed positions as local time on
 *  1 January 2000; none when it names no time of day. */
std::optional<SYSTEMTIME> TimeOfDayOf(const CString& text);
/** The local calendar fields of a moment. */
SYSTEMTIME LocalFields(CTime moment);

// ---- power schedules -------------------------------------------------------------------------

/** The keyword that marks a power action's templates in their names (0 restart the service,
 *  1 reboot, 2 shut down); empty for another action. */
const WCHAR* ActionKeyword(int action);
/** Whether the schedule is one of the action's templates (a power schedule whose name holds the
 *  keyword, case-sensitive). */
bool IsActionSchedule(const wq::CEleSchedule& schedule, int action);

/** The weekly entries of ticked day boxes (box 0 Sunday ... 6 Saturday), Sunday first, each at
 *  the local time of day `time` ("HH:MM:00" begin and end), Sunday written as day "7". */
std::vector<wq::CEleSchedule_Weekly> PowerWeeklyEntries(const std::array<bool, kDays>& days, const CString& time);
/** The day box of a weekly entry's day text: "0" and "7" Sunday (0), "1" to "6" Monday to
 *  Saturday; -1 for another text. */
int DayBoxOf(const CString& day);

/** The index of a power action's schedule id among the recorder's seven remote-control texts
 *  (`config_id` first); -1 for another action. */
int RemoteControlIndex(int action);

} // namespace pelion::settings::schedules
