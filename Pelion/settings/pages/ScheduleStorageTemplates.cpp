// The templates of the schedule, power schedule, volume and channel storage pages, in dialog
// units of the 8-point dialog font (about 1.5 by 1.6 pixels a unit): the weekly grid needs a
// placeholder of at least 590 by 452 pixels, the embedded volume page 750 by 400.

#include "Pelion/settings/pages/ScheduleStorageResources.h"
#include "platform/mfc/ListCtrl.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

constexpr DWORD kStoragePage = WS_CHILD;
constexpr const WCHAR* kStorageDatePicker = u"SysDateTimePick32";
constexpr const WCHAR* kStorageListView = u"SysListView32";
constexpr DWORD kStorageFrame = 0x0007;      // SS_BLACKFRAME

DialogTemplate StoragePage(UINT id, int cx, int cy, std::vector<DialogItem> items)
{
    return DialogEx(id, u"", kStoragePage, cx, cy, std::move(items));
}

DialogTemplate SchedulePage()
{
    return StoragePage(IDD_SCHEDULE_PAGE, 420, 400, {
        LText(u"@#Schedule Name:@@1-20-090219", IDC_SCHEDULE_NAME_LABEL, 10, 10, 70, 10),
        EditText(IDC_SCHEDULE_NAME, 85, 8, 150, 13),
        LText(u"@#Schedule Type:@@1-20-090219", IDC_SCHEDULE_TYPE_LABEL, 10, 28, 70, 10),
        RadioButton(u"@#Date@@1-20-090219", IDC_SCHEDULE_DATE, 85, 28, 60, 10, WS_TABSTOP | WS_GROUP),
        RadioButton(u"@#Weekly@@1-20-090219", IDC_SCHEDULE_WEEKLY, 150, 28, 60, 10),
        GroupBox(u"@#Date@@1-20-090219", IDC_SCHEDULE_DATE_GROUP, 7, 44, 406, 40),
        LText(u"@#Start Time:@@1-20-090219", IDC_SCHEDULE_START_LABEL, 15, 62, 55, 10),
        Control(u"", IDC_SCHEDULE_START, kStorageDatePicker, WS_TABSTOP, 72, 60, 110, 13),
        LText(u"@#End Time:@@1-20-090219", IDC_SCHEDULE_END_LABEL, 205, 62, 55, 10),
        Control(u"", IDC_SCHEDULE_END, kStorageDatePicker, WS_TABSTOP, 262, 60, 110, 13),
        GroupBox(u"@#Weekly@@1-20-090219", IDC_SCHEDULE_WEEKLY_GROUP, 7, 90, 406, 300),
        LText(u"", IDC_SCHEDULE_GRID_PLACE, 12, 102, 396, 282),
    });
}

