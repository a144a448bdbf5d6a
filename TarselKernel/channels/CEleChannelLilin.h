#pragma once

// The channel of Lilin cameras: network, image and motion maps, the video record with its M-JPEG
// and H.264 streams, and the recorder's image and video defaults. A copy of another channel's
// settings leaves the motion map; a clone takes it.

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

struct TARSELKERNEL_API CEleChannelLilin_mjpeg_setting {
    CString resolution, quality;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelLilin_h264_setting {
    CString resolution, mode, bitrate, fps, entropy_coding_mode;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelLilin_video_setting {
    CString record_codec, video_codecs;
    CEleChannelLilin_mjpeg_setting mjpeg_setting;
    CEleChannelLilin_h264_setting h264_setting;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelLilin : public CEleChannelVendor {
public:
    explicit CEleChannelLilin(CVantorUnit* unit);
    ~CEleChannelLilin() override;
    static CString ClassName() { return u"CEleChannelLilin"; }

    CMapStringToString network;
    CMapStringToString image;
    CMapStringToString motion;
    CEleChannelLilin_video_setting video;
    CMapStringToString default_image;
    CEleChannelLilin_video_setting default_video;
};

} // namespace wq
