#include "TarselKernel/channels/CEleChannelHikVision.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

const chan::RecordDesc& CEleChannelHikVisionMpeg4Settings::Desc()
{
    using R = CEleChannelHikVisionMpeg4Settings;
    static const chan::FieldDesc fields[] = {
        WQ_FIELD_KEPT(R, stream_type), WQ_FIELD_KEPT(R, gov_structure),
        WQ_RECORD_FIELDS(R, quality, resolution, i_interval, fps, bitrate_type), WQ_FIELD_KEPT(R, enable_custom_bitrate),
        WQ_RECORD_FIELDS(R, bitrate, custom_bitrate)};
    static const chan::RecordDesc desc = chan::MakeRecordDesc<R>(fields);
    return desc;
}

void CEleChannelHikVisionMpeg4Settings::reset()
{
    chan::ResetRecord(Desc(), this);
}

const chan::RecordDesc& CEleChannelHikVisionVideoSettings::Desc()
{
    using R = CEleChannelHikVisionVideoSettings;
    static const chan::FieldDesc fields[] = {WQ_FIELD_KEPT(R, enabled), WQ_FIELD(R, video_codecs)};
    static const chan::SubDesc subs[] = {WQ_SUB(R, mpeg4_setting, CEleChannelHikVisionMpeg4Settings)};
    static const chan::RecordDesc desc = chan::MakeRecordDesc<R>(fields, subs);
    return desc;
}

void CEleChannelHikVisionVideoSettings::reset()
{
    chan::ResetRecord(Desc(), this);
}

namespace {

using namespace chan;

const VendorTable& HikVisionTable()
{
    // The one codec field fills both codec attributes, and names the stream element; a
    // record_codec the recorder sends is not read.
    static const RecordShape video{
        .open = u"<wq:{$prefix}_video channel_id='{$channel_id}' enabled='{enabled}' record_codec='{video_codecs}' "
                u"video_codecs='{video_codecs}' >",
        .children = {{.text = u"<wq:{^video_codecs}_setting gov_structure='{gov_structure}' stream_type='{stream_type}' "
                              u"enable_custom_bitrate='{enable_custom_bitrate}' bitrate='{bitrate}' "
                              u"bitrate_type='{bitrate_type}' custom_bitrate='{custom_bitrate}' fps='{fps}' "
                              u"i_interval='{i_interval}' quality='{quality}' resolution='{resolution}'/>",
                      .sub = u"mpeg4_setting"}},
        .close = u"</wq:{$prefix}_video>"};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelHikVision",
        .channelClass = ChannelClass::HikVision,
        .cameraElement = u"wq:camera_hikvision",
        .members = {WQ_MAP_MEMBER(CEleChannelHikVision, network, CopyRole::KeepAddress), WQ_MAP_MEMBER(CEleChannelHikVision, image, CopyRole::Replace),
                    WQ_MAP_MEMBER(CEleChannelHikVision, motion, CopyRole::Replace),
                    WQ_RECORD_MEMBER(CEleChannelHikVision, video, &video, CopyRole::Replace),
                    WQ_MAP_MEMBER(CEleChannelHikVision, default_image, CopyRole::None),
                    WQ_RECORD_MEMBER(CEleChannelHikVision, default_video, &video, CopyRole::None)},
        .sections = CommonSections(true),
        .detail = {{u"wq:network", u"network"}, {u"wq:image", u"image"}, {u"wq:motion", u"motion"},
                   {u"wq:video", u"video"}},
        .dispatch = CommonDispatch(true),
        .defaults = ImageVideoDefaults(),
        .create = &Create<CEleChannelHikVision>});
    return table;
}

} // namespace

CEleChannelHikVision::CEleChannelHikVision(CVantorUnit* unit) : CEleChannelVendor(unit, HikVisionTable()) {}

CEleChannelHikVision::~CEleChannelHikVision() = default;

} // namespace wq
