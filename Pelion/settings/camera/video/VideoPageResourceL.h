#pragma once

// Template and control identifiers of the Lilin, FlexWATCH, Mobotix, iCanTek, DynaColor, Sanyo and
// Toshiba video pages. All but the FlexWATCH page keep the recording block and the codec pair
// (1332, 1327) at the identifiers every video page uses; the FlexWATCH page has identifiers of its
// own for them.

#include "Pelion/settings/camera/RecordingBlock.h"
#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings::res {

inline constexpr unsigned IDD_LILIN_VIDEO = 712;
inline constexpr unsigned IDD_FLEXWATCH_VIDEO = 715;
inline constexpr unsigned IDD_MOBOTIX_VIDEO = 703;
inline constexpr unsigned IDD_ICANTEK_VIDEO = 2766;
inline constexpr unsigned IDD_DYNACOLOR_VIDEO = 2863;
inline constexpr unsigned IDD_SANYO_VIDEO = 728;
inline constexpr unsigned IDD_TOSHIBA_VIDEO = 672;

// Lilin.
inline constexpr int IDC_LILIN_FORMAT_GROUP = 1954;
inline constexpr int IDC_LILIN_JPEG_GROUP = 1961;
inline constexpr int IDC_LILIN_H264_GROUP = 1966;
inline constexpr int IDC_LILIN_JPEG_RESOLUTION = 1179;
inline constexpr int IDC_LILIN_QUALITY = 1204;
inline constexpr int IDC_LILIN_H264_RESOLUTION = 2301;
inline constexpr int IDC_LILIN_FPS = 2188;
inline constexpr int IDC_LILIN_VBR = 2425;
inline constexpr int IDC_LILIN_CBR = 2426;
inline constexpr int IDC_LILIN_BITRATE = 2189;
inline constexpr int IDC_LILIN_ENTROPY = 2437;
inline constexpr int IDC_LILIN_VIDEO_CODEC_LABEL = 1956;
inline constexpr int IDC_LILIN_RECORDING_LABEL = 1958;
inline constexpr int IDC_LILIN_JPEG_RESOLUTION_LABEL = 1969;
inline constexpr int IDC_LILIN_QUALITY_LABEL = 1962;
inline constexpr int IDC_LILIN_H264_RESOLUTION_LABEL = 1979;
inline constexpr int IDC_LILIN_FPS_LABEL = 1978;
inline constexpr int IDC_LILIN_MODE_LABEL = 1982;
inline constexpr int IDC_LILIN_BITRATE_LABEL = 1986;
inline constexpr int IDC_LILIN_ENTROPY_LABEL = 1987;

// Mobotix.
inline constexpr int IDC_MOBOTIX_FORMAT_GROUP = 1954;
inline constexpr int IDC_MOBOTIX_CAMERA_GROUP = 1975;
inline constexpr int IDC_MOBOTIX_JPEG_GROUP = 1960;
inline constexpr int IDC_MOBOTIX_CAMERA_SELECTION = 2397;
inline constexpr int IDC_MOBOTIX_CAMERA_SELECTION_LABEL = 1953;
inline constexpr int IDC_MOBOTIX_DISPLAY_LEFT = 2398;
inline constexpr int IDC_MOBOTIX_DISPLAY_LEFT_LABEL = 1962;
inline constexpr int IDC_MOBOTIX_DISPLAY_RIGHT = 2399;
inline constexpr int IDC_MOBOTIX_DISPLAY_RIGHT_LABEL = 1965;
inline constexpr int IDC_MOBOTIX_SIZE = 1172;
inline constexpr int IDC_MOBOTIX_SIZE_LABEL = 1961;
inline constexpr int IDC_MOBOTIX_CUSTOM_SIZE = 2396;
inline constexpr int IDC_MOBOTIX_FPS = 2395;
inline constexpr int IDC_MOBOTIX_FPS_LABEL = 1972;
inline constexpr int IDC_MOBOTIX_QUALITY = 2400;
inline constexpr int IDC_MOBOTIX_QUALITY_LABEL = 1963;
inline constexpr int IDC_MOBOTIX_IMAGE_QUALITY = 2401;
inline constexpr int IDC_MOBOTIX_IMAGE_QUALITY_LABEL = 1964;
inline constexpr int IDC_MOBOTIX_VIDEO_FORMAT_LABEL = 1956;
inline constexpr int IDC_MOBOTIX_RECORDING_FORMAT_LABEL = 1958;

