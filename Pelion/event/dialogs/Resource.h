#pragma once

// Template and control identifiers of the event-log searches.

namespace pelion::event::res {

// Query-waiting dialog.
inline constexpr unsigned IDD_QUERY_WAITING = 524;
inline constexpr int IDC_QUERY_LIST = 1638;
inline constexpr int IDC_QUERY_STATUS = 2053;

// Event-log search dialog.
inline constexpr unsigned IDD_EVENT_LOG_SEARCH = 533;
inline constexpr int IDC_SEARCH_RECORDER = 1199;
inline constexpr int IDC_SEARCH_BY_TIME = 1302;
inline constexpr int IDC_SEARCH_FROM = 1356;
inline constexpr int IDC_SEARCH_TO = 1355;
inline constexpr int IDC_SEARCH_BY_CATEGORY = 1303;
inline constexpr int IDC_SEARCH_SYSTEM = 1300;
inline constexpr int IDC_SEARCH_USER = 1301;
inline constexpr int IDC_SEARCH_CAMERA = 1299;

// Event-log view.
inline constexpr unsigned IDD_EVENT_LOG_VIEW = 538;
inline constexpr int IDC_EVENT_REPORT = 1622;
inline constexpr int IDC_EVENT_EXPORT = 1007;

// Snapshot thumbnail.
inline constexpr unsigned IDD_SNAPSHOT_ITEM = 539;
inline constexpr int IDC_SNAPSHOT_PICTURE = 2074;
inline constexpr int IDC_SNAPSHOT_CAMERA = 2075;
inline constexpr int IDC_SNAPSHOT_TIME = 2073;

} // namespace pelion::event::res
