#include "TarselKernel/channels/CEleChannelQuiron2.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

WQ_PLAIN_RECORD(CEleChannelQuiron2_mpeg4_setting, width, height, bitrate, fps)
WQ_PLAIN_RECORD(CEleChannelQuiron2_mjpeg_setting, width, height, quality, fps)
WQ_RECORD(CEleChannelQuiron2_video_setting, (flip, mirror, record_codec, video_codecs, rate_control),
          (WQ_SUB(R, mpeg4_setting, CEleChannelQuiron2_mpeg4_setting),
           WQ_SUB(R, mjpeg_setting, CEleChannelQuiron2_mjpeg_setting),
           WQ_SUB(R, h264_setting, CEleChannelQuiron2_h264_setting)),
          (), ())

namespace {

using namespace chan;

#define WQ_QUIRON2_STREAM(name) \
    u"<wq:" name u" width='{width}' height='{height}' bitrate='{bitrate}' fps='{fps}'/>"

const VendorTable& Quiron2Table()
{
    static const RecordShape video{
        .open = u"<wq:{$prefix}_video channel_id='{$channel_id}' rate_control='{rate_control}' "
                u"record_codec='{record_codec}' video_codecs='{video_codecs}' mirror='{mirror}' flip='{flip}'>",
        .children = {{.text = WQ_QUIRON2_STREAM(u"mpeg4_setting"), .sub = u"mpeg4_setting"},
                     // The camera takes an H.264 stream only with all four values.
                     {.text = WQ_QUIRON2_STREAM(u"h264_setting"), .sub = u"h264_setting",
                      .whenSet = u"width height bitrate fps"},
                     {.text = u"<wq:mjpeg_setting width='{width}' height='{height}' quality='{quality}' fps='{fps}'/>",
                      .sub = u"mjpeg_setting"}},
        .close = kVideoClose};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelQuiron2",
        .channelClass = ChannelClass::Quiron2,
        .cameraElement = u"wq:camera_quiron",
        .members = {WQ_VIDEO_VENDOR_MEMBERS(CEleChannelQuiron2, &video),
                    WQ_MAP_MEMBER(CEleChannelQuiron2, motion, CopyRole::Replace)},
        .sections = CommonSections(true),
        .detail = CommonDetail({{u"wq:motion", u"motion"}}),
        .dispatch = CommonDispatch(true),
        .defaults = ImageVideoDefaults(),
        .values = MapValues(true),
        .create = &Create<CEleChannelQuiron2>});
    return table;
}
#undef WQ_QUIRON2_STREAM

} // namespace

CEleChannelQuiron2::CEleChannelQuiron2(CVantorUnit* unit) : CEleChannelVendor(unit, Quiron2Table()) {}

CEleChannelQuiron2::~CEleChannelQuiron2() = default;

} // namespace wq
