/*
 * Numbers the templates and controls of six further motion pages. Control ids are reused from page
 * to page and with the first group, so a lookup is meaningful only on the dialog made from the
 * matching template.
 */
#pragma once

// Template and control identifiers of the second group of motion pages (MotionResource.h holds
// the first group's; the grid pages' enable box IDC_GRID_ENABLE is shared).

namespace pelion::settings::res {

inline constexpr unsigned IDD_SAMSUNG_MOTION = 666;
inline constexpr unsigned IDD_TESSAR_MOTION = 687;
inline constexpr unsigned IDD_LILIN_MOTION = 711;
inline constexpr unsigned IDD_PELCO2_MOTION = 694;
inline constexpr unsigned IDD_FLEXWATCH_MOTION = 717;
inline constexpr unsigned IDD_HIKVISION_MOTION = 691;

// Samsung.
inline constexpr int IDC_SAMSUNG_SENSITIVITY = 1213;
inline constexpr int IDC_SAMSUNG_SENSITIVITY_LABEL = 14053;
inline constexpr int IDC_SAMSUNG_WEB_NOTE = 2367;

// Tessar.
inline constexpr int IDC_TESSAR_LEVEL_MODE = 2305;
inline constexpr int IDC_TESSAR_LEVEL_LABEL = 1997;
// 1213 is also the sensitivity control of the Samsung, Lilin and HikVision pages; here it is the
// level, and the custom mode has its own threshold and percentage controls.
inline constexpr int IDC_TESSAR_LEVEL = 1213;
inline constexpr int IDC_TESSAR_CUSTOM_MODE = 2307;
inline constexpr int IDC_TESSAR_CUSTOM_LABEL = 1972;
inline constexpr int IDC_TESSAR_THRESHOLD = 2308;
inline constexpr int IDC_TESSAR_THRESHOLD_RANGE = 1998;
inline constexpr int IDC_TESSAR_PERCENTAGE = 2311;
inline constexpr int IDC_TESSAR_PERCENTAGE_LABEL = 1999;
inline constexpr int IDC_TESSAR_PERCENTAGE_RANGE = 2000;

// Lilin.
inline constexpr int IDC_LILIN_SENSITIVITY = 1213;

// Pelco, second generation.
inline constexpr int IDC_PELCO2_SENSITIVITY = 1858;
// The sensitivity and its text share 1858 and 1444 with the IQEye page, but this label is 14053,
// which IQEye uses only on its second template.
inline constexpr int IDC_PELCO2_SENSITIVITY_LABEL = 14053;
inline constexpr int IDC_PELCO2_SENSITIVITY_TEXT = 1444;
inline constexpr int IDC_PELCO2_THRESHOLD = 2354;
inline constexpr int IDC_PELCO2_THRESHOLD_LABEL = 14054;
inline constexpr int IDC_PELCO2_THRESHOLD_TEXT = 2355;

// FlexWATCH.
inline constexpr int IDC_FLEXWATCH_ENABLE = 2513;
inline constexpr int IDC_FLEXWATCH_SENSITIVITY = 2514;
inline constexpr int IDC_FLEXWATCH_SENSITIVITY_TEXT = 2512;

// HikVision.
inline constexpr int IDC_HIKVISION_SENSITIVITY = 1213;
inline constexpr int IDC_HIKVISION_SENSITIVITY_LABEL = 14053;

} // namespace pelion::settings::res
