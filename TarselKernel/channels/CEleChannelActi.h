#pragma once

// The channel of ACTi cameras: network and image maps, the video record with its H.264, MPEG-4
// and M-JPEG streams (M-JPEG and H.264 written only when their resolution is known), the motion
// windows, and the recorder's image and video defaults.

#include <vector>

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

/** One stream of H.264 or MPEG-4 (the same fields). */
struct TARSELKERNEL_API CEleChannelActi_h264_setting {
    CString resolution, streaming_method, quality, bitrate, max_bitrate, fps, frame_rate_mode, bitrate_mode;
    void reset();
    static const chan::RecordDesc& Desc();
};
using CEleChannelActi_mpeg4_setting = CEleChannelActi_h264_setting;

struct TARSELKERNEL_API CEleChannelActi_mjpeg_setting {
    CString resolution, streaming_method, quality, fps, frame_rate_mode;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelActi_video_setting {
    CString record_codec, video_codecs, video_system;
    CEleChannelActi_h264_setting h264_setting;
    CEleChannelActi_mpeg4_setting mpeg4_setting;
    CEleChannelActi_mjpeg_setting mjpeg_setting;
    void reset();
    static const chan::RecordDesc& Desc();
};

/** One detection window. */
struct TARSELKERNEL_API CEleChannelActi_motion_group {
    CString id, enabled, xpos, ypos, width, height, sensitivity, threshold;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelActi_motion_setting {
    std::vector<CEleChannelActi_motion_group> groups;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelActi : public CEleChannelVendor {
public:
    explicit CEleChannelActi(CVantorUnit* unit);
    ~CEleChannelActi() override;
    static CString ClassName() { return u"CEleChannelActi"; }

    CMapStringToString network;
    CMapStringToString image;
    CEleChannelActi_video_setting video;
    CEleChannelActi_motion_setting motion;
    CMapStringToString default_image;
    CEleChannelActi_video_setting default_video;
};

} // namespace wq
