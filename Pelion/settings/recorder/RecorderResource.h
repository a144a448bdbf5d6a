#pragma once

// Template and control identifiers of the recorder and workstation pages: the recorder's basic
// settings, its channel table and channel order, the workstation's display, monitor and
// administrator pages and the hardware-monitor page.

namespace pelion::settings::res {

// Recorder basic settings.
inline constexpr unsigned IDD_RECORDER_BASIC = 617;
inline constexpr int IDC_BASIC_NAME_LABEL = 129;
inline constexpr int IDC_BASIC_NAME = 1550;
inline constexpr int IDC_BASIC_INTERFACE = 1197;
inline constexpr int IDC_BASIC_ADDRESS = 1613;
inline constexpr int IDC_BASIC_MASK = 1619;
inline constexpr int IDC_BASIC_GATEWAY = 1611;
inline constexpr int IDC_BASIC_STREAM_PORT = 1561;
inline constexpr int IDC_BASIC_COMM_PORT = 1559;
inline constexpr int IDC_BASIC_QUALITY = 1196;
inline constexpr int IDC_BASIC_SYNC = 1264;
inline constexpr int IDC_BASIC_ACK_DAYS = 1144;
inline constexpr int IDC_BASIC_ACK_COUNT = 1145;
inline constexpr int IDC_BASIC_RECYCLE = 1261;
inline constexpr int IDC_BASIC_KEEP_DAYS = 1569;
inline constexpr int IDC_BASIC_RESTART_SCHEDULE = 2566;
inline constexpr int IDC_BASIC_RESTART_EDIT = 2567;
inline constexpr int IDC_BASIC_REBOOT_SCHEDULE = 2569;
inline constexpr int IDC_BASIC_REBOOT_EDIT = 2570;
inline constexpr int IDC_BASIC_SHUTDOWN_SCHEDULE = 2572;
inline constexpr int IDC_BASIC_SHUTDOWN_EDIT = 2573;
inline constexpr int IDC_BASIC_PTZ_LOG = 2597;
inline constexpr int IDC_BASIC_PTZ_INTERVAL_LABEL = 2598;
inline constexpr int IDC_BASIC_PTZ_INTERVAL = 2599;
inline constexpr int IDC_BASIC_ACK_LINE = 2697;
inline constexpr int IDC_BASIC_RECYCLE_LINE = 2698;
inline constexpr int IDC_BASIC_REMOTE_LINE = 2700;
inline constexpr int IDC_BASIC_PTZ_LINE = 2701;

// Recorder channel table.
inline constexpr unsigned IDD_RECORDER_CHANNELS = 664;
inline constexpr int IDC_CHANNELS_TABLE = 2046;
inline constexpr int IDC_CHANNELS_COUNT = 2022;

// Recorder channel order.
inline constexpr unsigned IDD_RECORDER_HIERARCHY = 619;
inline constexpr int IDC_HIERARCHY_TREE = 2107;
inline constexpr int IDC_HIERARCHY_UP = 1092;
inline constexpr int IDC_HIERARCHY_DOWN = 1038;

// Workstation display settings.
inline constexpr unsigned IDD_WORKSTATION_DISPLAY = 618;
inline constexpr int IDC_DISPLAY_FULL_FILL = 1675;
inline constexpr int IDC_DISPLAY_ORIGINAL_RATIO = 1677;
inline constexpr int IDC_DISPLAY_SHOW_IP = 1131;
inline constexpr int IDC_DISPLAY_JPG = 1691;
inline constexpr int IDC_DISPLAY_BMP = 1690;
inline constexpr int IDC_DISPLAY_AVA = 1671;
inline constexpr int IDC_DISPLAY_AVI = 1672;
inline constexpr int IDC_DISPLAY_EXPORT_EVENT_LOG = 1103;
inline constexpr int IDC_DISPLAY_TOUR_PRESET = 2756;
inline constexpr int IDC_DISPLAY_TOUR_SECONDS = 1492;
inline constexpr int IDC_DISPLAY_RESUME_PRESET = 2786;
inline constexpr int IDC_DISPLAY_RESUME_SECONDS = 2232;
inline constexpr int IDC_DISPLAY_TRANSLUCENT = 2356;
inline constexpr int IDC_DISPLAY_TOOLTIP = 2357;
inline constexpr int IDC_DISPLAY_PTZ_MODE = 2358;
inline constexpr int IDC_DISPLAY_SOUND = 1102;
inline constexpr int IDC_DISPLAY_SOUND_FILE = 1369;
inline constexpr int IDC_DISPLAY_SOUND_ONCE = 1656;
inline constexpr int IDC_DISPLAY_SOUND_CONTINUALLY = 1655;
inline constexpr int IDC_DISPLAY_LANGUAGE = 1174;
inline constexpr int IDC_DISPLAY_LANGUAGE_ERROR = 2695; //< why the list is empty
inline constexpr int IDC_DISPLAY_FONT = 2781;
inline constexpr int IDC_DISPLAY_KEYBOARD_ID = 1130;
inline constexpr int IDC_DISPLAY_HIDE_SPEED_DIALOG = 1128;
inline constexpr int IDC_DISPLAY_ALARM_NOTIFICATION = 1268;
inline constexpr int IDC_DISPLAY_LINE_DISPLAY = 2693;
inline constexpr int IDC_DISPLAY_LINE_SPOOLER = 2696;
inline constexpr int IDC_DISPLAY_LINE_ALARM = 2699;
inline constexpr int IDC_DISPLAY_LINE_MISC = 2700;
inline constexpr int IDC_DISPLAY_LINE_SOUND = 178;
inline constexpr int IDC_DISPLAY_LINE_LANGUAGE = 2694;
inline constexpr int IDC_DISPLAY_LINE_TREE = 2697;
inline constexpr int IDC_DISPLAY_LINE_FONT = 2782;

// Workstation monitors.
inline constexpr unsigned IDD_WORKSTATION_MONITORS = 620;
inline constexpr int IDC_MONITORS_PLACEHOLDER = 2037;
inline constexpr int IDC_MONITORS_GRID = 233;

// Administrator's page (the locked-down station).
inline constexpr unsigned IDD_ADMIN_ONLY = 2710;
inline constexpr int IDC_ADMIN_CHECK_CLOSE = 2588;
inline constexpr int IDC_ADMIN_CHECK_CONFIG = 2520;
inline constexpr int IDC_ADMIN_CLOSE_KEY = 2525;
inline constexpr int IDC_ADMIN_MINIMIZE = 2523;
inline constexpr int IDC_ADMIN_RESTORE = 2524;
inline constexpr int IDC_ADMIN_HIDE_TASKBAR = 2577;
inline constexpr int IDC_ADMIN_ALT_TAB = 2578;
inline constexpr int IDC_ADMIN_TASK_MANAGER = 2579;
inline constexpr int IDC_ADMIN_WIN_KEYS = 2581;
inline constexpr int IDC_ADMIN_LOCK_WINDOWS = 2786;
inline constexpr int IDC_ADMIN_AUTO_SIGN_IN = 2518;
inline constexpr int IDC_ADMIN_START_WITH_SYSTEM = 2521;
inline constexpr int IDC_ADMIN_PRESET = 2756;
inline constexpr int IDC_ADMIN_DISPLAY = 2603;
inline constexpr int IDC_ADMIN_SYSTEM = 2604;
inline constexpr int IDC_ADMIN_NETWORK = 2605;
inline constexpr int IDC_ADMIN_DATE_TIME = 2606;
inline constexpr int IDC_ADMIN_REGIONAL = 2607;
inline constexpr int IDC_ADMIN_LOCK_SYSTEM = 2783;
inline constexpr int IDC_ADMIN_UNLOCK_SYSTEM = 2784;
inline constexpr int IDC_ADMIN_LINE_PASSWORD = 2698;
inline constexpr int IDC_ADMIN_LINE_ACCESS = 2700;
inline constexpr int IDC_ADMIN_LINE_SYSTEM = 2701;
inline constexpr int IDC_ADMIN_LINE_MISC = 2702;
inline constexpr int IDC_ADMIN_LINE_LOCK = 2697;

// Hardware-monitor settings.
inline constexpr unsigned IDD_HARDWARE_MONITOR = 724;
inline constexpr int IDC_HWM_PLACEHOLDER = 2582;
inline constexpr int IDC_HWM_LINE_TEMPERATURE = 2697;
inline constexpr int IDC_HWM_LINE_INTERVAL = 2698;
inline constexpr int IDC_HWM_LINE_ALIAS = 2700;
inline constexpr int IDC_HWM_CELSIUS = 2758;
inline constexpr int IDC_HWM_FAHRENHEIT = 2759;
inline constexpr int IDC_HWM_INTERVAL = 2762;
inline constexpr int IDC_HWM_INTERVAL_SPIN = 2763;
inline constexpr int IDC_HWM_EDIT_ALIAS = 2757;
inline constexpr int IDC_HWM_RESET_ALIASES = 2584;

} // namespace pelion::settings::res
