#pragma once

// Template and control identifiers of the viewer dialogs library.

namespace nimbra::res {

// templates
constexpr unsigned IDD_LOGIN = 50281;
constexpr unsigned IDD_GOTO = 50282;
constexpr unsigned IDD_VIDEO_QUERY = 50283;
constexpr unsigned IDD_MANUAL_REC = 50284;
constexpr unsigned IDD_DEBUG = 10063;
constexpr unsigned IDD_SAVE_PRESET = 10064;
constexpr unsigned IDD_EXPORT_VIDEO = 10065;
constexpr unsigned IDD_VIEWER_TYPE = 10067;
constexpr unsigned IDD_ALARM_POPUP_OPTION = 10068;
constexpr unsigned IDD_DISPLAY_OPTION = 10069;
constexpr unsigned IDD_TIMEBAR_TOOLTIP = 10070;
constexpr unsigned IDD_ONSCREEN_PANEL = 10071;
constexpr unsigned IDD_ALARM_MSG = 10072;
constexpr unsigned IDD_KEYBOARD_OSD = 10084;
constexpr unsigned IDD_SPEED_SLOWDOWN = 10085;
constexpr unsigned IDD_MASK = 10091;
constexpr unsigned IDD_EDIT_NAME = 55005;

// log-in dialog
constexpr int IDC_SERVER_IP = 50262;
constexpr int IDC_SERVER_PORT = 50263;
constexpr int IDC_USERNAME = 50264;
constexpr int IDC_PASSWORD = 50265;
constexpr int IDC_MAIN_CHANNEL = 50267;
constexpr int IDC_SUB_CHANNEL = 50268;
constexpr int IDC_VIDEO_PORT_MIN = 50269;
constexpr int IDC_VIDEO_PORT_MAX = 50270;
constexpr int IDC_RADIO_WQSP = 50273;
constexpr int IDC_RADIO_RTSP = 50274;

// time, record and query dialogs
constexpr int IDC_GOTO_TIME = 50266;
constexpr int IDC_DURATION = 50272;
constexpr int IDC_EXPORT_END = 10006;
constexpr int IDC_EXPORT_START = 10007;
constexpr int IDC_QUERY_START = 50277;
constexpr int IDC_QUERY_END = 50278;
constexpr int IDC_QUERY_BUTTON = 50279;
constexpr int IDC_QUERY_LIST = 50290;

// name-entry dialogs
constexpr int IDC_PRESET_SLOT = 10000;
constexpr int IDC_PRESET_LABEL = 10002;
constexpr int IDC_PRESET_TAG_LABEL = 10003;
constexpr int IDC_PRESET_TAG = 10026;
constexpr int IDC_NAME = 10011;

// display options
constexpr int IDC_SHOW_CHANNEL_NAME = 10012;
constexpr int IDC_SHOW_TIMELINE = 10015;
constexpr int IDC_SHOW_SUBCHANNEL = 10016;
constexpr int IDC_SHOW_TIMESTAMP = 10017;
constexpr int IDC_TIME_FORMAT = 10018;
constexpr int IDC_CHANNEL_NAME_COLOR = 10019;
constexpr int IDC_SUBCHANNEL_COLOR = 10022;
constexpr int IDC_TIMESTAMP_COLOR = 10023;
constexpr int IDC_APPLY = 10025;
constexpr int IDC_TIMELINE_COLOR = 10032;
constexpr int IDC_SHOW_KEYBOARD_ADDRESS = 10037;
constexpr int IDC_KEYBOARD_ADDRESS_COLOR = 10038;
constexpr int IDC_KEYBOARD_ADDRESS_LABEL = 10040;
constexpr int IDC_SHOW_ALARM_BORDER = 10042;

// alarm message dialogs
constexpr int IDC_ALARM_LIST = 10031;
constexpr int IDC_DONT_SHOW = 10039;
constexpr int IDC_BOTTOM_BAND = 10045;

// overlay windows
constexpr int IDC_PANEL_1 = 10027;
constexpr int IDC_PANEL_2 = 10028;
constexpr int IDC_PANEL_3 = 10029;
constexpr int IDC_LIVE = 10033;
constexpr int IDC_PLAYBACK = 10034;

} // namespace nimbra::res
