#pragma once

// The channel of FlexWATCH cameras: network, image and motion maps, the video record with both
// of its streams always written, and the recorder's image and video defaults (both kept, copied
// and restored together). Its sections close with "/>" right after the last attribute, the video
// section goes before the image section, and update bodies are not read back.

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

struct TARSELKERNEL_API CEleChannelFlexWATCH_mjpeg_setting {
    CString width, height, fps, quality;
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelFlexWATCH_h264_setting {
    CString width, height, fps, mode, bitrate, quality, gop_length;
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelFlexWATCH_video_setting {
    CString record_codec, video_codecs, video_mode;
    CEleChannelFlexWATCH_mjpeg_setting mjpeg_setting;
    CEleChannelFlexWATCH_h264_setting h264_setting;
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelFlexWATCH : public CEleChannelVendor {
public:
    explicit CEleChannelFlexWATCH(CVantorUnit* unit);
    ~CEleChannelFlexWATCH() override;
    static CString ClassName() { return u"CEleChannelFlexWATCH"; }

    CMapStringToString network;
    CMapStringToString image;
    CMapStringToString motion;
    CEleChannelFlexWATCH_video_setting video;
    CEleChannelFlexWATCH_video_setting default_video;
    CMapStringToString default_image;
};

} // namespace wq
