#pragma once

// The channel of HikVision cameras: network, image and motion maps, and the video record whose
// one stream element is named after the codec itself ("wq:h264_setting"), with the recorder's
// image and video defaults.

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

/** The stream of whichever codec the video record names; reset() keeps stream_type,
 *  gov_structure and enable_custom_bitrate. */
struct TARSELKERNEL_API CEleChannelHikVisionMpeg4Settings {
    CString stream_type, gov_structure, quality, resolution, i_interval, fps, bitrate_type, enable_custom_bitrate,
        bitrate, custom_bitrate;
    void reset();
    static const chan::RecordDesc& Desc();
};

/** reset() keeps enabled. */
struct TARSELKERNEL_API CEleChannelHikVisionVideoSettings {
    CString enabled;
    CString video_codecs; //< the codec; it also names the stream element
    CEleChannelHikVisionMpeg4Settings mpeg4_setting;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelHikVision : public CEleChannelVendor {
public:
    explicit CEleChannelHikVision(CVantorUnit* unit);
    ~CEleChannelHikVision() override;
    static CString ClassName() { return u"CEleChannelHikVision"; }

    CMapStringToString network;
    CMapStringToString image;
    CMapStringToString motion;
    CEleChannelHikVisionVideoSettings video;
    CMapStringToString default_image;
    CEleChannelHikVisionVideoSettings default_video;
};

} // namespace wq
