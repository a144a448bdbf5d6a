#pragma once

// Template and control identifiers of the ActiVS and Vivotek video pages. The recording block and
// the codec pair (1332, 1327) keep the same identifiers on every page.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings::res {

inline constexpr unsigned IDD_ACTI_VIDEO = 545;
inline constexpr unsigned IDD_VIVOTEK_VIDEO = 578;

// ActiVS.
inline constexpr int IDC_ACTI_VIDEO_SYSTEM = 2179;
inline constexpr int IDC_ACTI_FORMAT_GROUP = 1954;
inline constexpr int IDC_ACTI_JPEG_GROUP = 1961;
inline constexpr int IDC_ACTI_MPEG4_GROUP = 1965;
inline constexpr int IDC_ACTI_H264_GROUP = 1966;
inline constexpr int IDC_ACTI_MOTION_WARNING = 2367;
inline constexpr int IDC_ACTI_JPEG_METHOD = 1237;
inline constexpr int IDC_ACTI_JPEG_RESOLUTION = 1246;
inline constexpr int IDC_ACTI_JPEG_MODE = 1245;
inline constexpr int IDC_ACTI_JPEG_FPS = 1244;
inline constexpr int IDC_ACTI_JPEG_QUALITY = 1173;
inline constexpr int IDC_ACTI_JPEG_QUALITY_LABEL = 1964;
inline constexpr int IDC_ACTI_MPEG4_METHOD = 2164;
inline constexpr int IDC_ACTI_MPEG4_RESOLUTION = 2165;
inline constexpr int IDC_ACTI_MPEG4_MODE = 2166;
inline constexpr int IDC_ACTI_MPEG4_FPS = 2167;
inline constexpr int IDC_ACTI_MPEG4_BITRATE_MODE = 2180;
inline constexpr int IDC_ACTI_MPEG4_MAX_BITRATE = 1241;
inline constexpr int IDC_ACTI_MPEG4_BITRATE = 1175;
inline constexpr int IDC_ACTI_MPEG4_QUALITY = 1194;
inline constexpr int IDC_ACTI_MPEG4_QUALITY_LABEL = 1974;
inline constexpr int IDC_ACTI_H264_METHOD = 2175;
inline constexpr int IDC_ACTI_H264_RESOLUTION = 2176;
inline constexpr int IDC_ACTI_H264_MODE = 2177;
inline constexpr int IDC_ACTI_H264_FPS = 2178;
inline constexpr int IDC_ACTI_H264_BITRATE_MODE = 2181;
inline constexpr int IDC_ACTI_H264_MAX_BITRATE = 2170;
inline constexpr int IDC_ACTI_H264_BITRATE = 2168;
inline constexpr int IDC_ACTI_H264_QUALITY = 2169;

// Vivotek.
inline constexpr int IDC_VIVOTEK_OPTION_LABEL = 1977;
inline constexpr int IDC_VIVOTEK_QUALITY_FIRST = 1783;
inline constexpr int IDC_VIVOTEK_RATE_FIRST = 1768;
inline constexpr int IDC_VIVOTEK_FORMAT_GROUP = 1954;
inline constexpr int IDC_VIVOTEK_JPEG_GROUP = 1961;
inline constexpr int IDC_VIVOTEK_JPEG_SIZE = 1179;
inline constexpr int IDC_VIVOTEK_JPEG_FPS = 1177;
inline constexpr int IDC_VIVOTEK_JPEG_QUALITY = 1178;
inline constexpr int IDC_VIVOTEK_JPEG_CUSTOM = 2791;
inline constexpr int IDC_VIVOTEK_JPEG_CUSTOM_SPIN = 2792;
inline constexpr int IDC_VIVOTEK_JPEG_RANGE = 2803;
inline constexpr int IDC_VIVOTEK_MPEG4_GROUP = 1965;
inline constexpr int IDC_VIVOTEK_MPEG4_SIZE = 1191;
inline constexpr int IDC_VIVOTEK_MPEG4_FPS = 1185;
inline constexpr int IDC_VIVOTEK_MPEG4_PERIOD_LABEL = 1967;
inline constexpr int IDC_VIVOTEK_MPEG4_PERIOD = 1187;
inline constexpr int IDC_VIVOTEK_MPEG4_PROTOCOL = 2294;
inline constexpr int IDC_VIVOTEK_MPEG4_CBR = 1780;
inline constexpr int IDC_VIVOTEK_MPEG4_BITRATE = 1184;
inline constexpr int IDC_VIVOTEK_MPEG4_BITRATE_CUSTOM = 2787;
inline constexpr int IDC_VIVOTEK_MPEG4_BITRATE_SPIN = 2788;
inline constexpr int IDC_VIVOTEK_MPEG4_BITRATE_RANGE = 2804;
inline constexpr int IDC_VIVOTEK_MPEG4_FIXED = 1781;
inline constexpr int IDC_VIVOTEK_MPEG4_QUALITY = 1193;
inline constexpr int IDC_VIVOTEK_MPEG4_QUALITY_CUSTOM = 2789;
inline constexpr int IDC_VIVOTEK_MPEG4_QUALITY_SPIN = 2790;
inline constexpr int IDC_VIVOTEK_MPEG4_QUALITY_RANGE = 2805;
inline constexpr int IDC_VIVOTEK_H264_GROUP = 1970;
inline constexpr int IDC_VIVOTEK_H264_SIZE = 2301;
inline constexpr int IDC_VIVOTEK_H264_FPS = 2188;
inline constexpr int IDC_VIVOTEK_H264_PERIOD_LABEL = 1972;
inline constexpr int IDC_VIVOTEK_H264_PERIOD = 2794;
inline constexpr int IDC_VIVOTEK_H264_PROTOCOL = 2793;
inline constexpr int IDC_VIVOTEK_H264_CBR = 2795;
inline constexpr int IDC_VIVOTEK_H264_BITRATE = 2797;
inline constexpr int IDC_VIVOTEK_H264_BITRATE_CUSTOM = 2799;
inline constexpr int IDC_VIVOTEK_H264_BITRATE_SPIN = 2800;
inline constexpr int IDC_VIVOTEK_H264_BITRATE_RANGE = 2806;
inline constexpr int IDC_VIVOTEK_H264_FIXED = 2796;
inline constexpr int IDC_VIVOTEK_H264_QUALITY = 2798;
inline constexpr int IDC_VIVOTEK_H264_QUALITY_CUSTOM = 2801;
inline constexpr int IDC_VIVOTEK_H264_QUALITY_SPIN = 2802;
inline constexpr int IDC_VIVOTEK_H264_QUALITY_RANGE = 2807;

} // namespace pelion::settings::res

namespace pelion::settings {

/** The module that holds the templates of these video pages (registered on first use). */
HINSTANCE VideoPagesModuleV();
std::vector<wq::mfc::DialogTemplate> VideoPageTemplatesV();

} // namespace pelion::settings