DialogTemplate PowerSchedulePage()
{
    constexpr DWORD time = 0x0009; // DTS_TIMEFORMAT | DTS_UPDOWN
    constexpr DWORD date = 0x0000; // DTS_SHORTDATEFORMAT
    std::vector<DialogItem> items = {
        LText(u"@#Schedule Type:@@1-91-091119", IDC_POWER_TYPE_LABEL, 10, 10, 60, 10),
        RadioButton(u"@#Disabled@@1-91-091119", IDC_POWER_DISABLED, 75, 10, 60, 10, WS_TABSTOP | WS_GROUP),
        RadioButton(u"@#Once@@1-91-091119", IDC_POWER_ONCE, 140, 10, 50, 10),
        RadioButton(u"@#Weekly Recurrence@@1-91-091119", IDC_POWER_WEEKLY, 195, 10, 90, 10),
        RadioButton(u"@#Monthly Recurrence@@1-91-091119", IDC_POWER_MONTHLY, 290, 10, 100, 10),
        GroupBox(u"@#Once@@1-91-091119", IDC_POWER_ONCE_GROUP, 7, 28, 400, 40),
        LText(u"@#Time:@@1-91-091119", IDC_STATIC, 15, 46, 30, 10),
        Control(u"", IDC_POWER_ONCE_TIME, kStorageDatePicker, WS_TABSTOP | time, 48, 44, 60, 13),
        LText(u"@#Date:@@1-91-091119", IDC_STATIC, 125, 46, 30, 10),
        Control(u"", IDC_POWER_ONCE_DATE, kStorageDatePicker, WS_TABSTOP | date, 158, 44, 80, 13),
        GroupBox(u"@#Weekly Recurrence@@1-91-091119", IDC_POWER_WEEKLY_GROUP, 7, 74, 400, 66),
        LText(u"@#Time:@@1-91-091119", IDC_STATIC, 15, 92, 30, 10),
        Control(u"", IDC_POWER_WEEKLY_TIME, kStorageDatePicker, WS_TABSTOP | time, 48, 90, 60, 13),
        LText(u"@#Day of the Week:@@1-91-091119", IDC_STATIC, 15, 110, 70, 10),
        GroupBox(u"@#Monthly Recurrence@@1-91-091119", IDC_POWER_MONTHLY_GROUP, 7, 146, 400, 40),
        LText(u"@#Time:@@1-91-091119", IDC_STATIC, 15, 164, 30, 10),
        Control(u"", IDC_POWER_MONTHLY_TIME, kStorageDatePicker, WS_TABSTOP | time, 48, 162, 60, 13),
        LText(u"@#Day of Month:@@1-91-091119", IDC_STATIC, 125, 164, 60, 10),
        ComboBox(IDC_POWER_MONTH_DAY, 188, 162, 40, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
    };
    // The day boxes from Monday to Sunday, as the week is read on the page.
    const std::pair<const WCHAR*, int> days[] = {
        {u"@#Monday@@1-91-091119", IDC_POWER_MONDAY},     {u"@#Tuesday@@1-91-091119", IDC_POWER_TUESDAY},
        {u"@#Wednesday@@1-91-091119", IDC_POWER_WEDNESDAY}, {u"@#Thursday@@1-91-091119", IDC_POWER_THURSDAY},
        {u"@#Friday@@1-91-091119", IDC_POWER_FRIDAY},     {u"@#Saturday@@1-91-091119", IDC_POWER_SATURDAY},
        {u"@#Sunday@@1-91-091119", IDC_POWER_SUNDAY},
    };
    int x = 12;
    for (const auto& [text, id] : days) {
        items.push_back(CheckBox(text, id, x, 123, 55, 10));
        x += 56;
    }
    return StoragePage(IDD_POWER_SCHEDULE_PAGE, 420, 196, std::move(items));
}

DialogTemplate VolumePage()
{
    constexpr DWORD list = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    return StoragePage(IDD_VOLUME_PAGE, 500, 240, {
        LText(u"@#Volume Name:@@1-22-090219", IDC_VOLUME_NAME_LABEL, 10, 10, 60, 10),
        EditText(IDC_VOLUME_NAME, 72, 8, 150, 13, ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP),
        LText(u"", IDC_VOLUME_SUMMARY, 232, 10, 258, 10),
        Control(u"", IDC_VOLUME_DISKS, kStorageListView, list, 10, 26, 480, 52),
        Control(u"", IDC_VOLUME_CHANNELS, kStorageListView, list, 10, 82, 480, 70),
        LText(u"@#Detail:@@1-22-090219", IDC_VOLUME_DETAIL_LABEL, 10, 156, 60, 10),
        Hidden(Control(u"", IDC_VOLUME_BAR, u"STATIC", kStorageFrame, 10, 166, 480, 64)),
    });
}

DialogTemplate ChannelStoragePage()
{
    return StoragePage(IDD_CHANNEL_STORAGE_PAGE, 520, 440, {
        Hidden(PushButton(u"@#Assign Storage@@1-22-090219", IDC_STORAGE_ASSIGN, 10, 10, 90, 14)),
        Hidden(PushButton(u"@#Remove Storage@@1-22-090219", IDC_STORAGE_REMOVE, 10, 250, 90, 14)),
    });
}

} // namespace

std::vector<DialogTemplate> ScheduleStorageTemplates()
{
    std::vector<DialogTemplate> t;
    t.push_back(SchedulePage());
    t.push_back(PowerSchedulePage());
    t.push_back(VolumePage());
    t.push_back(ChannelStoragePage());
    return t;
}

} // namespace pelion::settings
