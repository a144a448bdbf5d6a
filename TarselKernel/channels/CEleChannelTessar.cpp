#include "TarselKernel/channels/CEleChannelTessar.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

WQ_PLAIN_RECORD(CEleChannelTessar_mjpeg_setting, resolution, quality, fps)
WQ_PLAIN_RECORD(CEleChannelTessar_mpeg4_setting, resolution, quality, customize_quality, enable_bitrate, bitrate, fps, gov)
WQ_PLAIN_RECORD(CEleChannelTessar_h264_setting, resolution, quality, enable_bitrate, bitrate, fps)

const chan::RecordDesc& CEleChannelTessar_video_setting::Desc()
{
    using R = CEleChannelTessar_video_setting;
    static const chan::FieldDesc fields[] = {WQ_RECORD_FIELDS(R, record_codec, video_codecs, video_mode, quadmuxmode)};
    static const chan::SubDesc subs[] = {WQ_SUB(R, mjpeg_setting, CEleChannelTessar_mjpeg_setting),
                                         WQ_SUB(R, mpeg4_setting, CEleChannelTessar_mpeg4_setting),
                                         WQ_SUB(R, h264_setting, CEleChannelTessar_mpeg4_setting)};
    static const chan::RecordDesc desc = chan::MakeRecordDesc<R>(fields, subs);
    return desc;
}

void CEleChannelTessar_video_setting::reset()
{
    chan::ResetRecord(Desc(), this);
}

namespace {

using namespace chan;

const VendorTable& TessarTable()
{
    static const RecordShape video{
        .open = u"<wq:{$prefix}_video channel_id='{$channel_id}' record_codec='{record_codec}' "
                u"video_codecs='{video_codecs}' video_mode='{video_mode}' quadmuxmode='{quadmuxmode}'>",
        .children = {{.text = u"<wq:mpeg4_setting resolution='{resolution}' quality='{quality}' "
                              u"customize_quality='{customize_quality}' enable_bitrate='{enable_bitrate}' "
                              u"bitrate='{bitrate}' fps='{fps}' gov='{gov}'/>",
                      .sub = u"mpeg4_setting",
                      .whenSet = u"resolution"},
                     {.text = u"<wq:h264_setting resolution='{resolution}' quality='{quality}' "
                              u"enable_bitrate='{enable_bitrate}' bitrate='{bitrate}' fps='{fps}'/>",
                      .sub = u"h264_setting",
                      .whenSet = u"resolution"},
                     {.text = u"<wq:mjpeg_setting resolution='{resolution}' quality='{quality}' fps='{fps}'/>",
                      .sub = u"mjpeg_setting",
                      .whenSet = u"resolution"}},
        .close = u"</wq:{$prefix}_video>"};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelTessar",
        .channelClass = ChannelClass::Tessar,
        .cameraElement = u"wq:camera_tessar",
        .members = {WQ_MAP_MEMBER(CEleChannelTessar, network, CopyRole::KeepAddress), WQ_MAP_MEMBER(CEleChannelTessar, image, CopyRole::Replace),
                    WQ_MAP_MEMBER(CEleChannelTessar, motion, CopyRole::Replace),
                    WQ_RECORD_MEMBER(CEleChannelTessar, video, &video, CopyRole::Replace),
                    WQ_MAP_MEMBER(CEleChannelTessar, default_image, CopyRole::None),
                    WQ_RECORD_MEMBER(CEleChannelTessar, default_video, &video, CopyRole::None)},
        .sections = CommonSections(true),
        .detail = {{u"wq:network", u"network"}, {u"wq:image", u"image"}, {u"wq:motion", u"motion"},
                   {u"wq:video", u"video"}},
        .dispatch = CommonDispatch(true),
        .defaults = ImageVideoDefaults(),
        .create = &Create<CEleChannelTessar>});
    return table;
}

} // namespace

CEleChannelTessar::CEleChannelTessar(CVantorUnit* unit) : CEleChannelVendor(unit, TessarTable()) {}

CEleChannelTessar::~CEleChannelTessar() = default;

} // namespace wq
