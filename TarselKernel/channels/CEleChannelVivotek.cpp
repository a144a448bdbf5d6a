/*
 * Describes a Vivotek channel as data and leaves the reading, writing and copying to the vendor
 * base class. Record descriptions list the fields of each settings struct, two shapes say how the
 * video and motion records look as XML, and one table ties both to the channel's members. The base
 * keeps only a reference to that table, and the table points at the shapes, so all of them are
 * statics that outlive the channels.
 */
#include "TarselKernel/channels/CEleChannelVivotek.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

// The MPEG-4 record is an alias of this struct, so this one entry serves both streams and a field
// added here reaches both.
WQ_PLAIN_RECORD(CEleChannelVivotek_h264_setting, resolution, fps, i_period, rate_control_mode, bitrate, quality,
                streaming_protocol)
WQ_PLAIN_RECORD(CEleChannelVivotek_mjpeg_setting, resolution, fps, quality)
WQ_RECORD_DESC(CEleChannelVivotek_video_setting, (record_codec, video_codecs, option),
               (WQ_SUB(R, h264_setting, CEleChannelVivotek_h264_setting),
                WQ_SUB(R, mpeg4_setting, CEleChannelVivotek_mpeg4_setting),
                WQ_SUB(R, mjpeg_setting, CEleChannelVivotek_mjpeg_setting)),
               (), (WQ_FLAG(R, has_h264), WQ_FLAG(R, has_mpeg4), WQ_FLAG(R, has_mjpeg)))
WQ_PLAIN_RECORD(CEleChannelVivotek_motion_group, id, enabled, xpos, ypos, width, height, sensitivity, percentage)
WQ_RECORD(CEleChannelVivotek_motion_setting, (), (), (WQ_LIST(R, groups, CEleChannelVivotek_motion_group)), ())

void CEleChannelVivotek_video_setting::reset()
{
    // The three has_ flags keep their values too, so an emptied record still remembers which
    // streams were reported last.
    record_codec.Empty();
    video_codecs.Empty();
    mpeg4_setting.reset();
    mjpeg_setting.reset();
}

namespace {

using namespace chan;

#define WQ_VIVOTEK_STREAM(name)                                                                               \
    u"<wq:" name u" resolution='{resolution}' fps='{fps}' i_period='{i_period}' "                             \
    u"rate_control_mode='{rate_control_mode}' bitrate='{bitrate}' quality='{quality}' "                       \
    u"streaming_protocol='{streaming_protocol}'/>"

const VendorTable& VivotekTable()
{
    // With resolution 1280x720 but has_h264 false, the h264_setting element is left out; an empty
    // resolution leaves it out whatever the flag says.
    static const RecordShape video{
        .open = WQ_VIDEO_OPEN(u" option='{option}'"),
        .children = {{.text = WQ_VIVOTEK_STREAM(u"h264_setting"), .sub = u"h264_setting", .whenSet = u"resolution",
                      .flag = u"has_h264"},
                     {.text = WQ_VIVOTEK_STREAM(u"mpeg4_setting"), .sub = u"mpeg4_setting", .whenSet = u"resolution",
                      .flag = u"has_mpeg4"},
                     {.text = u"<wq:mjpeg_setting resolution='{resolution}' fps='{fps}' quality='{quality}'/>",
                      .sub = u"mjpeg_setting",
                      .whenSet = u"resolution",
                      .flag = u"has_mjpeg"}},
        .close = kVideoClose};
    static const RecordShape motion{
        .open = u"<wq:{$prefix}_motion channel_id='{$channel_id}'>",
        .list = u"groups",
        .item = u"<wq:motion_group id='{id}' enabled='{enabled}' xpos='{xpos}' ypos='{ypos}' width='{width}' "
                u"height='{height}' sensitivity='{sensitivity}' percentage='{percentage}'/>",
        .close = u"</wq:{$prefix}_motion>"};
    // The section, detail and dispatch lists refer to the table names, such as network, not to C++
    // names such as mapNetwork. A defaults call with mask 0xC serves the image alone, because its
    // entry comes first and allDefaults stays false. Motion is never taken over when another
    // channel's settings are copied.
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelVivotek",
        .channelClass = ChannelClass::Vivotek,
        .cameraElement = u"wq:camera_vivotek",
        .members = {WQ_VIDEO_VENDOR_MEMBERS_AS(CEleChannelVivotek, &video),
                    WQ_RECORD_MEMBER_AS(CEleChannelVivotek, motionSetting, u"motion", &motion, CopyRole::None)},
        .sections = CommonSections(true),
        .detail = CommonDetail({{u"wq:motion", u"motion"}}),
        .dispatch = CommonDispatch(true),
        .defaults = ImageVideoDefaults(),
        .create = &Create<CEleChannelVivotek>});
    return table;
}
#undef WQ_VIVOTEK_STREAM

} // namespace

CEleChannelVivotek::CEleChannelVivotek(CVantorUnit* unit) : CEleChannelVendor(unit, VivotekTable()) {}

CEleChannelVivotek::~CEleChannelVivotek() = default;

} // namespace wq
