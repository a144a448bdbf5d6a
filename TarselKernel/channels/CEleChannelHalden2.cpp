#include "TarselKernel/channels/CEleChannelHalden2.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

WQ_PLAIN_RECORD(CEleChannelHalden2_config_setting, resolution, fps, quality_mode, quality, target_bitrate,
                peak_bitrate, gop, sequence, streaming_protocol)
WQ_RECORD(CEleChannelHalden2_video_setting, (record_codec, video_codecs, tv_standard, interlace),
          (WQ_SUB(R, config_setting, CEleChannelHalden2_config_setting)), (), ())
WQ_PLAIN_RECORD(CEleChannelHalden2_motion_group, id, enabled, Top, Bottom, Left, Right, Sensitivity, mvt, sad)
WQ_RECORD(CEleChannelHalden2_motion_setting, (enabled), (), (WQ_LIST(R, groups, CEleChannelHalden2_motion_group)),
          ())

namespace {

using namespace chan;

const VendorTable& Halden2Table()
{
    static const RecordShape video{
        .open = WQ_VIDEO_OPEN(u" tv_standard='{tv_standard}' interlace='{interlace}'"),
        .children = {{.text = u"<wq:config_setting resolution='{resolution}' fps='{fps}' quality_mode='{quality_mode}' "
                              u"quality='{quality}' target_bitrate='{target_bitrate}' peak_bitrate='{peak_bitrate}' "
                              u"gop='{gop}' sequence='{sequence}' streaming_protocol='{streaming_protocol}'/>",
                      .sub = u"config_setting"}},
        .close = kVideoClose};
    static const RecordShape motion{
        .open = u"<wq:{$prefix}_motion channel_id='{$channel_id}' enabled='{enabled}'>",
        .list = u"groups",
        .item = u"<wq:motion_group id='{id}' enabled='{enabled}' Top='{Top}' Bottom='{Bottom}' Left='{Left}' "
                u"Right='{Right}' Sensitivity='{Sensitivity}' mvt='{mvt}' sad='{sad}'/>",
        .close = u"</wq:{$prefix}_motion>"};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelHalden2",
        .channelClass = ChannelClass::Halden2,
        .cameraElement = u"wq:camera_halden",
        .members = {WQ_VIDEO_VENDOR_MEMBERS_AS(CEleChannelHalden2, &video),
                    WQ_MAP_MEMBER_AS(CEleChannelHalden2, mapPtz, u"ptz", CopyRole::Replace), WQ_RECORD_MEMBER_AS(CEleChannelHalden2, motionSetting, u"motion", &motion, CopyRole::None)},
        .sections = {{0x1, u"common", u"common"}, {0x2, u"network", u"network"}, {0x4, u"image", u"image"},
                     {0x800, u"ptz", u"ptz"}, {0x8, u"video", u"video"}, {0x10, u"motion", u"motion"}},
        .detail = {{u"wq:network", u"network"}, {u"wq:image", u"image"}, {u"wq:ptz", u"ptz"},
                   {u"wq:video", u"video"}, {u"wq:motion", u"motion"}},
        .dispatch = {{u"_common", u"common"}, {u"_network", u"network"}, {u"_image", u"image"}, {u"_ptz", u"ptz"},
                     {u"_video", u"video"}, {u"_motion", u"motion"}, {u"_dio", u"dio"}},
        .defaults = ImageVideoDefaults(),
        .create = &Create<CEleChannelHalden2>});
    return table;
}

} // namespace

CEleChannelHalden2::CEleChannelHalden2(CVantorUnit* unit) : CEleChannelVendor(unit, Halden2Table()) {}

CEleChannelHalden2::~CEleChannelHalden2() = default;

} // namespace wq
