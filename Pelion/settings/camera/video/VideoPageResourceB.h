#pragma once

// Template and control identifiers of the video pages of Bosch, Infinova and second-generation
// Quiron cameras. The recording block and the codec pair (1332, 1327) keep the same identifiers
// on every page.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings::res {

inline constexpr unsigned IDD_BOSCH_VIDEO = 548;
inline constexpr unsigned IDD_INFINOVA_VIDEO = 551;
inline constexpr unsigned IDD_QUIRON2_VIDEO = 559;

// Bosch.
inline constexpr int IDC_BOSCH_FORMAT_GROUP = 1954;
inline constexpr int IDC_BOSCH_JPEG_GROUP = 1960;
inline constexpr int IDC_BOSCH_JPEG_SIZE = 1172;
inline constexpr int IDC_BOSCH_JPEG_SIZE_LABEL = 1961;
inline constexpr int IDC_BOSCH_QUALITY = 1791;
inline constexpr int IDC_BOSCH_QUALITY_LABEL = 1962;
inline constexpr int IDC_BOSCH_QUALITY_SPIN = 2044;
inline constexpr int IDC_BOSCH_FPS = 1790;
inline constexpr int IDC_BOSCH_FPS_LABEL = 1963;
inline constexpr int IDC_BOSCH_FPS_SPIN = 2043;
inline constexpr int IDC_BOSCH_MPEG4_GROUP = 1964;
inline constexpr int IDC_BOSCH_TARGET_RATE = 1593;
inline constexpr int IDC_BOSCH_TARGET_RATE_LABEL = 1965;
inline constexpr int IDC_BOSCH_INTERVAL = 1529;
inline constexpr int IDC_BOSCH_INTERVAL_LABEL = 1966;
inline constexpr int IDC_BOSCH_INTERVAL_RATE = 2028;
inline constexpr int IDC_BOSCH_RESOLUTION = 1191;
inline constexpr int IDC_BOSCH_RESOLUTION_LABEL = 1967;
inline constexpr int IDC_BOSCH_DETAILS_GROUP = 1972;
inline constexpr int IDC_BOSCH_MAX_RATE = 1546;
inline constexpr int IDC_BOSCH_MAX_RATE_LABEL = 1968;
inline constexpr int IDC_BOSCH_I_DISTANCE = 1536;
inline constexpr int IDC_BOSCH_I_DISTANCE_LABEL = 1969;
inline constexpr int IDC_BOSCH_I_MODE = 1171;
inline constexpr int IDC_BOSCH_I_MODE_LABEL = 1971;
inline constexpr int IDC_BOSCH_I_QUALITY = 1789;
inline constexpr int IDC_BOSCH_I_QUALITY_SPIN = 2039;
inline constexpr int IDC_BOSCH_P_MODE = 1201;
inline constexpr int IDC_BOSCH_P_MODE_LABEL = 1970;
inline constexpr int IDC_BOSCH_P_QUALITY = 1792;
inline constexpr int IDC_BOSCH_P_QUALITY_SPIN = 2056;

// Infinova.
inline constexpr int IDC_INFINOVA_FORMAT_GROUP = 1954;
inline constexpr int IDC_INFINOVA_MPEG4_GROUP = 1964;
inline constexpr int IDC_INFINOVA_RESOLUTION = 1191;
inline constexpr int IDC_INFINOVA_FPS = 1195;
inline constexpr int IDC_INFINOVA_IP_RATE = 1189;
inline constexpr int IDC_INFINOVA_QP_RATIO = 1190;

// Second-generation Quiron.
inline constexpr int IDC_QUIRON2_FORMAT_GROUP = 1954;
inline constexpr int IDC_QUIRON2_JPEG_GROUP = 1960;
inline constexpr int IDC_QUIRON2_MPEG4_GROUP = 1964;
inline constexpr int IDC_QUIRON2_H264_GROUP = 1968;
inline constexpr int IDC_QUIRON2_JPEG_RESOLUTION = 1180;
inline constexpr int IDC_QUIRON2_JPEG_QUALITY = 1178;
inline constexpr int IDC_QUIRON2_JPEG_FPS = 1189;
inline constexpr int IDC_QUIRON2_MPEG4_RESOLUTION = 1192;
inline constexpr int IDC_QUIRON2_MPEG4_BITRATE = 1183;
inline constexpr int IDC_QUIRON2_MPEG4_FPS = 1186;
inline constexpr int IDC_QUIRON2_H264_RESOLUTION = 1193;
inline constexpr int IDC_QUIRON2_H264_BITRATE = 2189;
inline constexpr int IDC_QUIRON2_H264_FPS = 1187;
inline constexpr int IDC_QUIRON2_RATE_CONTROL = 1188;
inline constexpr int IDC_QUIRON2_MIRROR = 1288;
inline constexpr int IDC_QUIRON2_FLIP = 1285;
inline constexpr int IDC_QUIRON2_MPEG4_RANGE = 27;
inline constexpr int IDC_QUIRON2_H264_RANGE = 28;
inline constexpr int IDC_QUIRON2_BITRATE_LABEL = 1966;

} // namespace pelion::settings::res

namespace pelion::settings {

/** The module that holds the templates of these video pages (registered on first use). */
HINSTANCE VideoPagesModuleB();
std::vector<wq::mfc::DialogTemplate> VideoPageTemplatesB();

} // namespace pelion::settings
