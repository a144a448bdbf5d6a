#pragma once

// The channel of second-generation Quiron cameras (control type "Universal"): the members of the
// first generation but a video record with flip, mirror and rate control and MPEG-4, M-JPEG and
// H.264 streams; the H.264 stream is written only when all four of its values are known.

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

/** One MPEG-4 or H.264 stream (the same fields). */
struct TARSELKERNEL_API CEleChannelQuiron2_mpeg4_setting {
    CString width, height, bitrate, fps;
    void reset();
    static const chan::RecordDesc& Desc();
};
using CEleChannelQuiron2_h264_setting = CEleChannelQuiron2_mpeg4_setting;

struct TARSELKERNEL_API CEleChannelQuiron2_mjpeg_setting {
    CString width, height, quality, fps;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelQuiron2_video_setting {
    CString flip, mirror, record_codec, video_codecs, rate_control;
    CEleChannelQuiron2_mpeg4_setting mpeg4_setting;
    CEleChannelQuiron2_mjpeg_setting mjpeg_setting;
    CEleChannelQuiron2_h264_setting h264_setting;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelQuiron2 : public CEleChannelVendor {
public:
    explicit CEleChannelQuiron2(CVantorUnit* unit);
    ~CEleChannelQuiron2() override;
    static CString ClassName() { return u"CEleChannelQuiron2"; }

    CMapStringToString network;
    CMapStringToString image;
    CMapStringToString motion;
    CEleChannelQuiron2_video_setting video;
    CMapStringToString default_image;
    CEleChannelQuiron2_video_setting default_video;
};

} // namespace wq
