#pragma once

// The channel of Infinova cameras: network and image maps, the video record with its one MPEG-4
// stream, and the recorder's image and video defaults. The vendor has no motion section.

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

struct TARSELKERNEL_API CEleChannelInfinova_mpeg4_setting {
    CString fps, ip_rate, qp_ratio, resolution;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelInfinova_video_setting {
    CString record_codec, video_codecs;
    CEleChannelInfinova_mpeg4_setting mpeg4_setting;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelInfinova : public CEleChannelVendor {
public:
    explicit CEleChannelInfinova(CVantorUnit* unit);
    ~CEleChannelInfinova() override;
    static CString ClassName() { return u"CEleChannelInfinova"; }

    CMapStringToString network;
    CMapStringToString image;
    CEleChannelInfinova_video_setting video;
    CMapStringToString default_image;
    CEleChannelInfinova_video_setting default_video;
};

} // namespace wq
