#pragma once

// The channel of Toshiba cameras: network, image and motion maps, the video record with its one
// M-JPEG stream, and the recorder's image and video defaults.

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

struct TARSELKERNEL_API CEleChannelToshiba_mjpeg_setting {
    CString width, height, fps, compression;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelToshiba_video_setting {
    CString record_codec, video_codecs;
    CEleChannelToshiba_mjpeg_setting mjpeg;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelToshiba : public CEleChannelVendor {
public:
    explicit CEleChannelToshiba(CVantorUnit* unit);
    ~CEleChannelToshiba() override;
    static CString ClassName() { return u"CEleChannelToshiba"; }

    CMapStringToString mapNetwork;
    CMapStringToString mapImage;
    CMapStringToString mapMotion;
    CEleChannelToshiba_video_setting videoSetting;
    CMapStringToString mapDefaultImage;
    CEleChannelToshiba_video_setting defaultVideoSetting;
};

} // namespace wq
