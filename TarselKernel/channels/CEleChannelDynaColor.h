#pragma once

// The channel of DynaColor cameras: network and image maps, the video record with one stream
// record per codec (each written only when its resolution is known), the motion setting with its
// windows, and the recorder's image and video defaults.

#include <vector>

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

/** One stream of H.264 or MPEG-4 (the same fields). */
struct TARSELKERNEL_API CEleChannelDynaColorH264Settings {
    CString resolution, fps, compress, mode, gov, streaming_protocol;
    void reset();
    static const chan::RecordDesc& Desc();
};
using CEleChannelDynaColorMpeg4Settings = CEleChannelDynaColorH264Settings;

struct TARSELKERNEL_API CEleChannelDynaColor_mjpeg_setting {
    CString resolution, fps, compress, streaming_protocol;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelDynaColor_video_setting {
    CString record_codec, video_codecs, video_format;
    CEleChannelDynaColorH264Settings h264_setting;
    CEleChannelDynaColorMpeg4Settings mpeg4_setting;
    CEleChannelDynaColor_mjpeg_setting mjpeg_setting;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelDynaColor_motion_window {
    CString win_id, enabled, left, top, right, bottom;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelDynaColor_motion_setting {
    CString sensitivity, level, pixel_interval, time_interval;
    std::vector<CEleChannelDynaColor_motion_window> groups;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelDynaColor : public CEleChannelVendor {
public:
    explicit CEleChannelDynaColor(CVantorUnit* unit);
    ~CEleChannelDynaColor() override;
    static CString ClassName() { return u"CEleChannelDynaColor"; }

    CMapStringToString network;
    CMapStringToString image;
    CEleChannelDynaColor_video_setting video;
    CEleChannelDynaColor_motion_setting motion;
    CMapStringToString default_image;
    CEleChannelDynaColor_video_setting default_video;
};

} // namespace wq
