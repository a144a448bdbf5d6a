#include "TarselKernel/channels/CEleChannelSanyo.h"

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/bodies/BodyText.h"
#include "TarselKernel/channels/ChannelRecordMacros.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/msxml/XmlDom.h"

namespace wq {

WQ_RECORD_DESC(CEleChannelSanyo_network_setting, (ip_addr, mac_addr, sub_mask, default_router, http_port, rtsp_port),
               (), (), ())
WQ_PLAIN_RECORD(CEleChannelSanyo_jpeg_setting, width, height, fps, mode, quality, bitrate, streaming_protocol)
WQ_PLAIN_RECORD(CEleChannelSanyo_h264_setting, width, height, fps, mode, quality, bitrate, gop, streaming_protocol)
WQ_RECORD(CEleChannelSanyo_video_setting, (aspect_ratio, interlace, record_codec, video_codecs, video_format),
          (WQ_SUB(R, jpeg, CEleChannelSanyo_jpeg_setting), WQ_SUB(R, h264, CEleChannelSanyo_h264_setting)), (), ())
WQ_PLAIN_RECORD(CEleChannelSanyo_image_setting, day_night_sw, dn_level, dn_bw_color_bw, dn_bw_bw_color, dn_bw_focus,
                dn_ext_alarm, gamma, mirror)
WQ_PLAIN_RECORD(CEleChannelSanyo_motion_group, group_id, enabled, sensitivity, face_detect, blocks, type)
WQ_RECORD(CEleChannelSanyo_motion_setting, (mode, duration), (),
          (WQ_LIST(R, masks, CEleChannelSanyo_motion_group), WQ_LIST(R, areas, CEleChannelSanyo_motion_group)), ())

void CEleChannelSanyo_network_setting::reset()
{
    chan::ResetRecord(Desc(), this);
    firmware.clear();
}

namespace {

using namespace chan;

const VendorTable& SanyoTable()
{
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelSanyo",
        .channelClass = ChannelClass::Sanyo,
        .cameraElement = nullptr,
        // A copy of another channel's settings takes its address too.
        .members = {WQ_RECORD_MEMBER_AS(CEleChannelSanyo, networkSetting, u"network", nullptr, CopyRole::Replace),
                    WQ_RECORD_MEMBER_AS(CEleChannelSanyo, videoSetting, u"video", nullptr, CopyRole::Replace),
                    WQ_RECORD_MEMBER_AS(CEleChannelSanyo, imageSetting, u"image", nullptr, CopyRole::Replace),
                    WQ_RECORD_MEMBER_AS(CEleChannelSanyo, motionSetting, u"motion", nullptr, CopyRole::Replace),
                    WQ_RECORD_MEMBER_AS(CEleChannelSanyo, defaultVideoSetting, u"default_video", nullptr, CopyRole::None),
                    WQ_RECORD_MEMBER_AS(CEleChannelSanyo, defaultImageSetting, u"default_image", nullptr, CopyRole::None)},
        .defaults = {{0x8, u"wq:video", u"video", u"default_video"}, {0x4, u"wq:image", u"image", u"default_image"}},
        .allDefaults = true,
        .values = {},
        .create = &Create<CEleChannelSanyo>});
    return table;
}

/** " name='value'" for each named field of the record that is not empty, in the given order. */
void Append(std::u16string& out, const RecordDesc& desc, const void* record,
            std::initializer_list<const char16_t*> names = {})
{
    void* self = const_cast<void*>(record);
    const auto one = [&](const FieldDesc& field) {
        const CString& value = field.get(self);
        if (!value.IsEmpty())
            out += u" " + std::u16string(field.name) + u"='" + ele::EscapeText(value).str() + u"'";
    };
    if (names.size() == 0) {
        for (const FieldDesc& field : desc.fields)
            one(field);
        return;
    }
    for (const char16_t* name : names)
        one(*desc.Field(name));
}

const FieldDesc* FieldNoCase(const RecordDesc& desc, const CString& name)
{
    for (const FieldDesc& field : desc.fields)
        if (name.CompareNoCase(field.name) == 0)
            return &field;
    return nullptr;
}

CString* FieldOf(const RecordDesc& desc, void* record, const CString& name)
{
    const FieldDesc* field = FieldNoCase(desc, name);
    return field != nullptr ? &field->get(record) : nullptr;
}

