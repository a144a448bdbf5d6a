#pragma once

// Template and control identifiers of the HikVision video pages (one stream, and the main stream
// with its first sub-stream) and of the second-generation Pelco video page. The recording block
// and the codec pair (1332, 1327) keep the identifiers of every video page.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings::res {

inline constexpr unsigned IDD_HIKVISION_VIDEO = 688;
inline constexpr unsigned IDD_HIKVISION_VIDEO_SUB = 2709;
inline constexpr unsigned IDD_PELCO2_VIDEO = 693;

// Second-generation Pelco.
inline constexpr int IDC_PELCO2_FORMAT_GROUP = 1954;
inline constexpr int IDC_PELCO2_JPEG_GROUP = 1960;
inline constexpr int IDC_PELCO2_MPEG4_GROUP = 1965;
inline constexpr int IDC_PELCO2_IMAGE_SIZE = 2154;
inline constexpr int IDC_PELCO2_FPS = 1177;
inline constexpr int IDC_PELCO2_PROFILE = 2352;
inline constexpr int IDC_PELCO2_STREAM = 2353;
inline constexpr int IDC_PELCO2_VIDEO_SIZE = 2260;
inline constexpr int IDC_PELCO2_FRAME_RATE = 2261;
inline constexpr int IDC_PELCO2_BITRATE = 2262;
inline constexpr int IDC_PELCO2_GOP = 2263;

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
