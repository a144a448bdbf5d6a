#pragma once

// Template and control identifiers of the HikVision video pages (one stream, and the main stream
// with its first sub-stream). The recording block keeps the identifiers of every video page.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings::res {

inline constexpr unsigned IDD_HIKVISION_VIDEO = 688;
inline constexpr unsigned IDD_HIKVISION_VIDEO_SUB = 2709;

/** One HikVision stream's controls. */
struct HikVisionStreamIds {
    int codec; //< 0: the stream shows none
    int gov, quality, resolution, slider, sliderText, fps, bitrateType, bandwidth, custom;
};

inline constexpr HikVisionStreamIds kHikVisionMainStream{2317, 2320, 2322, 2332, 2329, 2330, 2331, 2333, 2334, 2335};
inline constexpr HikVisionStreamIds kHikVisionSubStream{0, 2731, 2732, 2733, 2734, 2735, 2736, 2737, 2738, 2739};

inline constexpr int IDC_HIKVISION_BANDWIDTH_LABEL = 2328;
inline constexpr int IDC_HIKVISION_MAIN_GROUP = 2645;
inline constexpr int IDC_HIKVISION_SUB_GROUP = 2646;
inline constexpr int IDC_HIKVISION_SUB_ENABLE = 2680;
inline constexpr int IDC_HIKVISION_SUB_PREVIEW = 2677;
inline constexpr int IDC_HIKVISION_SUB_SCHEDULE = 2730;
inline constexpr int IDC_HIKVISION_SUB_EDIT_SCHEDULE = 1095;
inline constexpr int IDC_HIKVISION_SUB_NEW_SCHEDULE = 1099;
inline constexpr int IDC_HIKVISION_SUB_PRE = 1455;
inline constexpr int IDC_HIKVISION_SUB_POST = 1452;

} // namespace pelion::settings::res

namespace pelion::settings {

std::vector<wq::mfc::DialogTemplate> VideoPageTemplatesC();
/** The module of these templates (registered once). */
HINSTANCE VideoPagesModuleC();

} // namespace pelion::settings
