#pragma once

// Template and control identifiers of the Pelco, first-generation Samsung and Panasonic video
// pages. The
// recording block and the codec pair (1332, 1327) keep the same identifiers on every page.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings::res {

inline constexpr unsigned IDD_PELCO_VIDEO = 660;
inline constexpr unsigned IDD_SAMSUNG_VIDEO = 668;
inline constexpr unsigned IDD_PANASONIC_VIDEO = 682;

// Pelco.
inline constexpr int IDC_PELCO_FORMAT_GROUP = 1954;
inline constexpr int IDC_PELCO_JPEG_GROUP = 1960;
inline constexpr int IDC_PELCO_JPEG_SIZE = 2154;
inline constexpr int IDC_PELCO_JPEG_FPS = 1177;
inline constexpr int IDC_PELCO_JPEG_BITRATE = 2185;
inline constexpr int IDC_PELCO_MPEG4_GROUP = 1965;
inline constexpr int IDC_PELCO_MPEG4_SIZE = 2186;
inline constexpr int IDC_PELCO_MPEG4_FPS = 1185;
inline constexpr int IDC_PELCO_MPEG4_BITRATE = 1183;
inline constexpr int IDC_PELCO_MPEG4_GOV = 2190;
inline constexpr int IDC_PELCO_MPEG4_GOV_VALUE = 2191;
inline constexpr int IDC_PELCO_MPEG4_QOS = 2196;
inline constexpr int IDC_PELCO_MPEG4_QOS_LABEL = 1980;
inline constexpr int IDC_PELCO_H264_GROUP = 1970;
inline constexpr int IDC_PELCO_H264_SIZE = 2187;
inline constexpr int IDC_PELCO_H264_FPS = 2188;
inline constexpr int IDC_PELCO_H264_BITRATE = 2189;
inline constexpr int IDC_PELCO_H264_GOV = 2192;
inline constexpr int IDC_PELCO_H264_GOV_VALUE = 2194;
inline constexpr int IDC_PELCO_H264_QOS = 2195;
inline constexpr int IDC_PELCO_H264_QOS_LABEL = 1979;
inline constexpr int IDC_PELCO_RATE_CONTROL = 1875;
inline constexpr int IDC_PELCO_GOP_STRUCTURE = 1876;
inline constexpr int IDC_PELCO_PROFILE = 1877;

// First-generation Samsung.
inline constexpr int IDC_SAMSUNG_VIDEO_SYSTEM = 2179;
inline constexpr int IDC_SAMSUNG_BANDWIDTH = 2219;
inline constexpr int IDC_SAMSUNG_BANDWIDTH_LABEL = 2020;
inline constexpr int IDC_SAMSUNG_FORMAT_GROUP = 1954;
inline constexpr int IDC_SAMSUNG_JPEG_GROUP = 1960;
inline constexpr int IDC_SAMSUNG_JPEG_RESOLUTION = 1172;
inline constexpr int IDC_SAMSUNG_JPEG_QUALITY = 1161;
inline constexpr int IDC_SAMSUNG_JPEG_FPS = 1182;
inline constexpr int IDC_SAMSUNG_MPEG4_GROUP = 1964;
inline constexpr int IDC_SAMSUNG_MPEG4_RESOLUTION = 1188;
inline constexpr int IDC_SAMSUNG_MPEG4_QUALITY = 2217;
inline constexpr int IDC_SAMSUNG_MPEG4_FPS = 2218;
inline constexpr int IDC_SAMSUNG_COMPRESSION = 2234;
inline constexpr int IDC_SAMSUNG_GOP_SIZE = 2235;
inline constexpr int IDC_SAMSUNG_DEINTERLACE = 2236;
inline constexpr int IDC_SAMSUNG_PRIORITY = 2237;
inline constexpr int IDC_SAMSUNG_COMPRESSION_LABEL = 1968;

// Panasonic.
inline constexpr int IDC_PANASONIC_FORMAT_GROUP = 1954;
inline constexpr int IDC_PANASONIC_JPEG_GROUP = 1960;
inline constexpr int IDC_PANASONIC_JPEG_RESOLUTION = 1172;
inline constexpr int IDC_PANASONIC_QUALITY = 1173;
inline constexpr int IDC_PANASONIC_MPEG4_GROUP = 1964;
inline constexpr int IDC_PANASONIC_MPEG4_RESOLUTION = 1188;
inline constexpr int IDC_PANASONIC_FPS = 1185;
inline constexpr int IDC_PANASONIC_MIN_BITRATE = 2249;
inline constexpr int IDC_PANASONIC_MAX_BITRATE = 2248;
inline constexpr int IDC_PANASONIC_PROTOCOL = 2294;
inline constexpr int IDC_PANASONIC_PROTOCOL_LABEL = 1967;

} // namespace pelion::settings::res

namespace pelion::settings {

/** The module that holds the templates of these video pages (registered on first use). */
HINSTANCE VideoPagesModuleE();
std::vector<wq::mfc::DialogTemplate> VideoPageTemplatesE();

} // namespace pelion::settings
