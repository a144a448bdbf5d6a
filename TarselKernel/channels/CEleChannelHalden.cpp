#include "TarselKernel/channels/CEleChannelHalden.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

const chan::RecordDesc& CEleChannelHalden_h264_setting::Desc()
{
    using R = CEleChannelHalden_h264_setting;
    static const chan::FieldDesc fields[] = {WQ_FIELD_NAMED(R, GOV_Length, u"GOV.Length"),
                                             WQ_RECORD_FIELDS(R, FPS, Mode, Compression, TargetBitrate)};
    static const chan::RecordDesc desc = chan::MakeRecordDesc<R>(fields);
    return desc;
}

const chan::RecordDesc& CEleChannelHalden_mjpeg_setting::Desc()
{
    using R = CEleChannelHalden_mjpeg_setting;
    static const chan::FieldDesc fields[] = {WQ_FIELD_NAMED(R, GOV_Length, u"GOV.Length"),
                                             WQ_RECORD_FIELDS(R, FPS, Compression)};
    static const chan::RecordDesc desc = chan::MakeRecordDesc<R>(fields);
    return desc;
}

const chan::RecordDesc& CEleChannelHalden_video_setting::Desc()
{
    using R = CEleChannelHalden_video_setting;
    static const chan::FieldDesc fields[] = {
        WQ_FIELD_KEPT(R, enabled), WQ_RECORD_FIELDS(R, width, height, record_codec, video_codecs),
        WQ_FIELD_NAMED(R, DPTZ_Enabled, u"DPTZ.Enabled"), WQ_FIELD_NAMED(R, DPTZ_Zoom, u"DPTZ.Zoom"),
        WQ_FIELD_NAMED(R, DPTZ_HorzOffset, u"DPTZ.HorzOffset"), WQ_FIELD_NAMED(R, DPTZ_VertOffset, u"DPTZ.VertOffset")};
    static const chan::SubDesc subs[] = {WQ_SUB(R, h264, CEleChannelHalden_h264_setting),
                                         WQ_SUB(R, mjpeg, CEleChannelHalden_mjpeg_setting)};
    static const chan::RecordDesc desc = chan::MakeRecordDesc<R>(fields, subs);
    return desc;
}

void CEleChannelHalden_h264_setting::reset()
{
    chan::ResetRecord(Desc(), this);
}

void CEleChannelHalden_mjpeg_setting::reset()
{
    chan::ResetRecord(Desc(), this);
}

void CEleChannelHalden_video_setting::reset()
{
    chan::ResetRecord(Desc(), this);
}

WQ_PLAIN_RECORD(CEleChannelHalden_motion_group, id, enabled, Name, Top, Bottom, Left, Right, Sensitivity, Trigger)
WQ_RECORD(CEleChannelHalden_motion_setting, (), (), (WQ_LIST(R, groups, CEleChannelHalden_motion_group)), ())

namespace {

using namespace chan;

const VendorTable& HaldenTable()
{
    static const RecordShape video{
        .open = u"<wq:{$prefix}_video channel_id='{$channel_id}' enabled='{enabled}' width='{width}' "
                u"height='{height}' record_codec='{record_codec}' video_codecs='{video_codecs}' "
                u"DPTZ.Enabled='{DPTZ.Enabled}' DPTZ.Zoom='{DPTZ.Zoom}' DPTZ.HorzOffset='{DPTZ.HorzOffset}' "
                u"DPTZ.VertOffset='{DPTZ.VertOffset}'>",
        .children = {{.text = u"<wq:h264_setting GOV.Length='{GOV.Length}' FPS='{FPS}' Mode='{Mode}' "
                              u"Compression='{Compression}' TargetBitrate='{TargetBitrate}'/>",
                      .sub = u"h264"},
                     {.text = u"<wq:mjpeg_setting GOV.Length='{GOV.Length}' FPS='{FPS}' Compression='{Compression}'/>",
                      .sub = u"mjpeg"}},
        .close = kVideoClose};
    static const RecordShape motion{
        .open = u"<wq:{$prefix}_motion channel_id='{$channel_id}'>",
        .list = u"groups",
        .item = u"<wq:motion_group id='{id}' enabled='{enabled}' Name='{Name}' Top='{Top}' Bottom='{Bottom}' "
                u"Left='{Left}' Right='{Right}' Sensitivity='{Sensitivity}' Trigger='{Trigger}'/>",
        .close = u"</wq:{$prefix}_motion>"};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelHalden",
        .channelClass = ChannelClass::Halden,
        .cameraElement = u"wq:camera_halden",
        .members = {WQ_VIDEO_VENDOR_MEMBERS(CEleChannelHalden, &video),
                    WQ_RECORD_MEMBER(CEleChannelHalden, motion, &motion, CopyRole::None)},
        .sections = CommonSections(true),
        .detail = CommonDetail({{u"wq:motion", u"motion"}}),
        .dispatch = CommonDispatch(true),
        .defaults = ImageVideoDefaults(),
        .create = &Create<CEleChannelHalden>});
    return table;
}

} // namespace

CEleChannelHalden::CEleChannelHalden(CVantorUnit* unit) : CEleChannelVendor(unit, HaldenTable()) {}

CEleChannelHalden::~CEleChannelHalden() = default;

void CEleChannelHalden::AfterRead(CXMLParser&)
{
    ApplyEnabled(video.enabled);
}

} // namespace wq
