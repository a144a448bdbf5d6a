#pragma once

// Template and control identifiers of the HikVision video pages (one stream, and the main stream
// with its first sub-stream) and of the second-generation Pelco, Halden and Samsung (newer
// firmware) video pages. The recording block
// and the codec pair (1332, 1327) keep the identifiers of every video page.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings::res {

inline constexpr unsigned IDD_HIKVISION_VIDEO = 688;
inline constexpr unsigned IDD_HIKVISION_VIDEO_SUB = 2709;
inline constexpr unsigned IDD_PELCO2_VIDEO = 693;
inline constexpr unsigned IDD_HALDEN2_VIDEO = 699;
inline constexpr unsigned IDD_SAMSUNG2_VIDEO33 = 737;
inline constexpr unsigned IDD_SAMSUNG2_VIDEO = 735;

// Second-generation Samsung, older firmware (the identifiers above, and these).
inline constexpr int IDC_SAMSUNG2_JPEG_COMPRESSION_LABEL = 2829;
inline constexpr int IDC_SAMSUNG2_JPEG_QUALITY_LABEL = 2044;
inline constexpr int IDC_SAMSUNG2_MPEG4_HIDDEN_QUALITY = 2217;
inline constexpr int IDC_SAMSUNG2_MPEG4_GOP = 2235;
inline constexpr int IDC_SAMSUNG2_MPEG4_DEINTERLACE = 2236;
inline constexpr int IDC_SAMSUNG2_MPEG4_PRIORITY = 2237;
inline constexpr int IDC_SAMSUNG2_MPEG4_RATE_CONTROL = 2812;
inline constexpr int IDC_SAMSUNG2_MPEG4_TARGET_LEVEL = 2813;
inline constexpr int IDC_SAMSUNG2_MPEG4_TARGET = 2825;
inline constexpr int IDC_SAMSUNG2_MPEG4_TARGET_RANGE = 2826;
inline constexpr int IDC_SAMSUNG2_H264_MOTION = 2815;
inline constexpr int IDC_SAMSUNG2_H264_GOP = 2818;
inline constexpr int IDC_SAMSUNG2_H264_DEBLOCK = 2819;
inline constexpr int IDC_SAMSUNG2_H264_PRIORITY = 2820;
inline constexpr int IDC_SAMSUNG2_H264_RATE_CONTROL = 2821;
inline constexpr int IDC_SAMSUNG2_H264_TARGET_LEVEL = 2822;
inline constexpr int IDC_SAMSUNG2_H264_PROFILE = 2823;
inline constexpr int IDC_SAMSUNG2_H264_ENTROPY = 2824;
inline constexpr int IDC_SAMSUNG2_H264_TARGET = 2827;
inline constexpr int IDC_SAMSUNG2_H264_TARGET_RANGE = 2828;
inline constexpr int IDC_SAMSUNG2_TARGET_LABEL = 1973;

// Second-generation Samsung, newer firmware.
inline constexpr int IDC_SAMSUNG33_VIDEO_SYSTEM = 2179;
inline constexpr int IDC_SAMSUNG33_BANDWIDTH = 2219;
inline constexpr int IDC_SAMSUNG33_FORMAT_GROUP = 1954;
inline constexpr int IDC_SAMSUNG33_JPEG_GROUP = 1960;
inline constexpr int IDC_SAMSUNG33_MPEG4_GROUP = 1964;
inline constexpr int IDC_SAMSUNG33_H264_GROUP = 1974;
inline constexpr int IDC_SAMSUNG33_JPEG_RESOLUTION = 1172;
inline constexpr int IDC_SAMSUNG33_JPEG_QUALITY = 1161;
inline constexpr int IDC_SAMSUNG33_JPEG_FPS = 1182;
inline constexpr int IDC_SAMSUNG33_MPEG4_RESOLUTION = 1188;
inline constexpr int IDC_SAMSUNG33_MPEG4_QUALITY = 2234;
inline constexpr int IDC_SAMSUNG33_MPEG4_FPS = 2218;
inline constexpr int IDC_SAMSUNG33_H264_RESOLUTION = 2814;
inline constexpr int IDC_SAMSUNG33_H264_FPS = 2816;
inline constexpr int IDC_SAMSUNG33_H264_QUALITY = 2817;

// Second-generation Halden.
inline constexpr int IDC_HALDEN2_FORMAT_GROUP = 1954;
inline constexpr int IDC_HALDEN2_STREAM_GROUP = 2020;
inline constexpr int IDC_HALDEN2_INTERLACE = 2372;
inline constexpr int IDC_HALDEN2_TV_STANDARD = 2373;
inline constexpr int IDC_HALDEN2_PROTOCOL = 1153;
inline constexpr int IDC_HALDEN2_RESOLUTION = 1156;
inline constexpr int IDC_HALDEN2_FPS = 1848;
inline constexpr int IDC_HALDEN2_VBR = 1670;
inline constexpr int IDC_HALDEN2_QUALITY = 1204;
inline constexpr int IDC_HALDEN2_CBR = 1667;
inline constexpr int IDC_HALDEN2_BITRATE = 2368;
inline constexpr int IDC_HALDEN2_SEQUENCE = 2371;
inline constexpr int IDC_HALDEN2_GOP = 2369;
inline constexpr int IDC_HALDEN2_GOP_SPIN = 2370;
inline constexpr int IDC_HALDEN2_GOP_LABEL = 1971;
inline constexpr int IDC_HALDEN2_PEAK = 2374;
inline constexpr int IDC_HALDEN2_PEAK_SPIN = 2375;
inline constexpr int IDC_HALDEN2_PEAK_LABEL = 1976;
inline constexpr int IDC_HALDEN2_PEAK_RANGE = 1972;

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
