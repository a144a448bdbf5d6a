#pragma once

// The channel of iCanTek cameras: network, image and motion maps, the video record with its one
// M-JPEG stream, and the recorder's image and video defaults.

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

struct TARSELKERNEL_API CEleChanneliCanTek_mjpeg_setting {
    CString fps, bitrate, width, height;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChanneliCanTek_video_setting {
    CString record_codec, video_codecs;
    CEleChanneliCanTek_mjpeg_setting mjpeg_setting;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChanneliCanTek : public CEleChannelVendor {
public:
    explicit CEleChanneliCanTek(CVantorUnit* unit);
    ~CEleChanneliCanTek() override;
    static CString ClassName() { return u"CEleChanneliCanTek"; }

    CMapStringToString network;
    CMapStringToString image;
    CMapStringToString motion;
    CEleChanneliCanTek_video_setting video;
    CMapStringToString default_image;
    CEleChanneliCanTek_video_setting default_video;
};

} // namespace wq
