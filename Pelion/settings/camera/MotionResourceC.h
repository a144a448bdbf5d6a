/*
 * Numbers the templates and controls of four more motion pages. The slotted pages share one set of
 * ids for the window list and its buttons, so common code can serve both, while each page's values
 * have ids of their own.
 */
#pragma once

// Template and control identifiers of the Halden, second-generation Halden, Sanyo and DynaColor
// motion pages (MotionResource.h and MotionResourceB.h hold the other groups').

namespace pelion::settings::res {

inline constexpr unsigned IDD_HALDEN_MOTION = 676;
inline constexpr unsigned IDD_HALDEN2_MOTION = 700;
inline constexpr unsigned IDD_SANYO_MOTION = 730;
inline constexpr unsigned IDD_DYNACOLOR_MOTION = 2865;

// The slotted window pages (Halden, DynaColor).
inline constexpr int IDC_SLOT_WINDOWS = 1628;
inline constexpr int IDC_SLOT_WINDOWS_LABEL = 312;
inline constexpr int IDC_SLOT_NEW = 1028;
inline constexpr int IDC_SLOT_DELETE = 1027;
inline constexpr int IDC_SLOT_VALUES = 1952;

// Halden.
inline constexpr int IDC_HALDEN_VIEW_ALL = 1665;
inline constexpr int IDC_HALDEN_VIEW_SELECTED = 1666;
inline constexpr int IDC_HALDEN_VIEW_GROUP = 1950;
inline constexpr int IDC_HALDEN_TRIGGER = 1841;
inline constexpr int IDC_HALDEN_TRIGGER_TEXT = 1407;
inline constexpr int IDC_HALDEN_TRIGGER_LABEL = 316;
inline constexpr int IDC_HALDEN_SENSITIVITY = 1843;
inline constexpr int IDC_HALDEN_SENSITIVITY_TEXT = 1409;
inline constexpr int IDC_HALDEN_SENSITIVITY_LABEL = 317;

// DynaColor: each value an edit with its spin, its label and its limits.
inline constexpr int IDC_DYNACOLOR_PIXEL_INTERVAL = 2866;
inline constexpr int IDC_DYNACOLOR_LEVEL = 2868;
inline constexpr int IDC_DYNACOLOR_SENSITIVITY = 2870;
inline constexpr int IDC_DYNACOLOR_TIME_INTERVAL = 2872;
// The three runs of four adjoin: a fifth label would take 1964, the first lower limit, and a fifth
// lower limit would take 1968. A further value needs new runs.
inline constexpr int IDC_DYNACOLOR_FIRST_LABEL = 1960;  //< 1960 .. 1963
inline constexpr int IDC_DYNACOLOR_FIRST_LOWER = 1964;  //< 1964 .. 1967
inline constexpr int IDC_DYNACOLOR_FIRST_UPPER = 1968;  //< 1968 .. 1971

// Halden, second generation.
inline constexpr int IDC_HALDEN2_MOTION = 1290;
inline constexpr int IDC_HALDEN2_GROUP = 1952;
inline constexpr int IDC_HALDEN2_ENABLE = 2206;
// The distance from a value to its text varies, 2 for MVT and sensitivity but 1 for SAD, so the
// text's id cannot be computed from the value's.
inline constexpr int IDC_HALDEN2_MVT = 2202;
inline constexpr int IDC_HALDEN2_MVT_TEXT = 2204;
inline constexpr int IDC_HALDEN2_MVT_LABEL = 316;
inline constexpr int IDC_HALDEN2_SAD = 2200;
inline constexpr int IDC_HALDEN2_SAD_TEXT = 2201;
inline constexpr int IDC_HALDEN2_SAD_LABEL = 320;
inline constexpr int IDC_HALDEN2_SENSITIVITY = 2203;
inline constexpr int IDC_HALDEN2_SENSITIVITY_TEXT = 2205;
inline constexpr int IDC_HALDEN2_SENSITIVITY_LABEL = 317;

// Sanyo.
inline constexpr int IDC_SANYO_LINK = 2450;
inline constexpr int IDC_SANYO_PREVIEW = 2461;
inline constexpr int IDC_SANYO_MODE = 2633;
inline constexpr int IDC_SANYO_DURATION = 2644;
inline constexpr int IDC_SANYO_MASK_GROUP = 2752;
inline constexpr int IDC_SANYO_MASK_SENSITIVITY = 2631;
inline constexpr int IDC_SANYO_MASK_FACE = 2632;
inline constexpr int IDC_SANYO_DETECT_GROUP = 2753;
// The same number as the template IDD_IQEYE_MOTION_V2; they do not clash, because one names a
// control and the other a dialog.
inline constexpr int IDC_SANYO_AREA = 2645;
inline constexpr int IDC_SANYO_AREA_ENABLE = 2587;
// For an area the face id comes before the sensitivity, for the mask after it, so no single offset
// leads from the mask's controls to the area's.
inline constexpr int IDC_SANYO_AREA_SENSITIVITY = 2635;
inline constexpr int IDC_SANYO_AREA_FACE = 2634;
inline constexpr int IDC_SANYO_WARNING = 2367;

} // namespace pelion::settings::res
