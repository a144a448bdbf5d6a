#include "Pelion/settings/pages/ScheduleRules.h"

#include <cstdio>
#include <ctime>

namespace pelion::settings::schedules {

namespace {

/** The decimal number of `count` digits at `at`; -1 when a character there is no digit. */
int ScheduleDigitsAt(const CString& text, int at, int count)
{
    if (at + count > text.GetLength())
        return -1;
    int value = 0;
    for (int i = at; i < at + count; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return -1;
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

/** Integer division truncating toward zero, as the grid's drag rule counts. */
int ScheduleTruncatedDiv(int value, int divisor) { return value / divisor; }

CString ScheduleFormat(const char* format, int a, int b = 0)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return CString(buffer);
}

} // namespace

CRect CellRect(int day, int hour)
{
    const int left = kGridLeft + kCellWidth * day;
    const int top = kGridTop + kCellHeight * hour;
    return CRect(left, top, left + kCellWidth, top + kCellHeight);
}

CRect HourLabelRect(int hour) { return CRect(5, 21 + kCellHeight * hour, 95, 37 + kCellHeight * hour); }

CRect DayHeaderRect(int day) { return CRect(105 + kCellWidth * day, 1, 165 + kCellWidth * day, 19); }

CRect GridArea() { return CRect(kGridLeft, kGridTop, 590, 452); }

CellSpan DragSpan(CPoint anchor, CPoint point)
{
    CellSpan span;
    span.firstDay = ScheduleTruncatedDiv(std::min(anchor.x, point.x) - kGridLeft, kCellWidth);
    span.lastDay = ScheduleTruncatedDiv(std::max(anchor.x, point.x) - kGridLeft, kCellWidth);
    span.firstHour = ScheduleTruncatedDiv(std::min(anchor.y, point.y) - kGridTop, kCellHeight);
    span.lastHour = ScheduleTruncatedDiv(std::max(anchor.y, point.y) - kGridTop, kCellHeight);
    return span;
}

int CellAt(CPoint point)
{
    for (int day = 0; day < kDays; ++day)
        for (int hour = 0; hour < kHours; ++hour)
            if (CellRect(day, hour).PtInRect(point))
                return CellIndex(day, hour);
    return -1;
}

std::optional<int> HourOf(const CString& text)
{
    // "H:MM:SS" or "HH:MM:SS"; the hour 0 to 23, minutes and seconds below 60.
    const int colon = text.Find(u':');
    if (colon < 1 || colon > 2)
        return std::nullopt;
    const int hour = ScheduleDigitsAt(text, 0, colon);
    const int minute = ScheduleDigitsAt(text, colon + 1, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    if (text.GetLength() > colon + 3) {
        if (text[colon + 3] != u':')
            return std::nullopt;
        const int second = ScheduleDigitsAt(text, colon + 4, 2);
        if (second < 0 || second > 59 || text.GetLength() != colon + 6)
            return std::nullopt;
    }
    return hour;
}

WeekCells CellsOfEntries(const std::vector<wq::CEleSchedule_Weekly>& entries)
{
    WeekCells cells{};
    for (const wq::CEleSchedule_Weekly& entry : entries) {
        const std::optional<int> begin = HourOf(entry.begin);
        const std::optional<int> end = HourOf(entry.end);
        const int day = entry.day.IsEmpty() ? -1 : ScheduleDigitsAt(entry.day, 0, entry.day.GetLength());
        if (!begin || !end || day < 0 || day > 7 || *end < *begin)
            continue;
        const int column = day == 7 ? 0 : day;
        for (int hour = *begin; hour <= *end; ++hour)
            cells[size_t(CellIndex(column, hour))] = true;
    }
    return cells;
}

std::vector<wq::CEleSchedule_Weekly> EntriesOfCells(const WeekCells& cells)
{
    std::vector<wq::CEleSchedule_Weekly> entries;
    for (int day = 0; day < kDays; ++day) {
        for (int hour = 0; hour < kHours; ++hour) {
            if (!cells[size_t(CellIndex(day, hour))])
                continue;
            const int first = hour;
            while (hour + 1 < kHours && cells[size_t(CellIndex(day, hour + 1))])
                ++hour;
            entries.push_back(wq::CEleSchedule_Weekly{ScheduleFormat("%02d:00:00", first),
                                                      ScheduleFormat("%02d:59:59", hour),
                                                      ScheduleFormat("%d", day == 0 ? 7 : day)});
        }
    }
    return entries;
}

int CountRanges(const WeekCells& cells) { return static_cast<int>(EntriesOfCells(cells).size()); }

// ---- time texts ------------------------------------------------------------------------------

std::optional<CTime> ParseUtcText(const CString& text)
{
    std::tm fields{};
    fields.tm_year = ScheduleDigitsAt(text, 0, 4) - 1900;
    fields.tm_mon = ScheduleDigitsAt(text, 5, 2) - 1;
    fields.tm_mday = ScheduleDigitsAt(text, 8, 2);
    fields.tm_hour = ScheduleDigitsAt(text, 11, 2);
    fields.tm_min = ScheduleDigitsAt(text, 14, 2);
    fields.tm_sec = ScheduleDigitsAt(text, 17, 2);
    if (fields.tm_year < 0 || fields.tm_mon < 0 || fields.tm_mon > 11 || fields.tm_mday < 1 || fields.tm_mday > 31 ||
        fields.tm_hour < 0 || fields.tm_hour > 23 || fields.tm_min < 0 || fields.tm_min > 59 || fields.tm_sec < 0 ||
        fields.tm_sec > 60)
        return std::nullopt;
    return CTime(static_cast<int64_t>(timegm(&fields)));
}

CString UtcMinuteText(CTime moment) { return moment.FormatGmt(u"%Y-%m-%d %H:%M:00"); }

std::optional<CTime> LocalMoment(const SYSTEMTIME& date, const SYSTEMTIME& timeOfDay)
{
    try {
        return CTime(date.wYear, date.wMonth, date.wDay, timeOfDay.wHour, timeOfDay.wMinute, 0);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

CString LocalTimeOfDayText(const SYSTEMTIME& timeOfDay)
{
    return ScheduleFormat("%02d:%02d:00", timeOfDay.wHour, timeOfDay.wMinute);
}

std::optional<SYSTEMTIME> TimeOfDayOf(const CString& text)
{
    const int hour = ScheduleDigitsAt(text, 0, 2);
    const int minute = ScheduleDigitsAt(text, 3, 2);
    const int second = ScheduleDigitsAt(text, 6, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    SYSTEMTIME time{};
    time.wYear = 2000;
    time.wMonth = 1;
    time.wDay = 1;
    time.wDayOfWeek = 6; // 1 January 2000 was a Saturday
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    return time;
}

SYSTEMTIME LocalFields(CTime moment)
{
    SYSTEMTIME fields{};
    moment.GetAsSystemTime(fields);
    return fields;
}

// ---- power schedules -------------------------------------------------------------------------

const WCHAR* ActionKeyword(int action)
{
    switch (action) {
    case 0:
        return u"restart_service";
    case 1:
        return u"reboot_orvalis";
    case 2:
        return u"shutdown_orvalis";
    default:
        return u"";
    }
}

bool IsActionSchedule(const wq::CEleSchedule& schedule, int action)
{
    const WCHAR* keyword = ActionKeyword(action);
    return *keyword != 0 && schedule.IsRPCSchedule() && schedule.GetName().Find(keyword) >= 0;
}

std::vector<wq::CEleSchedule_Weekly> PowerWeeklyEntries(const std::array<bool, kDays>& days, const CString& time)
{
    std::vector<wq::CEleSchedule_Weekly> entries;
    for (int box = 0; box < kDays; ++box)
        if (days[size_t(box)])
            entries.push_back(wq::CEleSchedule_Weekly{time, time, ScheduleFormat("%d", box == 0 ? 7 : box)});
    return entries;
}

int DayBoxOf(const CString& day)
{
    if (day.GetLength() != 1 || day[0] < u'0' || day[0] > u'7')
        return -1;
    const int number = day[0] - u'0';
    return number == 7 ? 0 : number;
}

int RemoteControlIndex(int action) { return action >= 0 && action <= 2 ? 2 + 2 * action : -1; }

} // namespace pelion::settings::schedules
