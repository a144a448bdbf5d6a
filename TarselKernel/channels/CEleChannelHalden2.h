#pragma once

// The channel of second-generation Halden cameras (control type "Halden2"): network, image and
// pan-tilt-zoom maps, the video record with its one configuration stream, the motion record with
// its windows, and the recorder's image and video defaults. Update bodies travel in the
// "wq:camera_halden" element, as for the first generation.

#include <vector>

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

struct TARSELKERNEL_API CEleChannelHalden2_config_setting {
    CString resolution, fps, quality_mode, quality, target_bitrate, peak_bitrate, gop, sequence, streaming_protocol;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelHalden2_video_setting {
    CString record_codec, video_codecs, tv_standard, interlace;
    CEleChannelHalden2_config_setting config_setting;
    void reset();
    static const chan::RecordDesc& Desc();
};

/** One motion window; the attribute names keep their capitals. */
struct TARSELKERNEL_API CEleChannelHalden2_motion_group {
    CString id, enabled, Top, Bottom, Left, Right, Sensitivity, mvt, sad;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelHalden2_motion_setting {
    CString enabled;
    std::vector<CEleChannelHalden2_motion_group> groups;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelHalden2 : public CEleChannelVendor {
public:
    explicit CEleChannelHalden2(CVantorUnit* unit);
    ~CEleChannelHalden2() override;
    static CString ClassName() { return u"CEleChannelHalden2"; }

    CMapStringToString mapNetwork;
    CMapStringToString mapImage;
    CMapStringToString mapPtz;
    CEleChannelHalden2_video_setting videoSetting;
    CEleChannelHalden2_motion_setting motionSetting;
    CMapStringToString mapDefaultImage;
    CEleChannelHalden2_video_setting defaultVideoSetting;
};

} // namespace wq
