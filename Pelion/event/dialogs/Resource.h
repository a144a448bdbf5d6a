/*
 * Numbers tying the code to the dialog templates: a template identifier comes first in its group,
 * followed by control identifiers used with it. A control is looked up inside one dialog window,
 * so a value needs to be unique only there: 1199, 1356 and 1355 serve both the event-log search
 * and the object search. Change a value only together with its template, or the lookup finds no
 * control or the wrong one.
 */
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
// From is the higher number here, 1356 against 1355, so the pair cannot be walked upwards as
// start, then end.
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

// Missing- and foreign-object search conditions (a child of the alarm side tab).
inline constexpr unsigned IDD_OBJECT_SEARCH = 658;
inline constexpr int IDC_OBJECT_RECORDER = 1199;
inline constexpr int IDC_OBJECT_CAMERA = 1200;
inline constexpr int IDC_OBJECT_FROM = 1356;
inline constexpr int IDC_OBJECT_TO = 1355;
inline constexpr int IDC_OBJECT_SENSITIVITY = 2159;
inline constexpr int IDC_OBJECT_MIN_INTERVAL = 2157;
inline constexpr int IDC_OBJECT_HITS = 2158;
inline constexpr int IDC_OBJECT_PREVIEW_OSD = 2155;
inline constexpr int IDC_OBJECT_STOP_WHEN_FOUND = 2156;
inline constexpr int IDC_OBJECT_SETUP = 2154;
// The setup dialog looks up this same identifier in its own template to place its player.
inline constexpr int IDC_VIEWER_FRAME = 2058;

// Setup of an object search (modal).
inline constexpr unsigned IDD_SEARCH_CONDITION = 662;
inline constexpr int IDC_LEGEND_FIRST = 2209;
inline constexpr int IDC_LEGEND_MIN = 2210;
inline constexpr int IDC_LEGEND_MAX = 2211;
inline constexpr int IDC_CONDITION_START = 2228;
inline constexpr int IDC_CONDITION_END = 2229;
inline constexpr int IDC_CONDITION_SENSITIVITY_LABEL = 2183;
inline constexpr int IDC_CONDITION_SLIDER = 2182;
// Same value as IDC_OBJECT_SENSITIVITY, in a different template.
inline constexpr int IDC_CONDITION_SENSITIVITY = 2159;
inline constexpr int IDC_CONDITION_MIN_INTERVAL = 2230;
inline constexpr int IDC_CONDITION_HITS = 2231;

} // namespace pelion::event::res
