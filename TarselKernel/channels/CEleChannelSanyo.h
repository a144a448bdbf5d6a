#pragma once

// The channel of Sanyo cameras. Unlike the other vendors every section but the common one is a
// record of named texts, each request is a whole message body that the channel builds itself,
// empty values are left out of what it writes, and the settings pages read and write single
// values by section and attribute name (GetValue and SetValue).

#include <vector>

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

struct TARSELKERNEL_API CEleChannelSanyo_network_setting {
    CString ip_addr, mac_addr, sub_mask, default_router, http_port, rtsp_port;
    /** The firmware versions: camera main and sub, mechanics, I/O, network main and sub. */
    std::vector<CString> firmware;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelSanyo_jpeg_setting {
    CString width, height, fps, mode, quality, bitrate, streaming_protocol;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelSanyo_h264_setting {
    CString width, height, fps, mode, quality, bitrate, gop, streaming_protocol;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelSanyo_video_setting {
    CString aspect_ratio, interlace, record_codec, video_codecs, video_format;
    CEleChannelSanyo_jpeg_setting jpeg;
    CEleChannelSanyo_h264_setting h264;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelSanyo_image_setting {
    CString day_night_sw, dn_level, dn_bw_color_bw, dn_bw_bw_color, dn_bw_focus, dn_ext_alarm, gamma, mirror;
    void reset();
    static const chan::RecordDesc& Desc();
};

/** A mask ("MASK") or detection area ("DETECT"). */
struct TARSELKERNEL_API CEleChannelSanyo_motion_group {
    CString group_id, enabled, sensitivity, face_detect, blocks, type;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelSanyo_motion_setting {
    CString mode, duration;
    std::vector<CEleChannelSanyo_motion_group> masks;
    std::vector<CEleChannelSanyo_motion_group> areas;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelSanyo : public CEleChannelVendor {
public:
    explicit CEleChannelSanyo(CVantorUnit* unit);
    ~CEleChannelSanyo() override;
    static CString ClassName() { return u"CEleChannelSanyo"; }

    // Whole request bodies.
    CString GetXMLQueryDetail() const;
    CString GetXMLQueryVideoDefault() const;
    CString GetXMLQueryImageDefault() const;
    CString GetXMLUpdateRemove() const;
    static CString GetXMLControlGetImage(CString ip_addr, CString login_id, CString login_passwd, CString http_port);
    /** The update body of the masked sections: common, network, video, image, motion. */
    CString GetXML(unsigned long mask, const CString& command) const override;
    using CEleChannelVendor::GetXML;

    /** A single value by section ("video") and attribute ("jpeg_fps"); empty when none. */
    CString GetValue(const CString& section, const CString& attribute) const;
    CString GetValue(const WCHAR* section, const WCHAR* key) const override;
    /** Sets a single value; nothing for a name that addresses none (groups are never made here). */
    void SetValue(const CString& section, const CString& attribute, const CString& value);

    void ReadDetail(CXMLParser& doc) override;
    void SaveXmlToDefaultValue(CXMLParser& reply, unsigned long mask) override;
    CString GetIPAddress() const override { return networkSetting.ip_addr; }
    CString GetCameraID() const override { return CString(); }

    CEleChannelSanyo_network_setting networkSetting;
    CEleChannelSanyo_video_setting videoSetting;
    CEleChannelSanyo_image_setting imageSetting;
    CEleChannelSanyo_motion_setting motionSetting;
    CEleChannelSanyo_video_setting defaultVideoSetting;
    CEleChannelSanyo_image_setting defaultImageSetting;

protected:
    /** The base's values, then its own records, field by field. */
    void CatchUpValues(const CEleChannel& base, const CEleChannel& now) override;

private:
    /** The text of the addressed value, or null. */
    CString* Value(const CString& section, const CString& attribute, bool forWriting);
};

} // namespace wq
