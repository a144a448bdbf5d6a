#pragma once

// Template and control identifiers of the schedule pages, the volume page and the channel storage
// page. Their templates are in ScheduleStorageTemplates.cpp.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings {

/** The templates of the schedule, power schedule, volume and channel storage pages. */
std::vector<wq::mfc::DialogTemplate> ScheduleStorageTemplates();

} // namespace pelion::settings

namespace pelion::settings::res {

// Recording schedule page.
inline constexpr unsigned IDD_SCHEDULE_PAGE = 621;
inline constexpr int IDC_SCHEDULE_NAME = 1551;
inline constexpr int IDC_SCHEDULE_NAME_LABEL = 2068;
inline constexpr int IDC_SCHEDULE_TYPE_LABEL = 2069;
inline constexpr int IDC_SCHEDULE_DATE = 1757;
inline constexpr int IDC_SCHEDULE_WEEKLY = 1784;
inline constexpr int IDC_SCHEDULE_START = 1361;
inline constexpr int IDC_SCHEDULE_END = 1359;
inline constexpr int IDC_SCHEDULE_START_LABEL = 2066;
inline constexpr int IDC_SCHEDULE_END_LABEL = 2065;
inline constexpr int IDC_SCHEDULE_DATE_GROUP = 2064;
inline constexpr int IDC_SCHEDULE_WEEKLY_GROUP = 2070;
inline constexpr int IDC_SCHEDULE_GRID_PLACE = 2067;

// Power schedule page (one power action of the recorder).
inline constexpr unsigned IDD_POWER_SCHEDULE_PAGE = 722;
inline constexpr int IDC_POWER_DISABLED = 2592;
inline constexpr int IDC_POWER_ONCE = 2560;
inline constexpr int IDC_POWER_WEEKLY = 1784;
inline constexpr int IDC_POWER_MONTHLY = 2565;
inline constexpr int IDC_POWER_TYPE_LABEL = 2593;
inline constexpr int IDC_POWER_ONCE_TIME = 2563;
inline constexpr int IDC_POWER_ONCE_DATE = 2562;
inline constexpr int IDC_POWER_ONCE_GROUP = 41;
inline constexpr int IDC_POWER_WEEKLY_TIME = 2561;
inline constexpr int IDC_POWER_WEEKLY_GROUP = 44;
inline constexpr int IDC_POWER_SUNDAY = 2558;
inline constexpr int IDC_POWER_MONDAY = 2552;
inline constexpr int IDC_POWER_TUESDAY = 2553;
inline constexpr int IDC_POWER_WEDNESDAY = 2554;
inline constexpr int IDC_POWER_THURSDAY = 2555;
inline constexpr int IDC_POWER_FRIDAY = 2556;
inline constexpr int IDC_POWER_SATURDAY = 2557;
inline constexpr int IDC_POWER_MONTHLY_TIME = 2564;
inline constexpr int IDC_POWER_MONTH_DAY = 2559;
inline constexpr int IDC_POWER_MONTHLY_GROUP = 47;

// Volume page.
inline constexpr unsigned IDD_VOLUME_PAGE = 622;
inline constexpr int IDC_VOLUME_NAME = 1598;
inline constexpr int IDC_VOLUME_NAME_LABEL = 2093;
inline constexpr int IDC_VOLUME_DISKS = 1633;
inline constexpr int IDC_VOLUME_CHANNELS = 1630;
inline constexpr int IDC_VOLUME_SUMMARY = 2095;
inline constexpr int IDC_VOLUME_BAR = 2092;
inline constexpr int IDC_VOLUME_DETAIL_LABEL = 2094;

// Channel storage page.
inline constexpr unsigned IDD_CHANNEL_STORAGE_PAGE = 604;
inline constexpr int IDC_STORAGE_ASSIGN = 1026;
inline constexpr int IDC_STORAGE_REMOVE = 1049;
inline constexpr int IDC_STORAGE_TABS = 1527;

} // namespace pelion::settings::res
