#pragma once

// The channel of Sony cameras: network, image and tampering maps (the tampering map rebuilt by
// every detail text), the video record with its MPEG-4, M-JPEG and H.264 streams (H.264 written
// once its frame rate is known), the object-detection record with its positions and their
// windows, and the recorder's image and video defaults. A text without a camera element is read
// through the children of its channel detail; an object-detection element is read as object
// detection, never merged into the common section.

#include <vector>

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

/** One MPEG-4 or H.264 stream (one layout). */
struct TARSELKERNEL_API CEleChannelSony_mpeg4_setting {
    CString width, height, gov_length, max_bit_rate, fps, adaptive_rate_control;
    void reset();
    static const chan::RecordDesc& Desc();
};
using CEleChannelSony_h264_setting = CEleChannelSony_mpeg4_setting;

struct TARSELKERNEL_API CEleChannelSony_mjpeg_setting {
    CString width, height, bandwidth, fps, quality;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelSony_video_setting {
    CString record_codec, video_codecs;
    CEleChannelSony_mpeg4_setting mpeg4_setting;
    CEleChannelSony_mjpeg_setting mjpeg_setting;
    CEleChannelSony_h264_setting h264_setting;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelSony_od_window_group {
    CString window_id, mode, enable, area_top_left_x, area_top_left_y, area_bottom_right_x, area_bottom_right_y;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelSony_od_position_group {
    CString position_id, mode, threadhold_r, threadhold_g, threadhold_b, min_object_size_width,
        min_object_size_height, max_object_size_width, max_object_size_height;
    std::vector<CEleChannelSony_od_window_group> windows;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelSony_od_common_group {
    CString detection_time, alarm_time, release_time;
    std::vector<CEleChannelSony_od_position_group> positions;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelSony : public CEleChannelVendor {
public:
    explicit CEleChannelSony(CVantorUnit* unit);
    ~CEleChannelSony() override;
    static CString ClassName() { return u"CEleChannelSony"; }
    int GetTamperingCount() const override { return mapTampering.GetCount(); }

    CMapStringToString mapNetwork;
    CMapStringToString mapImage;
    CMapStringToString mapTampering;
    CEleChannelSony_video_setting videoSetting;
    CEleChannelSony_od_common_group odSetting;
    CMapStringToString mapDefaultImage;
    CEleChannelSony_video_setting defaultVideoSetting;
};

} // namespace wq
