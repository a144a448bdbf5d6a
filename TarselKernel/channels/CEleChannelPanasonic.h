#pragma once

// The channel of Panasonic cameras: network, image and motion maps, the video record with its
// M-JPEG and MPEG-4 streams, and the recorder's image and video defaults.

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

struct TARSELKERNEL_API CEleChannelPanasonic_mjpeg_setting {
    CString width, height, quality;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelPanasonic_mpeg4_setting {
    CString width, height, max_bitrate, min_bitrate, fps, streaming_protocol;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelPanasonic_video_setting {
    CString record_codec, video_codecs;
    CEleChannelPanasonic_mjpeg_setting mjpeg_setting;
    CEleChannelPanasonic_mpeg4_setting mpeg4_setting;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelPanasonic : public CEleChannelVendor {
public:
    explicit CEleChannelPanasonic(CVantorUnit* unit);
    ~CEleChannelPanasonic() override;
    static CString ClassName() { return u"CEleChannelPanasonic"; }

    CMapStringToString network;
    CMapStringToString image;
    CMapStringToString motion;
    CEleChannelPanasonic_video_setting video;
    CMapStringToString default_image;
    CEleChannelPanasonic_video_setting default_video;
};

} // namespace wq
