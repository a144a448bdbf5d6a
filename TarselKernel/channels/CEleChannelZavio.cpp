#include "TarselKernel/channels/CEleChannelZavio.h"

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/channels/ChannelRecordMacros.h"
#include "platform/msxml/XmlDom.h"

namespace wq {

WQ_PLAIN_RECORD(CEleChannelZavio_mpeg4_setting, width, height, fps, fixed_mode, fixed_quality, fixed_bitrate)
WQ_PLAIN_RECORD(CEleChannelZavio_mjpeg_setting, width, height, fps, fixed_mode, fixed_quality)
WQ_RECORD_DESC(CEleChannelZavio_video_setting, (record_codec, video_codecs),
               (WQ_SUB(R, mpeg4_setting, CEleChannelZavio_mpeg4_setting),
                WQ_SUB(R, mjpeg_setting, CEleChannelZavio_mjpeg_setting),
                WQ_SUB(R, h264_setting, CEleChannelZavio_mpeg4_setting)),
               (), (WQ_FLAG(R, has_h264)))
WQ_PLAIN_RECORD(CEleChannelZavio_motion_group, window_id, enabled, top, bottom, left, right, sensitivity, threshold)
WQ_RECORD(CEleChannelZavio_motion_setting, (), (), (WQ_LIST(R, groups, CEleChannelZavio_motion_group)), ())

void CEleChannelZavio_video_setting::reset()
{
    chan::ResetRecord(Desc(), this);
    has_h264 = false;
}

namespace {

using namespace chan;

const RecordShape kMotion{
    .list = u"groups",
    .item = u"<wq:{$prefix}_motion channel_id='{$channel_id}' window_id='{window_id}' enabled='{enabled}' "
            u"sensitivity='{sensitivity}' threshold='{threshold}' left='{left}' top='{top}' right='{right}' "
            u"bottom='{bottom}'/>"};

const VendorTable& ZavioTable()
{
    static const RecordShape video{
        .open = u"<wq:{$prefix}_video channel_id='{$channel_id}' video_codecs='{video_codecs}' "
                u"record_codec='{record_codec}'>",
        .children = {{.text = u"<wq:mpeg4_setting width='{width}' height='{height}' fixed_mode='{fixed_mode}' "
                              u"fixed_quality='{fixed_quality}' fixed_bitrate='{fixed_bitrate}' fps='{fps}'/>",
                      .sub = u"mpeg4_setting"},
                     {.text = u"<wq:mjpeg_setting width='{width}' height='{height}' fixed_mode='{fixed_mode}' "
                              u"fixed_quality='{fixed_quality}' fps='{fps}'/>",
                      .sub = u"mjpeg_setting"},
                     {.text = u"<wq:h264_setting width='{width}' height='{height}' fixed_mode='{fixed_mode}' "
                              u"fixed_quality='{fixed_quality}' fixed_bitrate='{fixed_bitrate}' fps='{fps}'/>",
                      .sub = u"h264_setting",
                      .flag = u"has_h264"}},
        .close = kVideoClose};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelZavio",
        .channelClass = ChannelClass::Zavio,
        .cameraElement = u"wq:camera_zavio",
        .members = {WQ_VIDEO_VENDOR_MEMBERS_AS(CEleChannelZavio, &video),
                    WQ_RECORD_MEMBER_AS(CEleChannelZavio, motionSetting, u"motion", &kMotion, CopyRole::Replace)},
        .sections = CommonSections(true),
        .detail = CommonDetail(),
        .dispatch = {{u"_common", u"common"}, {u"_network", u"network"}, {u"_image", u"image"},
                     {u"_video", u"video"}, {u"_motion", u"hook"}, {u"_dio", u"dio"}},
        .defaults = ImageVideoDefaults(),
        .create = &Create<CEleChannelZavio>});
    return table;
}

} // namespace

CEleChannelZavio::CEleChannelZavio(CVantorUnit* unit) : CEleChannelVendor(unit, ZavioTable()) {}

CEleChannelZavio::~CEleChannelZavio() = default;

CString CEleChannelZavio::GetXMLSetMotion(unsigned long mask) const
{
    static const RecordShape bare{
        .list = u"groups",
        .item = u"<wq:motion window_id='{window_id}' enabled='{enabled}' sensitivity='{sensitivity}' "
                u"threshold='{threshold}' left='{left}' top='{top}' right='{right}' bottom='{bottom}'/>"};
    static const CompiledShape shape(bare, CEleChannelZavio_motion_setting::Desc());
    CString text;
    if ((mask & kSectionMotion) != 0)
        shape.Render(chan::WriteContext(), &motionSetting, nullptr, text);
    return text;
}

void CEleChannelZavio::SaveXmlToDefaultValue(CXMLParser& reply, unsigned long mask)
{
    const bool hadH264 = defaultVideoSetting.has_h264;
    CEleChannelVendor::SaveXmlToDefaultValue(reply, mask);
    defaultVideoSetting.has_h264 = defaultVideoSetting.has_h264 || hadH264;
}

void CEleChannelZavio::ReadChild(std::u16string_view, const CComPtr<IXMLDOMNode>& child, CXMLParser&)
{
    m_motionChildren.push_back(child);
}

void CEleChannelZavio::AfterRead(CXMLParser& doc)
{
    // Each motion element is one window, read from its own attributes: the plain elements of a
    // detail first, then the motion children of an update body.
    std::vector<CComPtr<IXMLDOMNode>> windows;
    if (const CComPtr<IXMLDOMNodeList> plain = doc.GetXMLNodes(u"wq:motion"))
        for (int32_t i = 0; i < plain->Length(); ++i)
            windows.push_back(plain->Item(i));
    windows.insert(windows.end(), m_motionChildren.begin(), m_motionChildren.end());
    m_motionChildren.clear();
    if (windows.empty())
        return;
    motionSetting.groups.clear();
    for (const CComPtr<IXMLDOMNode>& node : windows)
        chan::ReadFields(CEleChannelZavio_motion_group::Desc(), node, &motionSetting.groups.emplace_back());
}

} // namespace wq
