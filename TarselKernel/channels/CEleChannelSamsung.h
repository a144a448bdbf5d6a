#pragma once

// The channel of Samsung cameras: network, image and motion maps, the video record with H.264,
// MPEG-4 and M-JPEG streams (each written only when its resolution is known), and the recorder's
// image and video defaults.

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

struct TARSELKERNEL_API CEleChannelSamsungH264Settings {
    CString resolution, fps, compression, quality, gopsize, priority, bitrate_control, target_bitrate, deblock,
        profile, entropy_coding, motion_estimation;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelSamsungMpeg4Settings {
    CString resolution, fps, quality, compression, gopsize, deinterlace, priority, bitrate_control, target_bitrate;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelSamsung_mjpeg_setting {
    CString resolution, fps, quality;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelSamsung_video_setting {
    CString record_codec, video_codecs, video_system, bandwidth;
    CEleChannelSamsungH264Settings h264_setting;
    CEleChannelSamsungMpeg4Settings mpeg4_setting;
    CEleChannelSamsung_mjpeg_setting mjpeg_setting;
    /** Empties the texts and the MPEG-4 and M-JPEG streams; the H.264 stream stays. */
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelSamsung : public CEleChannelVendor {
public:
    explicit CEleChannelSamsung(CVantorUnit* unit);
    ~CEleChannelSamsung() override;
    static CString ClassName() { return u"CEleChannelSamsung"; }

    CMapStringToString mapNetwork;
    CMapStringToString mapImage;
    CMapStringToString mapMotion;
    CEleChannelSamsung_video_setting videoSetting;
    CMapStringToString mapDefaultImage;
    CEleChannelSamsung_video_setting defaultVideoSetting;
};

} // namespace wq