// iCanTek.
inline constexpr int IDC_ICANTEK_FORMAT_GROUP = 1954;
inline constexpr int IDC_ICANTEK_JPEG_GROUP = 1960;
inline constexpr int IDC_ICANTEK_RESOLUTION = 2776;
inline constexpr int IDC_ICANTEK_RESOLUTION_LABEL = 1961;
inline constexpr int IDC_ICANTEK_VIDEO_RATE = 2777;
inline constexpr int IDC_ICANTEK_VIDEO_RATE_LABEL = 1963;
inline constexpr int IDC_ICANTEK_FPS = 2395;
inline constexpr int IDC_ICANTEK_FPS_LABEL = 1962;

// Toshiba.
inline constexpr int IDC_TOSHIBA_FORMAT_GROUP = 1954;
inline constexpr int IDC_TOSHIBA_VIDEO_FORMAT_LABEL = 1956;
inline constexpr int IDC_TOSHIBA_RECORDING_FORMAT_LABEL = 1958;
inline constexpr int IDC_TOSHIBA_JPEG_GROUP = 1960;
inline constexpr int IDC_TOSHIBA_RESOLUTION = 1172;
inline constexpr int IDC_TOSHIBA_RESOLUTION_LABEL = 1961;
inline constexpr int IDC_TOSHIBA_COMPRESSION = 1161;
inline constexpr int IDC_TOSHIBA_COMPRESSION_LABEL = 1962;
inline constexpr int IDC_TOSHIBA_FPS = 1182;
inline constexpr int IDC_TOSHIBA_FPS_LABEL = 1963;

// DynaColor.
inline constexpr int IDC_DYNA_TV_SYSTEM = 2179;
inline constexpr int IDC_DYNA_TV_SYSTEM_LABEL = 1953;
inline constexpr int IDC_DYNA_FORMAT_GROUP = 1954;
inline constexpr int IDC_DYNA_JPEG_GROUP = 1960;
inline constexpr int IDC_DYNA_MPEG4_GROUP = 1964;
inline constexpr int IDC_DYNA_H264_GROUP = 1974;
inline constexpr int IDC_DYNA_JPEG_METHOD = 1237;
inline constexpr int IDC_DYNA_JPEG_RESOLUTION = 1172;
inline constexpr int IDC_DYNA_JPEG_FPS = 1182;
inline constexpr int IDC_DYNA_JPEG_COMPRESS = 1161;
inline constexpr int IDC_DYNA_MPEG4_METHOD = 2164;
inline constexpr int IDC_DYNA_MPEG4_RESOLUTION = 1188;
inline constexpr int IDC_DYNA_MPEG4_FPS = 2218;
inline constexpr int IDC_DYNA_MPEG4_COMPRESS = 2234;
inline constexpr int IDC_DYNA_MPEG4_GOV = 1187;
inline constexpr int IDC_DYNA_MPEG4_MODE = 12400;
inline constexpr int IDC_DYNA_H264_METHOD = 2175;
inline constexpr int IDC_DYNA_H264_RESOLUTION = 2814;
inline constexpr int IDC_DYNA_H264_FPS = 2816;
inline constexpr int IDC_DYNA_H264_COMPRESS = 2817;
inline constexpr int IDC_DYNA_H264_GOV = 2794;
inline constexpr int IDC_DYNA_H264_MODE = 12401;

