/*
 * Names the numbers that tie the templates in OperatorPageTemplates.cpp to the code that handles
 * their windows. A template writes an id into its dialog and code finds the control again by the
 * same number, so both have to use the name from here. Control ids may repeat between dialogs but
 * not within one.
 */
#pragma once

// Template and control identifiers of the alarm-rule summary, map, digital I/O and account pages
// and of the account dialogs.

namespace pelion::settings::res {

// Alarm-rule summary page.
inline constexpr unsigned IDD_RULE_SUMMARY_PAGE = 580;
inline constexpr int IDC_RULE_SUMMARY_PLACEHOLDER = 2037;
// Not an item of the page's template, unlike the id above.
inline constexpr int IDC_RULE_SUMMARY_GRID = 233;

// Digital input and output page.
inline constexpr unsigned IDD_DIO_PAGE = 608;
inline constexpr int IDC_DIO_INPUT = 1164;
inline constexpr int IDC_DIO_OUTPUT = 1165;
inline constexpr int IDC_DIO_INPUT_NAME = 1526;
inline constexpr int IDC_DIO_OUTPUT_NAME = 1527;
inline constexpr int IDC_DIO_PULSE = 1528;
inline constexpr int IDC_DIO_INPUT_ENABLED = 1275;
inline constexpr int IDC_DIO_OUTPUT_ENABLED = 1279;
// The radio ids do not follow the order on the screen: closed is 1758 and open 1759, so a call
// that takes a range of ids has to start with the closed one.
inline constexpr int IDC_DIO_INPUT_OPEN = 1759;
inline constexpr int IDC_DIO_INPUT_CLOSED = 1758;
// The four output modes lie between 1763 (closed) and 1767 (open pulse), and 1764 is none of them.
inline constexpr int IDC_DIO_OUTPUT_OPEN = 1766;
inline constexpr int IDC_DIO_OUTPUT_CLOSED = 1763;
inline constexpr int IDC_DIO_OUTPUT_OPEN_PULSE = 1767;
inline constexpr int IDC_DIO_OUTPUT_CLOSED_PULSE = 1765;
// Here OFF is the lowest of the three, though ON stands first on the page.
inline constexpr int IDC_DIO_INITIAL_ON = 1761;
inline constexpr int IDC_DIO_INITIAL_OFF = 1760;
inline constexpr int IDC_DIO_INITIAL_RESERVE = 1762;
inline constexpr int IDC_DIO_INPUT_STATUS = 2025;
inline constexpr int IDC_DIO_OUTPUT_STATUS = 2026;
inline constexpr int IDC_DIO_TEST_ON = 1083;
inline constexpr int IDC_DIO_TEST_OFF = 1082;
inline constexpr int IDC_DIO_TEST_PULSE = 1085;

// Change-password dialog.
inline constexpr unsigned IDD_CHANGE_PASSWORD = 493;
inline constexpr int IDC_PASSWORD_OLD = 470;
inline constexpr int IDC_PASSWORD_NEW = 469;
inline constexpr int IDC_PASSWORD_CONFIRM = 468;
// Each label's number is its field's plus 179, as in 470 and 649.
inline constexpr int IDC_PASSWORD_OLD_LABEL = 649;
inline constexpr int IDC_PASSWORD_NEW_LABEL = 648;
inline constexpr int IDC_PASSWORD_CONFIRM_LABEL = 647;

// User-account dialog.
inline constexpr unsigned IDD_ACCOUNT_USER = 495;
inline constexpr int IDC_ACCOUNT_NAME = 1595;
inline constexpr int IDC_ACCOUNT_PASSWORD = 1565;
inline constexpr int IDC_ACCOUNT_CONFIRM = 1566;
inline constexpr int IDC_ACCOUNT_FULL_NAME = 1532;
inline constexpr int IDC_ACCOUNT_DEPARTMENT = 1523;
inline constexpr int IDC_ACCOUNT_POSITION = 1562;
inline constexpr int IDC_ACCOUNT_MAIL = 1541;
inline constexpr int IDC_ACCOUNT_PHONE = 1556;
inline constexpr int IDC_ACCOUNT_SCHEDULE = 1208;
inline constexpr int IDC_ACCOUNT_SCHEDULE_EDIT = 1055;
inline constexpr int IDC_ACCOUNT_SCHEDULE_NEW = 1056;
inline constexpr int IDC_ACCOUNT_GROUP = 1170;
inline constexpr int IDC_ACCOUNT_DISABLE = 1277;
inline constexpr int IDC_ACCOUNT_CHANGE_PASSWORD = 1032;

// Account-group dialog.
inline constexpr unsigned IDD_ACCOUNT_GROUP = 494;
inline constexpr int IDC_GROUP_NAME = 1534;
inline constexpr int IDC_GROUP_DESCRIPTION = 1533;
// This value and the next also stand as bare numbers on two labels of the user dialog; the two
// dialogs are separate windows, so they do not clash.
inline constexpr int IDC_GROUP_NAME_LABEL = 1944;
inline constexpr int IDC_GROUP_DESCRIPTION_LABEL = 1945;
inline constexpr int IDC_GROUP_TABS = 2104;
// The five lists run from 2114 to 2118 in the order in which AccountGroupDialog adds them.
inline constexpr int IDC_GROUP_CAMERA_RIGHTS = 2114;
inline constexpr int IDC_GROUP_ALARM_RIGHTS = 2115;
inline constexpr int IDC_GROUP_CONFIG_RIGHTS = 2116;
inline constexpr int IDC_GROUP_UNUSED_RIGHTS = 2117;
inline constexpr int IDC_GROUP_OTHER_RIGHTS = 2118;
inline constexpr int IDC_GROUP_MEMBERS = 1632;
inline constexpr int IDC_GROUP_ACCOUNTS = 1626;
inline constexpr int IDC_GROUP_MOVE_IN = 1001;
inline constexpr int IDC_GROUP_MOVE_OUT = 1049;

// Map configuration and map hierarchy pages.
inline constexpr unsigned IDD_MAP_CONFIG_PAGE = 615;
inline constexpr unsigned IDD_MAP_HIERARCHY_PAGE = 616;
inline constexpr int IDC_MAP_NAME = 1551;
inline constexpr int IDC_MAP_ADDRESS = 1500;
inline constexpr int IDC_MAP_AUTO_FIT = 1249;
inline constexpr int IDC_MAP_TREE = 2107;
// The four buttons stand for the moves in MapButtons; their numbers are scattered, so each has to
// be handled by name and not as a range.
inline constexpr int IDC_MAP_LEFT = 1041;
inline constexpr int IDC_MAP_RIGHT = 1052;
inline constexpr int IDC_MAP_UP = 1092;
inline constexpr int IDC_MAP_DOWN = 1038;

} // namespace pelion::settings::res
