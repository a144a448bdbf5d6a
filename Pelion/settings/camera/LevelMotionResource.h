#pragma once

// Template and control identifiers of the level motion pages (Toshiba, Panasonic, iCanTek,
// second-generation Samsung): a switch and at most two level lists, no windows or cells.

namespace pelion::settings::res {

inline constexpr unsigned IDD_TOSHIBA_MOTION = 671;
inline constexpr unsigned IDD_PANASONIC_MOTION = 681;
inline constexpr unsigned IDD_ICANTEK_MOTION = 2767;
inline constexpr unsigned IDD_SAMSUNG2_MOTION = 666; //< the first Samsung generation's template number

inline constexpr int IDC_LEVEL_ENABLE = 1281;      //< the "Enable Function" box
inline constexpr int IDC_LEVEL_ON = 1083;          //< the ON and OFF buttons (Toshiba)
inline constexpr int IDC_LEVEL_OFF = 1082;
inline constexpr int IDC_LEVEL_SENSITIVITY = 1213;
inline constexpr int IDC_LEVEL_SENSITIVITY_LABEL = 14053;
inline constexpr int IDC_LEVEL_THRESHOLD = 2250;
inline constexpr int IDC_LEVEL_THRESHOLD_LABEL = 14054;
inline constexpr int IDC_LEVEL_FUNCTION_LABEL = 14054; //< Toshiba's "Function:" label
inline constexpr int IDC_LEVEL_WEB_NOTE = 2367;       //< second-generation Samsung's hidden note

} // namespace pelion::settings::res
