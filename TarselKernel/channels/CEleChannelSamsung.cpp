#include "TarselKernel/channels/CEleChannelSamsung.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

WQ_PLAIN_RECORD(CEleChannelSamsungH264Settings, resolution, fps, compression, quality, gopsize, priority,
                bitrate_control, target_bitrate, deblock, profile, entropy_coding, motion_estimation)
WQ_PLAIN_RECORD(CEleChannelSamsungMpeg4Settings, resolution, fps, quality, compression, gopsize, deinterlace,
                priority, bitrate_control, target_bitrate)
WQ_PLAIN_RECORD(CEleChannelSamsung_mjpeg_setting, resolution, fps, quality)
WQ_RECORD_DESC(CEleChannelSamsung_video_setting, (record_codec, video_codecs, video_system, bandwidth),
               (WQ_SUB(R, h264_setting, CEleChannelSamsungH264Settings),
                WQ_SUB(R, mpeg4_setting, CEleChannelSamsungMpeg4Settings),
                WQ_SUB(R, mjpeg_setting, CEleChannelSamsung_mjpeg_setting)),
               (), ())

void CEleChannelSamsung_video_setting::reset()
{
    const CEleChannelSamsungH264Settings kept = h264_setting;
    chan::ResetRecord(Desc(), this);
    h264_setting = kept;
}

namespace {

using namespace chan;

const VendorTable& SamsungTable()
{
    static const RecordShape video{
        .open = WQ_VIDEO_OPEN(u" video_system='{video_system}' bandwidth='{bandwidth}'"),
        .children = {{.text = u"<wq:h264_setting resolution='{resolution}' fps='{fps}' "
                              u"bitrate_control='{bitrate_control}' target_bitrate='{target_bitrate}'  "
                              u"gopsize='{gopsize}' priority='{priority}' quality='{quality}' "
                              u"compression='{compression}' deblock='{deblock}' profile='{profile}' "
                              u"entropy_coding='{entropy_coding}' motion_estimation='{motion_estimation}'/>",
                      .sub = u"h264_setting",
                      .whenSet = u"resolution"},
                     {.text = u"<wq:mpeg4_setting resolution='{resolution}' fps='{fps}' quality='{quality}' "
                              u"compression='{compression}' gopsize='{gopsize}' deinterlace='{deinterlace}' "
                              u"priority='{priority}' bitrate_control='{bitrate_control}' "
                              u"target_bitrate='{target_bitrate}'/>",
                      .sub = u"mpeg4_setting",
                      .whenSet = u"resolution"},
                     {.text = u"<wq:mjpeg_setting resolution='{resolution}' fps='{fps}' quality='{quality}'/>",
                      .sub = u"mjpeg_setting",
                      .whenSet = u"resolution"}},
        .close = kVideoClose};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelSamsung",
        .channelClass = ChannelClass::Samsung,
        .cameraElement = u"wq:camera_samsung",
        .members = {WQ_VIDEO_VENDOR_MEMBERS_AS(CEleChannelSamsung, &video),
                    WQ_MAP_MEMBER_AS(CEleChannelSamsung, mapMotion, u"motion", CopyRole::Replace)},
        .sections = CommonSections(true),
        .detail = CommonDetail({{u"wq:motion", u"motion"}}),
        .dispatch = CommonDispatch(true),
        .defaults = ImageVideoDefaults(),
        .create = &Create<CEleChannelSamsung>});
    return table;
}

} // namespace

CEleChannelSamsung::CEleChannelSamsung(CVantorUnit* unit) : CEleChannelVendor(unit, SamsungTable()) {}

CEleChannelSamsung::~CEleChannelSamsung() = default;

} // namespace wq
