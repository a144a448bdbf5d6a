#pragma once

// Identifiers of the main program's own windows: dialog templates, controls, panes, commands and
// timers.

namespace pelion::res {

// Dialog templates.
inline constexpr unsigned IDD_ABOUTBOX = 485;
inline constexpr unsigned IDD_APP_LOGGER = 505;
inline constexpr unsigned IDD_PELION_INFO = 515;
inline constexpr unsigned IDD_LOGON = 520;

// Log-on dialog.
inline constexpr int IDC_LOGON_USER = 2197;
inline constexpr int IDC_LOGON_PASSWORD = 646;
inline constexpr int IDC_LOGON_AUTO = 2517;
inline constexpr int IDC_LOGON_LIST = 1638;
inline constexpr int IDC_LOGON_STATUS = 2048;
inline constexpr int IDC_LOGON_ERROR = 2224;
inline constexpr int IDC_LOGON_FIND = 2532;
inline constexpr int IDC_LOGON_ADD = 1002;
inline constexpr int IDC_LOGON_REMOVE = 1050;
inline constexpr int IDC_LOGON_UP = 1093;
inline constexpr int IDC_LOGON_DOWN = 1039;
inline constexpr int IDC_LOGON_ALL = 1304;
inline constexpr int IDC_LOGON_TIMEOUT = 2533;
inline constexpr int IDC_LOGON_SPIN = 2534;
inline constexpr int IDC_LOGON_CREDENTIALS = 1901;
inline constexpr int IDC_LOGON_RECORDERS = 2047;

// Application log window.
inline constexpr int IDC_LOGGER_LIST = 1621;
inline constexpr int IDC_LOGGER_PACKET = 1260;
inline constexpr int IDC_LOGGER_WARNING = 1266;
inline constexpr int IDC_LOGGER_ERROR = 1251;
inline constexpr int IDC_LOGGER_LOGGER = 1253;
inline constexpr int IDC_LOGGER_STREAM_ERROR = 1262;
inline constexpr int IDC_LOGGER_STREAM_LOGGER = 1263;

// Information panel.
inline constexpr int IDC_INFO_ALARMS = 1339;
inline constexpr int IDC_INFO_USER = 1342;
inline constexpr int IDC_INFO_IP = 1343;
inline constexpr int IDC_INFO_TIME = 1348;
inline constexpr int IDC_INFO_CPU = 1341;
inline constexpr int IDC_INFO_MEMORY = 1345;
inline constexpr int IDC_INFO_NETWORK = 1347;
inline constexpr int IDC_INFO_MODE_ALARM = 1009;
inline constexpr int IDC_INFO_MODE_CONFIG = 1034;
inline constexpr int IDC_INFO_MODE_DISPLAY = 1037;
inline constexpr int IDC_INFO_MODE_EVENTS = 1042;
inline constexpr int IDC_INFO_POPUP = 1014;
inline constexpr int IDC_INFO_SOUND = 1010;
inline constexpr int IDC_INFO_CPU_BAR = 1340;
inline constexpr int IDC_INFO_MEMORY_BAR = 1344;
inline constexpr int IDC_INFO_NETWORK_BAR = 1346;
/** The level bars' channel and the part of it that shows the level. */
inline constexpr unsigned IDB_INFO_BAR = 471;
inline constexpr unsigned IDB_INFO_BAR_ACTIVE = 472;
/** The close button of an alarm notice: normal, pointed at and pressed, 18 x 18 each, black
 *  left out. */
inline constexpr unsigned IDB_POPUP_CLOSE = 478;

// Frame panes and children.
inline constexpr unsigned IDP_SIDE = 642;
inline constexpr unsigned IDP_SPOOLER = 640;
inline constexpr unsigned IDP_INFO = 633;
inline constexpr unsigned IDP_LIST = 629;
inline constexpr unsigned IDW_TOUR_LIST_BAR = 641;

// Commands.
inline constexpr unsigned ID_APP_ABOUT = 57664;
inline constexpr unsigned ID_MODE_MONITOR = 32774;
inline constexpr unsigned ID_MODE_CONFIG = 32775;
inline constexpr unsigned ID_VIEW_LOGGER = 32782;

} // namespace pelion::res
