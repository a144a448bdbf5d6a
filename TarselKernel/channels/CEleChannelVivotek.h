#pragma once

// The channel of Vivotek cameras: network and image maps, the video record with its H.264, MPEG-4
// and M-JPEG streams, the motion windows, and the recorder's image and video defaults. A stream
// is written while it has a resolution and the last video text read reported it, so that a
// stream the camera dropped is not sent back to it.

#include <vector>

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

/** One H.264 or MPEG-4 stream (the same fields). */
struct TARSELKERNEL_API CEleChannelVivotek_h264_setting {
    CString resolution, fps, i_period, rate_control_mode, bitrate, quality, streaming_protocol;
    void reset();
    static const chan::RecordDesc& Desc();
};
using CEleChannelVivotek_mpeg4_setting = CEleChannelVivotek_h264_setting;

struct TARSELKERNEL_API CEleChannelVivotek_mjpeg_setting {
    CString resolution, fps, quality;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelVivotek_video_setting {
    CString record_codec, video_codecs, option;
    CEleChannelVivotek_h264_setting h264_setting;
    CEleChannelVivotek_mpeg4_setting mpeg4_setting;
    CEleChannelVivotek_mjpeg_setting mjpeg_setting;
    /** Whether the last video text read had each stream (true until a text lacks it). */
    bool has_h264 = true, has_mpeg4 = true, has_mjpeg = true;
    /** Empties the codecs and the MPEG-4 and M-JPEG streams; option and H.264 stay. */
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelVivotek_motion_group {
    CString id, enabled, xpos, ypos, width, height, sensitivity, percentage;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelVivotek_motion_setting {
    std::vector<CEleChannelVivotek_motion_group> groups;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelVivotek : public CEleChannelVendor {
public:
    explicit CEleChannelVivotek(CVantorUnit* unit);
    ~CEleChannelVivotek() override;
    static CString ClassName() { return u"CEleChannelVivotek"; }

    CMapStringToString mapNetwork;
    CMapStringToString mapImage;
    CEleChannelVivotek_video_setting videoSetting;
    CEleChannelVivotek_motion_setting motionSetting;
    CMapStringToString mapDefaultImage;
    CEleChannelVivotek_video_setting defaultVideoSetting;
};

} // namespace wq