/** The part after the first '_' (empty without one) and the part before it (the whole text). */
CString After(const CString& text)
{
    const int at = text.Find(u'_');
    return at < 0 ? CString() : text.Mid(at + 1);
}

CString Before(const CString& text)
{
    const int at = text.Find(u'_');
    return at < 0 ? text : text.Left(at);
}

CComPtr<IXMLDOMNode> First(const CXMLParser& doc, const WCHAR* tag)
{
    const CComPtr<IXMLDOMNodeList> nodes = doc.GetXMLNodes(tag);
    return nodes && nodes->Length() > 0 ? nodes->Item(0) : nullptr;
}

void ReadVideo(const CXMLParser& doc, CEleChannelSanyo_video_setting& video)
{
    const CComPtr<IXMLDOMNode> node = First(doc, u"wq:video");
    if (!node)
        return;
    ReadFields(CEleChannelSanyo_video_setting::Desc(), node, &video);
    ele::ForEachChildElement(node, [&](const CComPtr<IXMLDOMNode>& child) {
        // The camera's replies name the JPEG stream exactly so; the H.264 name in any case.
        if (ele::NodeName(child) == u"wq:mjpeg_setting")
            ReadFields(CEleChannelSanyo_jpeg_setting::Desc(), child, &video.jpeg);
        else if (ele::NameIs(child, u"wq:h264_setting"))
            ReadFields(CEleChannelSanyo_h264_setting::Desc(), child, &video.h264);
    });
}

void ReadImage(const CXMLParser& doc, CEleChannelSanyo_image_setting& image)
{
    if (const CComPtr<IXMLDOMNode> node = First(doc, u"wq:image"))
        ReadFields(CEleChannelSanyo_image_setting::Desc(), node, &image);
}

struct Firmware {
    const char16_t* name;
    size_t index;
};
constexpr Firmware kFirmware[] = {{u"firmware_cam_main", 0}, {u"firmware_cam_sub", 1}, {u"firmware_mec_main", 2},
                                  {u"firmware_io_main", 3},  {u"firmware_net_main", 4}, {u"firmware_net_sub", 5}};

} // namespace

CEleChannelSanyo::CEleChannelSanyo(CVantorUnit* unit) : CEleChannelVendor(unit, SanyoTable()) {}

CEleChannelSanyo::~CEleChannelSanyo() = default;

CString CEleChannelSanyo::GetXMLQueryDetail() const
{
    return bodies::Frame(u"<wq:camera_sanyo><wq:query_channel_detail channel_id='" + ele::EscapeText(channel_id) +
                         u"'/></wq:camera_sanyo>");
}

CString CEleChannelSanyo::GetXMLQueryVideoDefault() const
{
    return bodies::Frame(u"<wq:camera_sanyo><wq:query_video_default channel_id='" + ele::EscapeText(channel_id) +
                         u"'/></wq:camera_sanyo>");
}

CString CEleChannelSanyo::GetXMLQueryImageDefault() const
{
    return bodies::Frame(u"<wq:camera_sanyo><wq:query_image_default channel_id='" + ele::EscapeText(channel_id) +
                         u"'/></wq:camera_sanyo>");
}

CString CEleChannelSanyo::GetXMLUpdateRemove() const
{
    return bodies::Frame(u"<wq:camera_sanyo><wq:remove channel_id='" + ele::EscapeText(channel_id) +
                         u"'/></wq:camera_sanyo>");
}

CString CEleChannelSanyo::GetXMLControlGetImage(CString ip_addr, CString login_id, CString login_passwd,
                                                CString http_port)
{
    return bodies::Frame(ele::Fill(u"<wq:camera_sanyo><wq:get_image ip_addr='%s' login_id='%s' login_passwd='%s' "
                                   u"http_port='%s'/></wq:camera_sanyo>",
                                   {ele::EscapeText(ip_addr), ele::EscapeText(login_id), ele::EscapeText(login_passwd),
                                    ele::EscapeText(http_port)}));
}

