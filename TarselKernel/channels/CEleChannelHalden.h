#pragma once

// The channel of first-generation Halden cameras (control type "Halden"): network and image
// maps, the video record (stream enable, size, codecs and digital pan-tilt-zoom) with its H.264
// and M-JPEG streams, the motion windows, and the recorder's image and video defaults. The
// video's enabled text shows or hides the channel after every read. The members answer to both
// of their names (network and mapNetwork, video and videoSetting, ...).

#include <vector>

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

/** Attribute names with dots ("GOV.Length") are fields with underscores. */
struct TARSELKERNEL_API CEleChannelHalden_h264_setting {
    CString GOV_Length, FPS, Mode, Compression, TargetBitrate;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelHalden_mjpeg_setting {
    CString GOV_Length, FPS, Compression;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelHalden_video_setting {
    CString enabled, width, height, record_codec, video_codecs, DPTZ_Enabled, DPTZ_Zoom, DPTZ_HorzOffset,
        DPTZ_VertOffset;
    CEleChannelHalden_h264_setting h264;
    CEleChannelHalden_mjpeg_setting mjpeg;
    /** Empties every text but enabled, the streams included. */
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelHalden_motion_group {
    CString id, enabled, Name, Top, Bottom, Left, Right, Sensitivity, Trigger;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelHalden_motion_setting {
    std::vector<CEleChannelHalden_motion_group> groups;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelHalden : public CEleChannelVendor {
public:
    explicit CEleChannelHalden(CVantorUnit* unit);
    ~CEleChannelHalden() override;
    static CString ClassName() { return u"CEleChannelHalden"; }

    CMapStringToString network;
    CMapStringToString image;
    CEleChannelHalden_video_setting video;
    CEleChannelHalden_motion_setting motion;
    CMapStringToString default_image;
    CEleChannelHalden_video_setting default_video;

    CMapStringToString& mapNetwork = network;
    CMapStringToString& mapImage = image;
    CEleChannelHalden_video_setting& videoSetting = video;
    CEleChannelHalden_motion_setting& motionSetting = motion;
    CMapStringToString& mapDefaultImage = default_image;
    CEleChannelHalden_video_setting& defaultVideoSetting = default_video;

protected:
    void AfterRead(CXMLParser& doc) override;
};

} // namespace wq
