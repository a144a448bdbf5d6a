#pragma once

// The channel of Tessar cameras and video servers: network, image and (grid) motion maps, the
// video record with the video and quad-multiplexer modes and its M-JPEG, MPEG-4 and H.264
// streams (each written only when its resolution is known), and the recorder's image and video
// defaults.

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

struct TARSELKERNEL_API CEleChannelTessar_mjpeg_setting {
    CString resolution, quality, fps;
    void reset();
    static const chan::RecordDesc& Desc();
};

/** An MPEG-4 stream; also the H.264 stream, of which the XML carries five fields. */
struct TARSELKERNEL_API CEleChannelTessar_mpeg4_setting {
    CString resolution, quality, customize_quality, enable_bitrate, bitrate, fps, gov;
    void reset();
    static const chan::RecordDesc& Desc();
};

/** Kept for the library's users; the channel's H.264 stream is a CEleChannelTessar_mpeg4_setting. */
struct TARSELKERNEL_API CEleChannelTessar_h264_setting {
    CString resolution, quality, enable_bitrate, bitrate, fps;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelTessar_video_setting {
    CString record_codec, video_codecs, video_mode, quadmuxmode;
    CEleChannelTessar_mjpeg_setting mjpeg_setting;
    CEleChannelTessar_mpeg4_setting mpeg4_setting;
    CEleChannelTessar_mpeg4_setting h264_setting;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelTessar : public CEleChannelVendor {
public:
    explicit CEleChannelTessar(CVantorUnit* unit);
    ~CEleChannelTessar() override;
    static CString ClassName() { return u"CEleChannelTessar"; }

    CMapStringToString network;
    CMapStringToString image;
    CMapStringToString motion;
    CEleChannelTessar_video_setting video;
    CMapStringToString default_image;
    CEleChannelTessar_video_setting default_video;
};

} // namespace wq
