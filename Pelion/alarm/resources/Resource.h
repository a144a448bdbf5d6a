/*
 * Identifiers that tie each dialog template to the code working on its controls: the template
 * places a control under a number, and the dialog class finds it by the same one. Control numbers
 * have to be unique within one dialog, so that a lookup or a click notification reaches a single
 * control.
 */
#pragma once

// Template and control identifiers of the alarm page's dialogs.

namespace pelion::alarm::res {

// Alarm detail and acknowledge dialog.
inline constexpr unsigned IDD_ALARM_ACT = 500;
inline constexpr int IDC_ACT_ATTRIBUTES = 1624;
inline constexpr int IDC_ACT_CLIPS = 1623;
inline constexpr int IDC_ACT_DESCRIPTION = 1524;
inline constexpr int IDC_ACT_INSTRUCTION = 1537;
inline constexpr int IDC_ACT_COMMENT = 1498;
inline constexpr int IDC_ACT_PREVIOUS = 1046;
inline constexpr int IDC_ACT_NEXT = 1044;
inline constexpr int IDC_ACT_REFRESH = 1048;
inline constexpr int IDC_ACT_ACKNOWLEDGE = 1000;
inline constexpr int IDC_ACT_CLOSE = 1033;

// Alarm search conditions.
inline constexpr unsigned IDD_ALARM_SEARCH = 486;
inline constexpr int IDC_AS_RECORDER = 1199;
inline constexpr int IDC_AS_STATUS_CHECK = 1270;
inline constexpr int IDC_AS_STATUS = 1134;
inline constexpr int IDC_AS_PRIORITY_CHECK = 1296;
// The upper bound has the smaller number (1211 against 1212), and the End pickers likewise sit one
// below their Start pickers. Use the names rather than arithmetic on a neighbour.
inline constexpr int IDC_AS_PRIORITY_FROM = 1212;
inline constexpr int IDC_AS_PRIORITY_TO = 1211;
inline constexpr int IDC_AS_TRIGGER_CHECK = 1298;
inline constexpr int IDC_AS_TRIGGER_START = 1354;
inline constexpr int IDC_AS_TRIGGER_END = 1353;
inline constexpr int IDC_AS_COMPLETED_CHECK = 1293;
inline constexpr int IDC_AS_COMPLETED_START = 1352;
inline constexpr int IDC_AS_COMPLETED_END = 1351;
inline constexpr int IDC_AS_RULE_CHECK = 1295;
inline constexpr int IDC_AS_RULE = 1576;
inline constexpr int IDC_AS_SOURCE_CHECK = 1297;
inline constexpr int IDC_AS_SOURCE = 1577;
inline constexpr int IDC_AS_DESCRIPTION_CHECK = 1294;
inline constexpr int IDC_AS_DESCRIPTION = 1575;
// The search dialog enables the first Add, Remove and list group with the rule name and the second
// with the source.
inline constexpr int IDC_AS_ADD1 = 1058;
inline constexpr int IDC_AS_REMOVE1 = 1059;
inline constexpr int IDC_AS_ADD2 = 1060;
inline constexpr int IDC_AS_REMOVE2 = 1061;
inline constexpr int IDC_AS_LIST1 = 1642;
inline constexpr int IDC_AS_LIST2 = 1643;

} // namespace pelion::alarm::res
