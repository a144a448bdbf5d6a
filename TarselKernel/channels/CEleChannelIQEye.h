#pragma once

// The channel of IQeye cameras: network and image maps, the video record with the sensor window
// and its M-JPEG and H.264 streams (H.264 written once its resolution is known), the motion
// windows, and the recorder's image and video defaults. The video's enabled text shows or hides
// the channel; the class tells whether exactly one motion window is set.

#include <vector>

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

struct TARSELKERNEL_API CEleChannelIQEye_mjpeg_setting {
    CString quality, fps, downsampling, xpos, ypos, width, height;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelIQEye_h264_setting {
    CString resolution, fps, I_interval, rate_control_mode, bitrate, preference, deblocking;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelIQEye_video_setting {
    CString enabled, record_codec, video_codecs, xpos, ypos, width, height, sensor_width, sensor_height;
    CEleChannelIQEye_mjpeg_setting mjpeg_setting;
    CEleChannelIQEye_h264_setting h264_setting;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelIQEye_motion_group {
    CString id, xpos, ypos, width, height, sensitivity, object_size, mode;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelIQEye_motion_setting {
    std::vector<CEleChannelIQEye_motion_group> groups;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelIQEye : public CEleChannelVendor {
public:
    explicit CEleChannelIQEye(CVantorUnit* unit);
    ~CEleChannelIQEye() override;
    static CString ClassName() { return u"CEleChannelIQEye"; }

    /** True when the motion windows read last were exactly one. */
    bool IsNAMotion() const { return na_motion; }

    CMapStringToString network;
    CMapStringToString image;
    CEleChannelIQEye_video_setting video;
    CEleChannelIQEye_motion_setting motion;
    CMapStringToString default_image;
    CEleChannelIQEye_video_setting default_video;
    bool na_motion = false;

protected:
    void AfterRead(CXMLParser& doc) override;
};

} // namespace wq
