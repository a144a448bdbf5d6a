#include "TarselKernel/channels/CEleChannelLilin.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

WQ_PLAIN_RECORD(CEleChannelLilin_mjpeg_setting, resolution, quality)
WQ_PLAIN_RECORD(CEleChannelLilin_h264_setting, resolution, mode, bitrate, fps, entropy_coding_mode)
WQ_RECORD(CEleChannelLilin_video_setting, (record_codec, video_codecs),
          (WQ_SUB(R, mjpeg_setting, CEleChannelLilin_mjpeg_setting), WQ_SUB(R, h264_setting, CEleChannelLilin_h264_setting)),
          (), ())

namespace {

using namespace chan;

const VendorTable& LilinTable()
{
    static const RecordShape video{
        .open = WQ_VIDEO_OPEN(u""),
        .children = {{.text = u"<wq:mjpeg_setting resolution='{resolution}' quality='{quality}' />",
                      .sub = u"mjpeg_setting"},
                     {.text = u"<wq:h264_setting resolution='{resolution}' mode='{mode}' bitrate='{bitrate}' fps='{fps}' "
                              u"entropy_coding_mode='{entropy_coding_mode}'/>",
                      .sub = u"h264_setting"}},
        .close = kVideoClose};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelLilin",
        .channelClass = ChannelClass::Lilin,
        .cameraElement = u"wq:camera_lilin",
        .members = {WQ_VIDEO_VENDOR_MEMBERS(CEleChannelLilin, &video),
                    WQ_MAP_MEMBER(CEleChannelLilin, motion, CopyRole::None)},
        .sections = CommonSections(true),
        .detail = CommonDetail({{u"wq:motion", u"motion"}}),
        .dispatch = CommonDispatch(true),
        .defaults = ImageVideoDefaults(),
        .create = &Create<CEleChannelLilin>});
    return table;
}

} // namespace

CEleChannelLilin::CEleChannelLilin(CVantorUnit* unit) : CEleChannelVendor(unit, LilinTable()) {}

CEleChannelLilin::~CEleChannelLilin() = default;

} // namespace wq
