#include "TarselKernel/channels/CEleChannelFlexWATCH.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

WQ_RECORD_DESC(CEleChannelFlexWATCH_mjpeg_setting, (width, height, fps, quality), (), (), ())
WQ_RECORD_DESC(CEleChannelFlexWATCH_h264_setting, (width, height, fps, mode, bitrate, quality, gop_length), (), (), ())
WQ_RECORD_DESC(CEleChannelFlexWATCH_video_setting, (record_codec, video_codecs, video_mode),
               (WQ_SUB(R, mjpeg_setting, CEleChannelFlexWATCH_mjpeg_setting),
                WQ_SUB(R, h264_setting, CEleChannelFlexWATCH_h264_setting)),
               (), ())

namespace {

using namespace chan;

const VendorTable& FlexWATCHTable()
{
    static const RecordShape video{
        .open = WQ_VIDEO_OPEN(u" video_mode='{video_mode}'"),
        .children = {{.text = u"<wq:mjpeg_setting width='{width}' height='{height}' fps='{fps}' quality='{quality}'/>",
                      .sub = u"mjpeg_setting"},
                     {.text = u"<wq:h264_setting width='{width}' height='{height}' fps='{fps}' mode='{mode}' "
                              u"bitrate='{bitrate}' quality='{quality}' gop_length='{gop_length}'/>",
                      .sub = u"h264_setting"}},
        .close = kVideoClose};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelFlexWATCH",
        .channelClass = ChannelClass::FlexWATCH,
        .cameraElement = nullptr,
        .members = {WQ_MAP_MEMBER(CEleChannelFlexWATCH, network, CopyRole::KeepAddress), WQ_MAP_MEMBER(CEleChannelFlexWATCH, image, CopyRole::Replace),
                    WQ_MAP_MEMBER(CEleChannelFlexWATCH, motion, CopyRole::Replace), WQ_RECORD_MEMBER(CEleChannelFlexWATCH, video, &video, CopyRole::Replace),
                    WQ_RECORD_MEMBER(CEleChannelFlexWATCH, default_video, &video, CopyRole::None),
                    WQ_MAP_MEMBER(CEleChannelFlexWATCH, default_image, CopyRole::None)},
        // The video section goes when the video record holds values, whatever the common map holds.
        .sections = {{0x1, u"common", u"common"}, {0x2, u"network", u"network"},
                     {0x8, u"video", u"video", true}, {0x4, u"image", u"image"}, {0x10, u"motion", u"motion"}},
        .detail = {{u"wq:network", u"network"}, {u"wq:video", u"video"}, {u"wq:image", u"image"},
                   {u"wq:motion", u"motion"}},
        .defaults = {{0x8, u"wq:video", u"video", u"default_video"}, {0x4, u"wq:image", u"image", u"default_image"}},
        .allDefaults = true,
        .mapStyle = {.gap = u"", .close = u"/>"},
        .create = &Create<CEleChannelFlexWATCH>});
    return table;
}

} // namespace

CEleChannelFlexWATCH::CEleChannelFlexWATCH(CVantorUnit* unit) : CEleChannelVendor(unit, FlexWATCHTable()) {}

CEleChannelFlexWATCH::~CEleChannelFlexWATCH() = default;

} // namespace wq
