#include "TarselKernel/channels/CEleChannelPanasonic.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

WQ_PLAIN_RECORD(CEleChannelPanasonic_mjpeg_setting, width, height, quality)
WQ_PLAIN_RECORD(CEleChannelPanasonic_mpeg4_setting, width, height, max_bitrate, min_bitrate, fps, streaming_protocol)
WQ_RECORD(CEleChannelPanasonic_video_setting, (record_codec, video_codecs),
          (WQ_SUB(R, mjpeg_setting, CEleChannelPanasonic_mjpeg_setting),
           WQ_SUB(R, mpeg4_setting, CEleChannelPanasonic_mpeg4_setting)),
          (), ())

namespace {

using namespace chan;

const VendorTable& PanasonicTable()
{
    static const RecordShape video{
        .open = WQ_VIDEO_OPEN(u""),
        .children = {{.text = u"<wq:mjpeg_setting width='{width}' height='{height}' quality='{quality}'/>",
                      .sub = u"mjpeg_setting"},
                     {.text = u"<wq:mpeg4_setting width='{width}' height='{height}' max_bitrate='{max_bitrate}' "
                              u"min_bitrate='{min_bitrate}' fps='{fps}' streaming_protocol='{streaming_protocol}'/>",
                      .sub = u"mpeg4_setting"}},
        .close = kVideoClose};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelPanasonic",
        .channelClass = ChannelClass::Panasonic,
        .cameraElement = u"wq:camera_panasonic",
        .members = {WQ_VIDEO_VENDOR_MEMBERS(CEleChannelPanasonic, &video),
                    WQ_MAP_MEMBER(CEleChannelPanasonic, motion, CopyRole::Replace)},
        .sections = CommonSections(true),
        .detail = CommonDetail({{u"wq:motion", u"motion"}}),
        .dispatch = CommonDispatch(true),
        .defaults = ImageVideoDefaults(),
        .create = &Create<CEleChannelPanasonic>});
    return table;
}

} // namespace

CEleChannelPanasonic::CEleChannelPanasonic(CVantorUnit* unit) : CEleChannelVendor(unit, PanasonicTable()) {}

CEleChannelPanasonic::~CEleChannelPanasonic() = default;

} // namespace wq
