#pragma once

// The channel of Bosch cameras: network and image maps, the video record with its MPEG-4 and
// M-JPEG streams (both always written), and the recorder's image and video defaults.

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

struct TARSELKERNEL_API CEleChannelBosch_mpeg4_setting {
    CString width, height, target_data_rate, encoding_interval, max_data_rate, i_frame_distance, i_frame_quality,
        p_frame_quality;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelBosch_mjpeg_setting {
    CString width, height, fps, quality;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelBosch_video_setting {
    CString record_codec, video_codecs, video_system;
    CEleChannelBosch_mpeg4_setting mpeg4_setting;
    CEleChannelBosch_mjpeg_setting mjpeg_setting;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelBosch : public CEleChannelVendor {
public:
    explicit CEleChannelBosch(CVantorUnit* unit);
    ~CEleChannelBosch() override;
    static CString ClassName() { return u"CEleChannelBosch"; }

    CMapStringToString network;
    CMapStringToString image;
    CEleChannelBosch_video_setting video;
    CMapStringToString default_image;
    CEleChannelBosch_video_setting default_video;
};

} // namespace wq