CString CEleChannelSanyo::GetXML(unsigned long mask, const CString& command) const
{
    if (!chan::IsNamePart(command))
        return CString();
    const std::u16string cmd = command.str();
    const std::u16string id = ele::EscapeText(channel_id).str();
    std::u16string text = u"<wq:camera_sanyo>";
    if ((mask & kSectionCommon) != 0 && !common.IsEmpty()) {
        text += u"<wq:" + cmd + u"_common channel_id='" + id + u"' channel_name='" + ele::EscapeText(GetName()).str() + u"'";
        CString key, value;
        for (POSITION pos = common.GetStartPosition(); pos;) {
            common.GetNextAssoc(pos, key, value);
            if (value.IsEmpty() || key.CompareNoCase(u"channel_id") == 0 || key.CompareNoCase(u"channel_name") == 0 ||
                !ele::IsXmlName(key.str()))
                continue;
            text += u" " + key.str() + u"='" + ele::EscapeText(value).str() + u"'";
        }
        text += u"/>";
    }
    if ((mask & kSectionNetwork) != 0) {
        text += u"<wq:" + cmd + u"_network channel_id='" + id + u"'";
        Append(text, CEleChannelSanyo_network_setting::Desc(), &networkSetting);
        text += u"/>";
    }
    if ((mask & kSectionVideo) != 0) {
        text += u"<wq:" + cmd + u"_video channel_id='" + id + u"'";
        Append(text, CEleChannelSanyo_video_setting::Desc(), &videoSetting,
               {u"aspect_ratio", u"interlace", u"video_codecs", u"record_codec", u"video_format"});
        text += u"><wq:mjpeg_setting";
        Append(text, CEleChannelSanyo_jpeg_setting::Desc(), &videoSetting.jpeg);
        text += u"/><wq:h264_setting";
        Append(text, CEleChannelSanyo_h264_setting::Desc(), &videoSetting.h264);
        text += u"/></wq:" + cmd + u"_video>";
    }
    if ((mask & kSectionImage) != 0) {
        text += u"<wq:" + cmd + u"_image channel_id='" + id + u"'";
        Append(text, CEleChannelSanyo_image_setting::Desc(), &imageSetting);
        text += u"/>";
    }
    if ((mask & kSectionMotion) != 0) {
        text += u"<wq:" + cmd + u"_motion channel_id='" + id + u"'";
        Append(text, CEleChannelSanyo_motion_setting::Desc(), &motionSetting);
        text += u">";
        for (const auto* groups : {&motionSetting.masks, &motionSetting.areas})
            for (const CEleChannelSanyo_motion_group& group : *groups) {
                text += u"<wq:motion_group";
                Append(text, CEleChannelSanyo_motion_group::Desc(), &group);
                text += u"/>";
            }
        text += u"</wq:" + cmd + u"_motion>";
    }
    return bodies::Frame(CString(text + u"</wq:camera_sanyo>"));
}

void CEleChannelSanyo::ReadDetail(CXMLParser& doc)
{
    // Only the plain section elements are read, wherever they stand.
    ParseCommonInfo(doc);
    if (const CComPtr<IXMLDOMNode> node = First(doc, u"wq:network")) {
        chan::ReadFields(CEleChannelSanyo_network_setting::Desc(), node, &networkSetting);
        networkSetting.firmware = TarselUtility::GetProfileCombination(ele::Attr(node, u"firmware"), u"/");
    }
    ReadVideo(doc, videoSetting);
    ReadImage(doc, imageSetting);
    if (const CComPtr<IXMLDOMNode> node = First(doc, u"wq:motion")) {
        motionSetting.mode = ele::Attr(node, u"mode");
        motionSetting.duration = ele::Attr(node, u"duration");
        motionSetting.masks.clear();
        motionSetting.areas.clear();
        ele::ForEachChildElement(node, [&](const CComPtr<IXMLDOMNode>& child) {
            if (ele::NodeName(child) != u"wq:motion_group")
                return;
            CEleChannelSanyo_motion_group group;
            chan::ReadFields(CEleChannelSanyo_motion_group::Desc(), child, &group);
            if (group.type.CompareNoCase(u"MASK") == 0)
                motionSetting.masks.push_back(std::move(group));
            else if (group.type.CompareNoCase(u"DETECT") == 0)
                motionSetting.areas.push_back(std::move(group));
        });
    }
}

void CEleChannelSanyo::SaveXmlToDefaultValue(CXMLParser& reply, unsigned long mask)
{
    if ((mask & kSectionVideo) != 0)
        ReadVideo(reply, defaultVideoSetting);
    if ((mask & kSectionImage) != 0)
        ReadImage(reply, defaultImageSetting);
}

