#include "TarselKernel/channels/CEleChannelPelco.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

WQ_PLAIN_RECORD(CEleChannelPelco_mpeg4_setting, width, height, i_frame_interval, bitrate, fps, qos, profile, streamid)
WQ_PLAIN_RECORD(CEleChannelPelco_mjpeg_setting, width, height, bitrate, fps)
WQ_PLAIN_RECORD(CEleChannelPelco_h264_setting, width, height, bitrate, fps, i_frame_interval, rate_control,
                gop_structure, profile, qos)
WQ_RECORD_DESC(CEleChannelPelco_video_setting, (record_codec, video_codecs),
               (WQ_SUB(R, mpeg4_setting, CEleChannelPelco_mpeg4_setting),
                WQ_SUB(R, mjpeg_setting, CEleChannelPelco_mjpeg_setting),
                WQ_SUB(R, h264_setting, CEleChannelPelco_h264_setting)),
               (), ())

void CEleChannelPelco_video_setting::reset()
{
    record_codec.Empty();
    video_codecs.Empty();
}

namespace {

using namespace chan;

const VendorTable& PelcoTable()
{
    // The recorder's texts keep their double blanks.
    static const RecordShape video{
        .open = WQ_VIDEO_OPEN(u""),
        .children = {{.text = u"<wq:h264_setting width='{width}' height='{height}' bitrate='{bitrate}' fps='{fps}'  "
                              u"i_frame_interval='{i_frame_interval}' rate_control='{rate_control}' "
                              u"gop_structure='{gop_structure}' profile='{profile}' qos='{qos}'/>",
                      .sub = u"h264_setting",
                      .whenSet = u"width"},
                     {.text = u"<wq:mpeg4_setting width='{width}' height='{height}' bitrate='{bitrate}' fps='{fps}'  "
                              u"i_frame_interval='{i_frame_interval}'  qos='{qos}'  profile='{profile}' "
                              u"streamid='{streamid}'/>",
                      .sub = u"mpeg4_setting"},
                     {.text = u"<wq:mjpeg_setting width='{width}' height='{height}' fps='{fps}' bitrate='{bitrate}'/>",
                      .sub = u"mjpeg_setting"}},
        .close = kVideoClose};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelPelco",
        .channelClass = ChannelClass::Pelco,
        .cameraElement = u"wq:camera_pelco",
        .members = {WQ_VIDEO_VENDOR_MEMBERS(CEleChannelPelco, &video),
                    WQ_MAP_MEMBER(CEleChannelPelco, camera, CopyRole::Replace), WQ_MAP_MEMBER(CEleChannelPelco, motion, CopyRole::Replace)},
        .sections = {{0x1, u"common", u"common"}, {0x2, u"network", u"network"}, {0x4, u"image", u"image"},
                     {0x8, u"video", u"video"}, {0x100, u"camera", u"camera"}, {0x10, u"motion", u"motion"}},
        .detail = {{u"wq:network", u"network"}, {u"wq:image", u"image"}, {u"wq:camera", u"camera"},
                   {u"wq:motion", u"motion"}, {u"wq:video", u"video"}},
        .dispatch = {{u"_common", u"common"}, {u"_network", u"network"}, {u"_image", u"image"},
                     {u"_video", u"video"}, {u"_camera", u"camera"}, {u"_motion", u"motion"}, {u"_dio", u"dio"}},
        .defaults = ImageVideoDefaults(),
        .values = {{u"wq:common", u"common"}, {u"wq:network", u"network"}, {u"wq:camera", u"camera"},
                   {u"wq:image", u"image"}, {u"wq:motion", u"motion"}},
        .create = &Create<CEleChannelPelco>});
    return table;
}

} // namespace

CEleChannelPelco::CEleChannelPelco(CVantorUnit* unit) : CEleChannelVendor(unit, PelcoTable()) {}

CEleChannelPelco::~CEleChannelPelco() = default;

} // namespace wq
