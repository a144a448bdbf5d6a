#include "TarselKernel/channels/CEleChannelBosch.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

WQ_PLAIN_RECORD(CEleChannelBosch_mpeg4_setting, width, height, target_data_rate, encoding_interval, max_data_rate,
                i_frame_distance, i_frame_quality, p_frame_quality)
WQ_PLAIN_RECORD(CEleChannelBosch_mjpeg_setting, width, height, fps, quality)

const chan::RecordDesc& CEleChannelBosch_video_setting::Desc()
{
    using R = CEleChannelBosch_video_setting;
    static const chan::FieldDesc fields[] = {WQ_RECORD_FIELDS(R, record_codec, video_codecs, video_system)};
    static const chan::SubDesc subs[] = {WQ_SUB(R, mpeg4_setting, CEleChannelBosch_mpeg4_setting),
                                         WQ_SUB(R, mjpeg_setting, CEleChannelBosch_mjpeg_setting)};
    static const chan::RecordDesc desc = chan::MakeRecordDesc<R>(fields, subs);
    return desc;
}

void CEleChannelBosch_video_setting::reset()
{
    chan::ResetRecord(Desc(), this);
}

namespace {

using namespace chan;

const VendorTable& BoschTable()
{
    static const RecordShape video{
        .open = u"<wq:{$prefix}_video channel_id='{$channel_id}' record_codec='{record_codec}' "
                u"video_codecs='{video_codecs}' video_system='{video_system}'>",
        .children = {{.text = u"<wq:mpeg4_setting width='{width}' height='{height}' target_data_rate='{target_data_rate}' "
                              u"encoding_interval='{encoding_interval}' max_data_rate='{max_data_rate}' "
                              u"i_frame_distance='{i_frame_distance}' i_frame_quality='{i_frame_quality}' "
                              u"p_frame_quality='{p_frame_quality}'/>",
                      .sub = u"mpeg4_setting"},
                     {.text = u"<wq:mjpeg_setting width='{width}' height='{height}' fps='{fps}' quality='{quality}'/>",
                      .sub = u"mjpeg_setting"}},
        .close = u"</wq:{$prefix}_video>"};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelBosch",
        .channelClass = ChannelClass::Bosch,
        .cameraElement = u"wq:camera_bosch",
        .members = {WQ_MAP_MEMBER(CEleChannelBosch, network, CopyRole::KeepAddress), WQ_MAP_MEMBER(CEleChannelBosch, image, CopyRole::Replace),
                    WQ_RECORD_MEMBER(CEleChannelBosch, video, &video, CopyRole::Replace),
                    WQ_MAP_MEMBER(CEleChannelBosch, default_image, CopyRole::None),
                    WQ_RECORD_MEMBER(CEleChannelBosch, default_video, &video, CopyRole::None)},
        .sections = CommonSections(false),
        .detail = {{u"wq:network", u"network"}, {u"wq:image", u"image"}, {u"wq:video", u"video"}},
        .dispatch = CommonDispatch(false),
        .defaults = ImageVideoDefaults(),
        .create = &Create<CEleChannelBosch>});
    return table;
}

} // namespace

CEleChannelBosch::CEleChannelBosch(CVantorUnit* unit) : CEleChannelVendor(unit, BoschTable()) {}

CEleChannelBosch::~CEleChannelBosch() = default;

} // namespace wq
