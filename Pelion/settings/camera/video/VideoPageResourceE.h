#pragma once

// Template and control identifiers of the Pelco, first-generation Samsung, Panasonic, Halden and
// Tessar video pages. The
// recording block and the codec pair (1332, 1327) keep the same identifiers on every page.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings::res {

inline constexpr unsigned IDD_PELCO_VIDEO = 660;
inline constexpr unsigned IDD_SAMSUNG_VIDEO = 668;
inline constexpr unsigned IDD_PANASONIC_VIDEO = 682;
inline constexpr unsigned IDD_HALDEN_VIDEO = 677;
inline constexpr unsigned IDD_TESSAR_VIDEO = 686;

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

// Halden: three streams, each with its own controls.
struct HaldenStreamIds {
    int group, preview, enable;
    int codec, resolution, gop, gopValue, fps, quality, mode, bitrate, bitrateLabel, hint;
    int schedule, editSchedule, newSchedule, pre, post;
};
inline constexpr HaldenStreamIds kHaldenStreams[3] = {
    {2008, 592, 0, 2263, 2264, 2265, 2266, 2267, 2268, 2269, 2270, 2014, 5, 1208, 1094, 1098, 1454, 1451},
    {2006, 594, 1106, 2271, 2272, 2273, 2274, 2275, 2276, 2277, 2278, 2015, 6, 1209, 1095, 1099, 1455, 1452},
    {2007, 595, 1107, 2286, 2287, 2288, 2289, 2290, 2291, 2292, 2293, 2016, 7, 1210, 1096, 1100, 1456, 1453},
};
inline constexpr int IDC_HALDEN_DPTZ = 2279;
inline constexpr int IDC_HALDEN_ZOOM = 2280;
inline constexpr int IDC_HALDEN_HORIZONTAL = 2281;
inline constexpr int IDC_HALDEN_VERTICAL = 2282;
inline constexpr int IDC_HALDEN_ZOOM_VALUE = 2283;
inline constexpr int IDC_HALDEN_HORIZONTAL_VALUE = 2284;
inline constexpr int IDC_HALDEN_VERTICAL_VALUE = 2285;
inline constexpr int IDC_HALDEN_ZOOM_LABEL = 1966;
inline constexpr int IDC_HALDEN_HORIZONTAL_LABEL = 1967;
inline constexpr int IDC_HALDEN_VERTICAL_LABEL = 1968;

// Tessar.
inline constexpr int IDC_TESSAR_VIDEO_MODE = 2302;
inline constexpr int IDC_TESSAR_MUX = 2313;
inline constexpr int IDC_TESSAR_FORMAT_GROUP = 1954;
inline constexpr int IDC_TESSAR_JPEG_GROUP = 1961;
inline constexpr int IDC_TESSAR_JPEG_RESOLUTION = 1179;
inline constexpr int IDC_TESSAR_JPEG_QUALITY = 1178;
inline constexpr int IDC_TESSAR_JPEG_FPS = 1177;
inline constexpr int IDC_TESSAR_MPEG4_GROUP = 1965;
inline constexpr int IDC_TESSAR_MPEG4_RESOLUTION = 1191;
inline constexpr int IDC_TESSAR_MPEG4_BY_QUALITY = 2295;
inline constexpr int IDC_TESSAR_MPEG4_QUALITY = 2299;
inline constexpr int IDC_TESSAR_VALUE = 2316;
inline constexpr int IDC_TESSAR_VALUE_LABEL = 1976;
inline constexpr int IDC_TESSAR_MPEG4_BY_BITRATE = 2296;
inline constexpr int IDC_TESSAR_MPEG4_BITRATE_LIST = 1183;
inline constexpr int IDC_TESSAR_MPEG4_BITRATE = 2314;
inline constexpr int IDC_TESSAR_MPEG4_RANGE = 1980;
inline constexpr int IDC_TESSAR_MPEG4_FPS = 1185;
inline constexpr int IDC_TESSAR_GOV = 1187;
inline constexpr int IDC_TESSAR_H264_GROUP = 1968;
inline constexpr int IDC_TESSAR_H264_RESOLUTION = 2301;
inline constexpr int IDC_TESSAR_H264_BY_QUALITY = 2297;
inline constexpr int IDC_TESSAR_H264_QUALITY = 2300;
inline constexpr int IDC_TESSAR_H264_BY_BITRATE = 2298;
inline constexpr int IDC_TESSAR_H264_BITRATE_LIST = 2189;
inline constexpr int IDC_TESSAR_H264_BITRATE = 2315;
inline constexpr int IDC_TESSAR_H264_RANGE = 1981;
inline constexpr int IDC_TESSAR_H264_FPS = 2188;
inline constexpr int IDC_TESSAR_BITRATE_LABEL = 1972;

} // namespace pelion::settings::res

namespace pelion::settings {

/** The module that holds the templates of these video pages (registered on first use). */
HINSTANCE VideoPagesModuleE();
std::vector<wq::mfc::DialogTemplate> VideoPageTemplatesE();

} // namespace pelion::settings
