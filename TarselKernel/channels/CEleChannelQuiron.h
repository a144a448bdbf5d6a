#pragma once

// The channel of first-generation Quiron cameras: network, image and motion maps (the motion map
// answers GetValue too), the video record with its MPEG-4 and M-JPEG streams, and the recorder's
// image and video defaults.

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

struct TARSELKERNEL_API CEleChannelQuiron_mpeg4_setting {
    CString width, height, bitrate;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelQuiron_mjpeg_setting {
    CString width, height, fps, compression;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelQuiron_video_setting {
    CString record_codec, video_codecs;
    CEleChannelQuiron_mpeg4_setting mpeg4_setting;
    CEleChannelQuiron_mjpeg_setting mjpeg_setting;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelQuiron : public CEleChannelVendor {
public:
    explicit CEleChannelQuiron(CVantorUnit* unit);
    ~CEleChannelQuiron() override;
    static CString ClassName() { return u"CEleChannelQuiron"; }

    CMapStringToString network;
    CMapStringToString image;
    CMapStringToString motion;
    CEleChannelQuiron_video_setting video;
    CMapStringToString default_image;
    CEleChannelQuiron_video_setting default_video;
};

} // namespace wq
