#include "TarselKernel/channels/CEleChannelIQEye.h"

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/channels/ChannelRecordMacros.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/msxml/XmlDom.h"

namespace wq {

WQ_PLAIN_RECORD(CEleChannelIQEye_mjpeg_setting, quality, fps, downsampling, xpos, ypos, width, height)
WQ_PLAIN_RECORD(CEleChannelIQEye_h264_setting, resolution, fps, I_interval, rate_control_mode, bitrate, preference,
                deblocking)
WQ_RECORD(CEleChannelIQEye_video_setting,
          (enabled, record_codec, video_codecs, xpos, ypos, width, height, sensor_width, sensor_height),
          (WQ_SUB(R, mjpeg_setting, CEleChannelIQEye_mjpeg_setting),
           WQ_SUB(R, h264_setting, CEleChannelIQEye_h264_setting)),
          (), ())
WQ_PLAIN_RECORD(CEleChannelIQEye_motion_group, id, xpos, ypos, width, height, sensitivity, object_size, mode)
WQ_RECORD(CEleChannelIQEye_motion_setting, (), (), (WQ_LIST(R, groups, CEleChannelIQEye_motion_group)), ())

namespace {

using namespace chan;

const VendorTable& IQEyeTable()
{
    static const RecordShape video{
        .open = u"<wq:{$prefix}_video channel_id='{$channel_id}' enabled='{enabled}' video_codecs='{video_codecs}' "
                u"record_codec='{record_codec}' xpos='{xpos}' ypos='{ypos}' width='{width}' height='{height}' "
                u"sensor_width='{sensor_width}' sensor_height='{sensor_height}'>",
        .children = {{.text = u"<wq:h264_setting  resolution='{resolution}' fps='{fps}' I_interval='{I_interval}' "
                              u"rate_control_mode='{rate_control_mode}' bitrate='{bitrate}' preference='{preference}' "
                              u"deblocking='{deblocking}'/>",
                      .sub = u"h264_setting",
                      .whenSet = u"resolution"},
                     {.text = u"<wq:mjpeg_setting quality='{quality}' downsampling='{downsampling}' fps='{fps}' "
                              u"xpos='{xpos}' ypos='{ypos}' width='{width}' height='{height}'/>",
                      .sub = u"mjpeg_setting"}},
        .close = kVideoClose};
    static const RecordShape motion{
        .open = u"<wq:{$prefix}_motion channel_id='{$channel_id}'>",
        .list = u"groups",
        .item = u"<wq:motion_group id='{id}' mode='{mode}' xpos='{xpos}' ypos='{ypos}' width='{width}' "
                u"height='{height}' sensitivity='{sensitivity}' object_size='{object_size}'/>\r\n",
        .close = u"</wq:{$prefix}_motion>"};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelIQEye",
        .channelClass = ChannelClass::IQEye,
        .cameraElement = u"wq:camera_iqeye",
        .members = {WQ_VIDEO_VENDOR_MEMBERS(CEleChannelIQEye, &video),
                    WQ_RECORD_MEMBER(CEleChannelIQEye, motion, &motion, CopyRole::Replace), WQ_FLAG_MEMBER(CEleChannelIQEye, na_motion)},
        .sections = CommonSections(true),
        .detail = CommonDetail({{u"wq:motion", u"motion"}}),
        .dispatch = CommonDispatch(true),
        .defaults = ImageVideoDefaults(),
        .create = &Create<CEleChannelIQEye>});
    return table;
}

/** Whether the text carries motion windows: a wq:motion element or a motion child of the
 *  camera element. */
bool HasMotion(const CXMLParser& doc)
{
    const CComPtr<IXMLDOMNodeList> plain = doc.GetXMLNodes(u"wq:motion");
    if (plain && plain->Length() > 0)
        return true;
    const CComPtr<IXMLDOMNodeList> camera = doc.GetXMLNodes(u"wq:camera_iqeye");
    if (!camera || camera->Length() == 0)
        return false;
    bool found = false;
    ele::ForEachChildElement(camera->Item(0), [&](const CComPtr<IXMLDOMNode>& child) {
        const CString name = ele::NodeName(child);
        found = found || (name.Left(3) == u"wq:" && name.Find(u"_motion", 1) >= 1);
    });
    return found;
}

} // namespace

CEleChannelIQEye::CEleChannelIQEye(CVantorUnit* unit) : CEleChannelVendor(unit, IQEyeTable()) {}

CEleChannelIQEye::~CEleChannelIQEye() = default;

void CEleChannelIQEye::AfterRead(CXMLParser& doc)
{
    if (HasMotion(doc))
        na_motion = motion.groups.size() == 1;
    ApplyEnabled(video.enabled);
}

} // namespace wq
