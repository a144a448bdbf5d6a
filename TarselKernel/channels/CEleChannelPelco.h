#pragma once

// The channel of Pelco cameras: network, image, camera and motion maps, the video record with
// its H.264 (written once its width is known), MPEG-4 and M-JPEG streams, and the recorder's
// image and video defaults. The camera section (0x100) goes before the motion section.

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

struct TARSELKERNEL_API CEleChannelPelco_mpeg4_setting {
    CString width, height, i_frame_interval, bitrate, fps, qos, profile, streamid;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelPelco_mjpeg_setting {
    CString width, height, bitrate, fps;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelPelco_h264_setting {
    CString width, height, bitrate, fps, i_frame_interval, rate_control, gop_structure, profile, qos;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelPelco_video_setting {
    CString record_codec, video_codecs;
    CEleChannelPelco_mpeg4_setting mpeg4_setting;
    CEleChannelPelco_mjpeg_setting mjpeg_setting;
    CEleChannelPelco_h264_setting h264_setting;
    /** Empties the two codec texts only; the streams stay (a full assignment follows). */
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelPelco : public CEleChannelVendor {
public:
    explicit CEleChannelPelco(CVantorUnit* unit);
    ~CEleChannelPelco() override;
    static CString ClassName() { return u"CEleChannelPelco"; }

    CMapStringToString network;
    CMapStringToString image;
    CMapStringToString camera;
    CMapStringToString motion;
    CEleChannelPelco_video_setting video;
    CMapStringToString default_image;
    CEleChannelPelco_video_setting default_video;
};

} // namespace wq
