#pragma once

// Template and control identifiers of the Lilin and FlexWATCH video pages. The Lilin page keeps
// the recording block and the codec pair (1332, 1327) at the identifiers every video page uses;
// the FlexWATCH page has identifiers of its own for all of them.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings::res {

inline constexpr unsigned IDD_LILIN_VIDEO = 712;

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

} // namespace pelion::settings::res

namespace pelion::settings {

/** The module that holds the templates of these video pages (registered on first use). */
HINSTANCE VideoPagesModuleL();
std::vector<wq::mfc::DialogTemplate> VideoPageTemplatesL();

} // namespace pelion::settings
