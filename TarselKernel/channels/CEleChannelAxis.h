#pragma once

// The channel of Axis cameras: network, image and tampering maps, the video record with its
// MPEG-4, H.264 and M-JPEG streams (the first two written when the last video read had them),
// the motion windows (sent by their own set-motion request), and the recorder's image and video
// defaults.

#include <vector>

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

/** One stream of MPEG-4 or H.264 (one layout). */
struct TARSELKERNEL_API CEleChannelAxis_mpeg4_setting {
    CString fps, gov_length, gov_structure, resolution;
    CString spare; //< no attribute fills it; reset() keeps it
    CString max_bit_rate, mode, target_bit_rate, streaming_protocol;
    void reset();
    static const chan::RecordDesc& Desc();
};
using CEleChannelAxis_h264_setting = CEleChannelAxis_mpeg4_setting;

struct TARSELKERNEL_API CEleChannelAxis_mjpeg_setting {
    CString fps, resolution, max_frame_size;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelAxis_video_setting {
    CString compression, record_codec, video_codecs;
    CEleChannelAxis_mpeg4_setting mpeg4_setting;
    CEleChannelAxis_mjpeg_setting mjpeg_setting;
    CEleChannelAxis_h264_setting h264_setting;
    void reset();
    static const chan::RecordDesc& Desc();
};

/** One motion window. */
struct TARSELKERNEL_API CEleChannelAxis_motion_group {
    CString id, name, top, bottom, left, right, obj_size, history, sensitivity, win_type;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelAxis_motion_setting {
    std::vector<CEleChannelAxis_motion_group> groups;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelAxis : public CEleChannelVendor {
public:
    explicit CEleChannelAxis(CVantorUnit* unit);
    ~CEleChannelAxis() override;
    static CString ClassName() { return u"CEleChannelAxis"; }

    /** The motion windows for the set-motion request when the mask has 0x10; else empty. */
    CString GetXMLSetMotion(unsigned long mask) const override;
    int GetTamperingCount() const override { return tampering.GetCount(); }

    CMapStringToString network;
    CMapStringToString image;
    CMapStringToString tampering;
    CEleChannelAxis_video_setting video;
    CEleChannelAxis_motion_setting motion;
    bool has_mpeg4 = false;
    bool has_h264 = false;
    CMapStringToString default_image;
    CEleChannelAxis_video_setting default_video;
};

} // namespace wq
