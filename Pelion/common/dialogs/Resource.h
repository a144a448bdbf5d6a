#pragma once

// Template and control identifiers of the main program's common dialogs.

namespace pelion::res {

// templates
constexpr unsigned IDD_DO_CONTROL = 516;
constexpr unsigned IDD_CHANGE_VALUE = 718;
constexpr unsigned IDD_RPC_MANAGER = 720;
constexpr unsigned IDD_DEL_CHANNEL = 526;
constexpr unsigned IDD_DEL_USER = 652;
constexpr unsigned IDD_ADD_MAP = 497;
constexpr unsigned IDD_ADD_NVR = 673;
constexpr unsigned IDD_HWM_EDIT_ALIAS = 733;
constexpr unsigned IDD_ADD_STORAGE = 499;
constexpr unsigned IDD_VIDEO_POS_ADJUST = 518;
constexpr unsigned IDD_COPY_SETTING = 513;
constexpr unsigned IDD_HWM_TREE = 726;
constexpr unsigned IDD_ASSIGN_VOLUME = 506;
constexpr unsigned IDD_ASSIGN_VOLUME_FORM = 537; //< the volume picker's scrolling form
// the one-edit dialog lays itself out: its template has no controls
constexpr unsigned IDD_ONE_EDIT = 60200;

// output control
constexpr int IDC_DO_NAME = 1551;
constexpr int IDC_DO_MODE = 1548;
constexpr int IDC_DO_STATUS = 1591;
constexpr int IDC_DO_PULSE = 1564;
constexpr int IDC_DO_ON = 1083;
constexpr int IDC_DO_OFF = 1082;
constexpr int IDC_DO_PULSE_BUTTON = 1085;

// change-value dialog
constexpr int IDC_CURRENT_VALUE = 2232;
constexpr int IDC_NEW_VALUE = 2527;
constexpr int IDC_CONFIRM_VALUE = 2528;
constexpr int IDC_STRENGTH = 2745;
constexpr int IDC_CURRENT_LABEL = 2529;
constexpr int IDC_NEW_LABEL = 2531;
constexpr int IDC_CONFIRM_LABEL = 2530;
constexpr int IDC_BUTTON_BAND = 2746;

// remote commands
constexpr int IDC_RPC_PLACEHOLDER = 2037;
constexpr int IDC_RPC_GRID = 233;
constexpr int IDC_RPC_ALL = 1317;

// removal confirmations
constexpr int IDC_DEL_VOLUME_LABEL = 2078;
constexpr int IDC_DEL_VOLUME_1 = 2092;
constexpr int IDC_DEL_VOLUME_2 = 1944;
constexpr int IDC_DEL_VOLUME_3 = 1945;
constexpr int IDC_DEL_RULES_LABEL = 1905;
constexpr int IDC_DEL_RULES = 1625;
constexpr int IDC_DEL_MAPS_LABEL = 2038;
constexpr int IDC_DEL_MAPS = 1634;
constexpr int IDC_DEL_USER_QUESTION = 2150;

// add map and add recorder
constexpr int IDC_MAP_AUTO_FIT = 1249;
constexpr int IDC_MAP_NAME = 1551;
constexpr int IDC_MAP_ADDRESS = 1500;
constexpr int IDC_NVR_ADDRESS = 2227;

// volumes
constexpr int IDC_VOLUME_NAME = 1598;
constexpr int IDC_DISKS_AVAILABLE = 1627;
constexpr int IDC_DISKS_CHOSEN = 1645;
constexpr int IDC_DISK_ADD = 1001;
constexpr int IDC_DISK_REMOVE = 1049;
constexpr int IDC_VOLUME_CHART = 2093;

// video position adjustment
constexpr int IDC_ADJUST_X = 1599;
constexpr int IDC_ADJUST_Y = 1600;
constexpr int IDC_ADJUST_WIDTH = 1521;
constexpr int IDC_ADJUST_HEIGHT = 1522;
constexpr int IDC_ADJUST_CURRENT_LABEL = 243;
constexpr int IDC_ADJUST_X_LABEL = 244;
constexpr int IDC_ADJUST_Y_LABEL = 245;
constexpr int IDC_ADJUST_WIDTH_LABEL = 246;
constexpr int IDC_ADJUST_HEIGHT_LABEL = 248;
constexpr int IDC_ADJUST_SENSOR_LABEL = 250;
constexpr int IDC_ADJUST_SENSOR_SIZE = 2035;
constexpr int IDC_ADJUST_PLACEHOLDER = 1653;
constexpr int IDC_ADJUST_AREA = 1654;

// copy settings
constexpr int IDC_COPY_TREE = 2107;
constexpr int IDC_COPY_TARGET_LABEL = 2087;
constexpr int IDC_COPY_GROUP_LIST = 1631;
constexpr int IDC_COPY_GROUP_LABEL = 2031;

// alias editor
constexpr int IDC_ALIAS_DEFAULT = 2760;
constexpr int IDC_ALIAS_NEW = 2761;
constexpr int IDC_ALIAS_RESET = 4;

// hardware-monitor page
constexpr int IDC_HWM_TREE = 2586;

} // namespace pelion::res
