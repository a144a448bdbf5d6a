#include "TarselKernel/channels/CEleChannelDynaColor.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

WQ_PLAIN_RECORD(CEleChannelDynaColorH264Settings, resolution, fps, compress, mode, gov, streaming_protocol)
WQ_PLAIN_RECORD(CEleChannelDynaColor_mjpeg_setting, resolution, fps, compress, streaming_protocol)
WQ_PLAIN_RECORD(CEleChannelDynaColor_motion_window, win_id, enabled, left, top, right, bottom)

const chan::RecordDesc& CEleChannelDynaColor_video_setting::Desc()
{
    using R = CEleChannelDynaColor_video_setting;
    static const chan::FieldDesc fields[] = {WQ_RECORD_FIELDS(R, record_codec, video_codecs, video_format)};
    static const chan::SubDesc subs[] = {WQ_SUB(R, h264_setting, CEleChannelDynaColorH264Settings),
                                         WQ_SUB(R, mpeg4_setting, CEleChannelDynaColorMpeg4Settings),
                                         WQ_SUB(R, mjpeg_setting, CEleChannelDynaColor_mjpeg_setting)};
    static const chan::RecordDesc desc = chan::MakeRecordDesc<R>(fields, subs);
    return desc;
}

void CEleChannelDynaColor_video_setting::reset()
{
    chan::ResetRecord(Desc(), this);
}

const chan::RecordDesc& CEleChannelDynaColor_motion_setting::Desc()
{
    using R = CEleChannelDynaColor_motion_setting;
    static const chan::FieldDesc fields[] = {WQ_RECORD_FIELDS(R, sensitivity, level, pixel_interval, time_interval)};
    static const chan::ListDesc lists[] = {WQ_LIST(R, groups, CEleChannelDynaColor_motion_window)};
    static const chan::RecordDesc desc = chan::MakeRecordDesc<R>(fields, {}, lists);
    return desc;
}

void CEleChannelDynaColor_motion_setting::reset()
{
    chan::ResetRecord(Desc(), this);
}

namespace {

using namespace chan;

#define WQ_DYNACOLOR_STREAM(name)                                                                       \
    u"<wq:" name u" resolution='{resolution}' fps='{fps}' compress='{compress}' mode='{mode}' gov='{gov}' " \
    u"streaming_protocol='{streaming_protocol}'/>"

const VendorTable& DynaColorTable()
{
    // A codec the camera no longer reports is written until its resolution is emptied.
    static const RecordShape video{
        .open = u"<wq:{$prefix}_video channel_id='{$channel_id}' record_codec='{record_codec}' "
                u"video_codecs='{video_codecs}' video_format='{video_format}'>",
        .children = {{.text = WQ_DYNACOLOR_STREAM(u"h264_setting"), .sub = u"h264_setting", .whenSet = u"resolution"},
                     {.text = WQ_DYNACOLOR_STREAM(u"mpeg4_setting"), .sub = u"mpeg4_setting", .whenSet = u"resolution"},
                     {.text = u"<wq:mjpeg_setting resolution='{resolution}' fps='{fps}' compress='{compress}' "
                              u"streaming_protocol='{streaming_protocol}'/>",
                      .sub = u"mjpeg_setting",
                      .whenSet = u"resolution"}},
        .close = u"</wq:{$prefix}_video>"};
    static const RecordShape motion{
        .open = u"<wq:{$prefix}_motion channel_id='{$channel_id}' sensitivity='{sensitivity}' level='{level}' "
                u"pixel_interval='{pixel_interval}' time_interval='{time_interval}'>",
        .list = u"groups",
        .item = u"<wq:motion_group win_id='{win_id}' enabled='{enabled}' left='{left}' top='{top}' right='{right}' "
                u"bottom='{bottom}'/>",
        .close = u"</wq:{$prefix}_motion>"};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelDynaColor",
        .channelClass = ChannelClass::DynaColor,
        .cameraElement = u"wq:camera_dynacolor",
        .members = {WQ_MAP_MEMBER(CEleChannelDynaColor, network, CopyRole::KeepAddress), WQ_MAP_MEMBER(CEleChannelDynaColor, image, CopyRole::Replace),
                    WQ_RECORD_MEMBER(CEleChannelDynaColor, video, &video, CopyRole::Replace),
                    WQ_RECORD_MEMBER(CEleChannelDynaColor, motion, &motion, CopyRole::Replace),
                    WQ_MAP_MEMBER(CEleChannelDynaColor, default_image, CopyRole::None),
                    WQ_RECORD_MEMBER(CEleChannelDynaColor, default_video, &video, CopyRole::None)},
        .sections = CommonSections(true),
        .detail = {{u"wq:network", u"network"}, {u"wq:image", u"image"}, {u"wq:video", u"video"},
                   {u"wq:motion", u"motion"}},
        .dispatch = CommonDispatch(true),
        .defaults = ImageVideoDefaults(),
        .create = &Create<CEleChannelDynaColor>});
    return table;
}
#undef WQ_DYNACOLOR_STREAM

} // namespace

CEleChannelDynaColor::CEleChannelDynaColor(CVantorUnit* unit) : CEleChannelVendor(unit, DynaColorTable()) {}

CEleChannelDynaColor::~CEleChannelDynaColor() = default;

} // namespace wq