CString* CEleChannelSanyo::Value(const CString& section, const CString& attribute, bool forWriting)
{
    const auto has = [](const CString& text, const char16_t* word) { return text.Find(word) >= 0; };
    if (has(section, u"common"))
        return nullptr; //< the common values live in the common map
    if (has(section, u"network")) {
        if (CString* value = FieldOf(CEleChannelSanyo_network_setting::Desc(), &networkSetting, attribute))
            return value;
        for (const Firmware& f : kFirmware)
            if (attribute.CompareNoCase(f.name) == 0)
                return !forWriting && f.index < networkSetting.firmware.size() ? &networkSetting.firmware[f.index]
                                                                                : nullptr;
        return nullptr;
    }
    if (has(section, u"video")) {
        if (CString* value = FieldOf(CEleChannelSanyo_video_setting::Desc(), &videoSetting, attribute))
            return value;
        if (has(attribute, u"jpeg"))
            return FieldOf(CEleChannelSanyo_jpeg_setting::Desc(), &videoSetting.jpeg, After(attribute));
        if (has(attribute, u"h264"))
            return FieldOf(CEleChannelSanyo_h264_setting::Desc(), &videoSetting.h264, After(attribute));
        return nullptr;
    }
    if (has(section, u"image"))
        return FieldOf(CEleChannelSanyo_image_setting::Desc(), &imageSetting, attribute);
    if (!has(section, u"motion"))
        return nullptr;
    if (CString* value = FieldOf(CEleChannelSanyo_motion_setting::Desc(), &motionSetting, attribute))
        return value;
    std::vector<CEleChannelSanyo_motion_group>* groups =
        has(attribute, u"mask") ? &motionSetting.masks : has(attribute, u"area") ? &motionSetting.areas : nullptr;
    if (groups == nullptr)
        return nullptr;
    // "mask_0_blocks": the index, then the field.
    const CString rest = After(attribute);
    size_t index = 0;
    const CString digits = Before(rest);
    for (const char16_t c : digits.str()) {
        if (c < u'0' || c > u'9' || index > groups->size())
            break;
        index = index * 10 + static_cast<size_t>(c - u'0');
    }
    if (index >= groups->size())
        return nullptr;
    return FieldOf(CEleChannelSanyo_motion_group::Desc(), &(*groups)[index], After(rest));
}

CString CEleChannelSanyo::GetValue(const CString& section, const CString& attribute) const
{
    const CString* value = const_cast<CEleChannelSanyo*>(this)->Value(section, attribute, false);
    return value != nullptr ? *value : CString();
}

CString CEleChannelSanyo::GetValue(const WCHAR* section, const WCHAR* key) const
{
    return GetValue(CString(section != nullptr ? section : u""), CString(key != nullptr ? key : u""));
}

void CEleChannelSanyo::SetValue(const CString& section, const CString& attribute, const CString& value)
{
    if (CString* target = Value(section, attribute, true))
        *target = value;
}

void CEleChannelSanyo::CatchUpValues(const CEleChannel& base, const CEleChannel& now)
{
    CEleChannelVendor::CatchUpValues(base, now);
    // CatchUpFits made sure that both are of this class.
    const auto& b = static_cast<const CEleChannelSanyo&>(base);
    const auto& n = static_cast<const CEleChannelSanyo&>(now);
    chan::CatchUpRecord(CEleChannelSanyo_network_setting::Desc(), &networkSetting, &b.networkSetting,
                        &n.networkSetting);
    // The firmware versions are the camera's to tell, read only.
    if (networkSetting.firmware == b.networkSetting.firmware)
        networkSetting.firmware = n.networkSetting.firmware;
    chan::CatchUpRecord(CEleChannelSanyo_video_setting::Desc(), &videoSetting, &b.videoSetting, &n.videoSetting);
    chan::CatchUpRecord(CEleChannelSanyo_image_setting::Desc(), &imageSetting, &b.imageSetting, &n.imageSetting);
    chan::CatchUpRecord(CEleChannelSanyo_motion_setting::Desc(), &motionSetting, &b.motionSetting, &n.motionSetting);
    chan::CatchUpRecord(CEleChannelSanyo_video_setting::Desc(), &defaultVideoSetting, &b.defaultVideoSetting,
                        &n.defaultVideoSetting);
    chan::CatchUpRecord(CEleChannelSanyo_image_setting::Desc(), &defaultImageSetting, &b.defaultImageSetting,
                        &n.defaultImageSetting);
}

} // namespace wq
