#pragma once

// Template and control identifiers of the video page of IQEye cameras with sub-channels: the
// camera's own controls, then one row of identifiers per stream (main, sub-stream 1, sub-stream 2).

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings::res {

inline constexpr unsigned IDD_IQEYE_VIDEO_V2 = 2644;

inline constexpr int IDC_IQEYEQ_CHANNEL_ID = 1493;
inline constexpr int IDC_IQEYEQ_NAME = 1417;
inline constexpr int IDC_IQEYEQ_NAME_LABEL = 2675;
inline constexpr int IDC_IQEYEQ_ENABLE_CHANNEL = 1250;
inline constexpr int IDC_IQEYEQ_LINK = 1614;
inline constexpr int IDC_IQEYEQ_SENSOR = 2679;
inline constexpr int IDC_IQEYEQ_FIRST_HEADING = 2682;
inline constexpr int IDC_IQEYEQ_LAST_HEADING = 2691;

/** The controls of one stream (`enable` 0: the main stream, always on). */
struct IQEyeStreamIdsQ {
    int frame;    //< hidden group frame around the stream's controls
    int size;     //< the video-size (cropping window) button
    int format;   //< the video format list
    int params;   //< the encoder parameters button
    int schedule, editSchedule, newSchedule;
    int pre, post;
    int enable;
    int preview;
    int hidden;   //< the stream's hidden edit
};

inline constexpr IQEyeStreamIdsQ kIQEyeStreamsQ[3] = {
    {2645, 2649, 2650, 2672, 2651, 2654, 2655, 2652, 2653, 0, 2676, 2648},
    {2646, 2656, 2658, 2673, 2659, 2660, 2661, 2662, 2663, 2680, 2677, 2657},
    {2647, 2664, 2666, 2674, 2667, 2668, 2669, 2670, 2671, 2681, 2678, 2665},
};

} // namespace pelion::settings::res

namespace pelion::settings {

/** The module that holds the template of this page (registered on first use). */
HINSTANCE VideoPagesModuleQ();
std::vector<wq::mfc::DialogTemplate> VideoPageTemplatesQ();

} // namespace pelion::settings
