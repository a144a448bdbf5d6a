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
inline constexpr unsigned IDD_IQEYE_VIDEO = 555;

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

// IQEye.
inline constexpr int IDC_IQEYE_CROPPING = 1215;
inline constexpr int IDC_IQEYE_SCHEDULE = 1208;
inline constexpr int IDC_IQEYE_JPEG_GROUP = 1963;
inline constexpr int IDC_IQEYE_JPEG_SIZE = 1335;
inline constexpr int IDC_IQEYE_DOWNSAMPLING = 1166;
inline constexpr int IDC_IQEYE_JPEG_FPS = 1856;
inline constexpr int IDC_IQEYE_JPEG_FPS_TEXT = 2049;
inline constexpr int IDC_IQEYE_QUALITY = 1204;
inline constexpr int IDC_IQEYE_H264_GROUP = 1964;
inline constexpr int IDC_IQEYE_H264_SIZE = 2131;
inline constexpr int IDC_IQEYE_H264_FPS = 2141;
inline constexpr int IDC_IQEYE_H264_FPS_TEXT = 2136;
inline constexpr int IDC_IQEYE_BITRATE = 2143;
inline constexpr int IDC_IQEYE_BITRATE_TEXT = 2138;
inline constexpr int IDC_IQEYE_INTERVAL = 2142;
inline constexpr int IDC_IQEYE_INTERVAL_TEXT = 2137;
inline constexpr int IDC_IQEYE_RATE_CONTROL = 2133;
inline constexpr int IDC_IQEYE_PREFERENCE = 2134;
inline constexpr int IDC_IQEYE_DEBLOCKING = 2132;

} // namespace pelion::settings::res

namespace pelion::settings {

/** The module that holds the templates of these pages (registered on first use). */
HINSTANCE VideoPagesModuleD();
std::vector<wq::mfc::DialogTemplate> VideoPageTemplatesD();

} // namespace pelion::settings
