#pragma once

// Template and control identifiers of the recording pages of the maker's virtual and generic
// devices. The recording block keeps the identifiers of every video page.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings::res {

inline constexpr unsigned IDD_WQDV_VIDEO = 654;
inline constexpr unsigned IDD_WQDG_VIDEO = 656;
inline constexpr unsigned IDD_FAKE_BASIC = 610;
inline constexpr unsigned IDD_FAKE_ADVANCE = 609;

inline constexpr int IDC_DEVICE_CODECS = 2152;
inline constexpr int IDC_DEVICE_PACKETS_GROUP = 1954;
inline constexpr int IDC_DEVICE_WITH_ALARM = 2153;
inline constexpr int IDC_DEVICE_WITH_AUDIO = 2154;
inline constexpr int IDC_DEVICE_WITH_EVENT = 2155;
inline constexpr int IDC_DEVICE_WITH_SUB_FRAME = 2156;
inline constexpr int IDC_DEVICE_GRID_PLACE = 2037;
inline constexpr int IDC_DEVICE_GRID = 233;

// The simulated camera's basic page (the recording block on identifiers of its own).
inline constexpr int IDC_FAKE_CHANNEL_ID = 1422;
inline constexpr int IDC_FAKE_MODEL = 1423;
inline constexpr int IDC_FAKE_NAME = 1516;
inline constexpr int IDC_FAKE_NAME_LABEL = 257;
inline constexpr int IDC_FAKE_STATE = 2224;

} // namespace pelion::settings::res

namespace pelion::settings {

/** The module that holds the templates of these pages (registered on first use). */
HINSTANCE VideoPagesModuleD();
std::vector<wq::mfc::DialogTemplate> VideoPageTemplatesD();

} // namespace pelion::settings
