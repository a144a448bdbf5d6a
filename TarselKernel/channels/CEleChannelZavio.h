#pragma once

// The channel of Zavio cameras: network and image maps, the video record (its H.264 stream
// written while the camera reported one), the motion windows, each of which travels as an element
// of its own, and the recorder's image and video defaults. A text that carries motion windows
// replaces the list; a text without any leaves it.

#include <vector>

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

/** One MPEG-4 or H.264 stream (the same fields). */
struct TARSELKERNEL_API CEleChannelZavio_mpeg4_setting {
    CString width, height, fps, fixed_mode, fixed_quality, fixed_bitrate;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelZavio_mjpeg_setting {
    CString width, height, fps, fixed_mode, fixed_quality;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelZavio_video_setting {
    CString record_codec, video_codecs;
    CEleChannelZavio_mpeg4_setting mpeg4_setting;
    CEleChannelZavio_mjpeg_setting mjpeg_setting;
    CEleChannelZavio_mpeg4_setting h264_setting;
    bool has_h264 = false;
    /** Every text empty, has_h264 false. */
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelZavio_motion_group {
    CString window_id, enabled, top, bottom, left, right, sensitivity, threshold;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelZavio_motion_setting {
    std::vector<CEleChannelZavio_motion_group> groups;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelZavio : public CEleChannelVendor {
public:
    explicit CEleChannelZavio(CVantorUnit* unit);
    ~CEleChannelZavio() override;
    static CString ClassName() { return u"CEleChannelZavio"; }

    /** The bare windows ("wq:motion" elements without channel) when the mask has 0x10. */
    CString GetXMLSetMotion(unsigned long mask) const override;
    /** The default record's H.264 flag, once set by a reply, stays set. */
    void SaveXmlToDefaultValue(CXMLParser& reply, unsigned long mask) override;

    CMapStringToString mapNetwork;
    CMapStringToString mapImage;
    CEleChannelZavio_video_setting videoSetting;
    CEleChannelZavio_motion_setting motionSetting;
    CMapStringToString mapDefaultImage;
    CEleChannelZavio_video_setting defaultVideoSetting;

protected:
    void ReadChild(std::u16string_view key, const CComPtr<IXMLDOMNode>& child, CXMLParser& doc) override;
    void AfterRead(CXMLParser& doc) override;

private:
    std::vector<CComPtr<IXMLDOMNode>> m_motionChildren; //< of the text being read
};

} // namespace wq