// FlexWATCH.
inline constexpr int IDC_FLEX_LINK = 2450;
inline constexpr int IDC_FLEX_PREVIEW = 2461;
inline constexpr int IDC_FLEX_CHANNEL_ID = 2475;
inline constexpr int IDC_FLEX_NAME = 2474;
inline constexpr int IDC_FLEX_NAME_LABEL = 2517; //< the label the name's refusal names
inline constexpr int IDC_FLEX_SCHEDULE = 2477;
inline constexpr int IDC_FLEX_EDIT_SCHEDULE = 2473;
inline constexpr int IDC_FLEX_NEW_SCHEDULE = 2472;
inline constexpr int IDC_FLEX_PRE = 2478;
inline constexpr int IDC_FLEX_POST = 2479;
inline constexpr int IDC_FLEX_VIDEO_MODE = 2302;
inline constexpr int IDC_FLEX_FORMAT_GROUP = 2516;
inline constexpr int IDC_FLEX_VIDEO_FORMAT = 2480;
inline constexpr int IDC_FLEX_RECORDING_FORMAT = 2503;
inline constexpr int IDC_FLEX_MJPEG_GROUP = 2488;
inline constexpr int IDC_FLEX_MJPEG_RESOLUTION = 2481;
inline constexpr int IDC_FLEX_MJPEG_FPS = 2482;
inline constexpr int IDC_FLEX_MJPEG_QUALITY = 2483;
inline constexpr int IDC_FLEX_H264_GROUP = 2489;
inline constexpr int IDC_FLEX_H264_RESOLUTION = 2484;
inline constexpr int IDC_FLEX_H264_FPS = 2485;
inline constexpr int IDC_FLEX_RATE_CONTROL = 2487;
inline constexpr int IDC_FLEX_H264_QUALITY = 2486;
inline constexpr int IDC_FLEX_BITRATE = 2500;
inline constexpr int IDC_FLEX_GOP = 2490;
inline constexpr int IDC_FLEX_GOP_VALUE = 2476;

/** The recording block of the FlexWATCH page, at its own identifiers (it has no enable box). */
inline constexpr RecordingControls kFlexWATCHVideoBlock{.channelId = IDC_FLEX_CHANNEL_ID,
                                                        .name = IDC_FLEX_NAME,
                                                        .nameLabel = IDC_FLEX_NAME_LABEL,
                                                        .schedule = IDC_FLEX_SCHEDULE,
                                                        .editSchedule = IDC_FLEX_EDIT_SCHEDULE,
                                                        .newSchedule = IDC_FLEX_NEW_SCHEDULE,
                                                        .pre = IDC_FLEX_PRE,
                                                        .post = IDC_FLEX_POST,
                                                        .enableChannel = 0};

// Sanyo: the recording block, link and live view at the FlexWATCH page's identifiers.
inline constexpr int IDC_SANYO_VIDEO_SYSTEM = 2487;
inline constexpr int IDC_SANYO_FORMAT_GROUP = 2753;
inline constexpr int IDC_SANYO_ASPECT_RATIO = 2621;
inline constexpr int IDC_SANYO_SCAN_MODE = 2620;
inline constexpr int IDC_SANYO_VIDEO_FORMAT = 2480;
inline constexpr int IDC_SANYO_RECORDING_FORMAT = 2503;
inline constexpr int IDC_SANYO_MJPEG_GROUP = 2754;
inline constexpr int IDC_SANYO_MJPEG_RESOLUTION = 2481;
inline constexpr int IDC_SANYO_MJPEG_FPS = 2482;
inline constexpr int IDC_SANYO_MJPEG_PROTOCOL = 2808;
inline constexpr int IDC_SANYO_MJPEG_PRIORITY = 2611;
inline constexpr int IDC_SANYO_MJPEG_QUALITY = 2483;
inline constexpr int IDC_SANYO_MJPEG_BITRATE = 2232;
inline constexpr int IDC_SANYO_MJPEG_RANGE = 2633;
inline constexpr int IDC_SANYO_H264_GROUP = 2755;
inline constexpr int IDC_SANYO_H264_RESOLUTION = 2484;
inline constexpr int IDC_SANYO_H264_FPS = 2485;
inline constexpr int IDC_SANYO_H264_PROTOCOL = 2809;
inline constexpr int IDC_SANYO_H264_PRIORITY = 2613;
inline constexpr int IDC_SANYO_H264_QUALITY = 2486;
inline constexpr int IDC_SANYO_H264_BITRATE = 2233;
inline constexpr int IDC_SANYO_H264_RANGE = 2634;
inline constexpr int IDC_SANYO_GOP = 2476;
inline constexpr int IDC_SANYO_GOP_RANGE = 2642;

} // namespace pelion::settings::res

namespace pelion::settings {

/** The module that holds the templates of these video pages (registered on first use). */
HINSTANCE VideoPagesModuleL();
std::vector<wq::mfc::DialogTemplate> VideoPageTemplatesL();

} // namespace pelion::settings
