/*
 * Gives the dialog templates and controls of the first motion pages their numbers, for the page
 * code to find them by. Templates are unsigned and controls int, and the two kinds are separate
 * number spaces. Control numbers repeat between pages, so one identifies a control only together
 * with its template; 1945, for example, is used by Axis, Sony and Quiron2 alike. A changed number
 * must change in the dialog resource too.
 */
#pragma once

// Template and control identifiers of the motion pages. The frame's parts (preview placeholder,
// link, live caption) keep the identifiers of CameraResource.h on every template.

namespace pelion::settings::res {

// Templates.
inline constexpr unsigned IDD_AXIS_MOTION = 598;
inline constexpr unsigned IDD_SONY_MOTION = 571;
inline constexpr unsigned IDD_ARECONT_MOTION = 589;
inline constexpr unsigned IDD_QUIRON_MOTION = 562;
inline constexpr unsigned IDD_QUIRON2_MOTION = 557;
inline constexpr unsigned IDD_ZAVIO_MOTION = 707;
inline constexpr unsigned IDD_ACTIVS_MOTION = 544;
inline constexpr unsigned IDD_VIVOTEK_MOTION = 577;
inline constexpr unsigned IDD_IQEYE_MOTION = 553;
inline constexpr unsigned IDD_IQEYE_MOTION_V2 = 2645;

// Axis.
inline constexpr int IDC_AXIS_EDIT_INCLUDED = 1664;
inline constexpr int IDC_AXIS_EDIT_EXCLUDED = 1663;
inline constexpr int IDC_AXIS_NEW = 1028;
inline constexpr int IDC_AXIS_DELETE = 1027;
inline constexpr int IDC_AXIS_WINDOWS = 1628;
inline constexpr int IDC_AXIS_WINDOWS_LABEL = 312;
inline constexpr int IDC_AXIS_VIEW_ALL = 1665;
inline constexpr int IDC_AXIS_VIEW_SELECTED = 1666;
// In the three Axis pairs the text's id is the value control's id minus 434, as in 1842 and 1408.
// The IQEye pairs below do not keep that distance, so name both ids.
inline constexpr int IDC_AXIS_OBJECT_SIZE = 1842;
inline constexpr int IDC_AXIS_OBJECT_SIZE_TEXT = 1408;
inline constexpr int IDC_AXIS_HISTORY = 1841;
inline constexpr int IDC_AXIS_HISTORY_TEXT = 1407;
inline constexpr int IDC_AXIS_SENSITIVITY = 1843;
inline constexpr int IDC_AXIS_SENSITIVITY_TEXT = 1409;
inline constexpr int IDC_AXIS_SAVE = 1029;
inline constexpr int IDC_AXIS_TAMPERING = 1945;
inline constexpr int IDC_AXIS_DURATION_LABEL = 1946;
inline constexpr int IDC_AXIS_DURATION = 1594;
inline constexpr int IDC_AXIS_SECONDS = 1948;
inline constexpr int IDC_AXIS_DURATION_RANGE = 1950;
inline constexpr int IDC_AXIS_DARK_ALARM = 1265;

// Sony: window N's box, group and radios are the first entry plus N - 1 (radios two apart).
inline constexpr int IDC_SONY_WINDOW1 = 1312;
// Index this table with N - 1 and do not compute the id: the numbers have gaps, and window 3 is
// 1948, not 1947.
inline constexpr int IDC_SONY_WINDOW_GROUPS[4] = {1945, 1946, 1948, 1950};
// Window 3 has 1750 for active and 1751 for inactive; the four windows together take 1746 to 1753.
inline constexpr int IDC_SONY_ACTIVE1 = 1746;   //< inactive: + 1; window N: + 2 (N - 1)
inline constexpr int IDC_SONY_THRESHOLD_GROUP = 1952;
inline constexpr int IDC_SONY_THRESHOLD = 1877;
inline constexpr int IDC_SONY_THRESHOLD_TEXT = 1918;
inline constexpr int IDC_SONY_SIZE_GROUP = 1958;
// These ids rise from large to small, while SonyObjectSize rises from Small (2) to Large (4). A
// conversion by arithmetic must run backwards, and None has no id here.
inline constexpr int IDC_SONY_LARGE = 1731;
inline constexpr int IDC_SONY_MEDIUM = 1732;
inline constexpr int IDC_SONY_SMALL = 1733;
inline constexpr int IDC_SONY_TAMPERING = 1961;
inline constexpr int IDC_SONY_TAMPER_ENABLE = 2365;
inline constexpr int IDC_SONY_TAMPER_LEVEL_LABEL = 1962;
inline constexpr int IDC_SONY_TAMPER_LEVEL = 2366;
inline constexpr int IDC_SONY_H264_WARNING = 1980;
inline constexpr int IDC_SONY_RESOLUTION_WARNING = 2367;

// The grid pages.
inline constexpr int IDC_GRID_ENABLE = 1281;
inline constexpr int IDC_ARECONT_OBJECT_SIZE = 1810;
inline constexpr int IDC_ARECONT_OBJECT_SIZE_LABEL = 245;
inline constexpr int IDC_ARECONT_OBJECT_SIZE_TEXT = 1918;
inline constexpr int IDC_ARECONT_THRESHOLD = 1825;
inline constexpr int IDC_ARECONT_THRESHOLD_LABEL = 246;
inline constexpr int IDC_ARECONT_THRESHOLD_TEXT = 1930;
inline constexpr int IDC_ARECONT_TEST = 1025;
inline constexpr int IDC_QUIRON_SENSITIVITY = 1213;
inline constexpr int IDC_QUIRON_SENSITIVITY_LABEL = 14053;
inline constexpr int IDC_QUIRON2_ENABLE = 1290;
// The custom mode has the lower id of the pair, so a range over both modes runs from 1688 to 1689.
inline constexpr int IDC_QUIRON2_LEVEL_MODE = 1689;
inline constexpr int IDC_QUIRON2_LEVEL = 1213;
inline constexpr int IDC_QUIRON2_CUSTOM_MODE = 1688;
inline constexpr int IDC_QUIRON2_THRESHOLD = 1581;
inline constexpr int IDC_QUIRON2_SPIN = 1885;
inline constexpr int IDC_QUIRON2_SENSITIVITY_LABEL = 1954;
inline constexpr int IDC_QUIRON2_CUSTOM_LABEL = 1945;

// The three-window pages (Zavio: sliders; ActiVS and Vivotek: edits).
inline constexpr int IDC_ZAVIO_ENABLE[3] = {12397, 12398, 12399};
// In the Zavio tables index i means the same window throughout. The first threshold stands apart
// from the other two, so look the ids up.
inline constexpr int IDC_ZAVIO_THRESHOLD[3] = {12369, 12379, 12380};
inline constexpr int IDC_ZAVIO_SENSITIVITY[3] = {12381, 12382, 12383};
inline constexpr int IDC_ZAVIO_GROUP[3] = {2406, 2407, 2408};
inline constexpr int IDC_REGION_ENABLE[3] = {1257, 1258, 1259};
// Each region's second edit follows its first by 1 and the regions are 3 apart: region 3 has 1442
// and 1443.
inline constexpr int IDC_REGION_FIRST[3] = {1436, 1439, 1442};  //< sensitivity
inline constexpr int IDC_REGION_SECOND[3] = {1437, 1440, 1443}; //< threshold or percentage
inline constexpr int IDC_REGION_GROUP[3] = {2032, 2033, 2034};
inline constexpr int IDC_REGION_FIRST_LABEL = 1946;
inline constexpr int IDC_REGION_SECOND_LABEL = 1948;
inline constexpr int IDC_ACTIVS_CODEC_WARNING = 2367;

// IQEye.
inline constexpr int IDC_IQEYE_ID_LABEL = 312;
inline constexpr int IDC_IQEYE_ID = 1336;
inline constexpr int IDC_IQEYE_MODE_LABEL = 313;
inline constexpr int IDC_IQEYE_MODE = 1337;
inline constexpr int IDC_IQEYE_DELETE = 2207;
inline constexpr int IDC_IQEYE_VIEW_ALL = 1680;
inline constexpr int IDC_IQEYE_VIEW_SELECTED = 1681;
inline constexpr int IDC_IQEYE_OBJECT_SIZE = 1857;
inline constexpr int IDC_IQEYE_OBJECT_SIZE_TEXT = 1434;
inline constexpr int IDC_IQEYE_SENSITIVITY = 1858;
inline constexpr int IDC_IQEYE_SENSITIVITY_TEXT = 1444;
// These three numbers equal IDC_GRID_ENABLE, IDC_QUIRON_SENSITIVITY and its label, so the name
// used must follow the page and not the number.
inline constexpr int IDC_IQEYE2_ENABLE = 1281;
inline constexpr int IDC_IQEYE2_SENSITIVITY = 1213;
inline constexpr int IDC_IQEYE2_SENSITIVITY_LABEL = 14053;

} // namespace pelion::settings::res
