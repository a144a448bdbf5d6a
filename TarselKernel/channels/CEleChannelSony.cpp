#include "TarselKernel/channels/CEleChannelSony.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

WQ_PLAIN_RECORD(CEleChannelSony_mpeg4_setting, width, height, gov_length, max_bit_rate, fps, adaptive_rate_control)
WQ_PLAIN_RECORD(CEleChannelSony_mjpeg_setting, width, height, bandwidth, fps, quality)
WQ_RECORD(CEleChannelSony_video_setting, (record_codec, video_codecs),
          (WQ_SUB(R, mpeg4_setting, CEleChannelSony_mpeg4_setting), WQ_SUB(R, mjpeg_setting, CEleChannelSony_mjpeg_setting),
           WQ_SUB(R, h264_setting, CEleChannelSony_h264_setting)),
          (), ())
WQ_PLAIN_RECORD(CEleChannelSony_od_window_group, window_id, mode, enable, area_top_left_x, area_top_left_y,
                area_bottom_right_x, area_bottom_right_y)
WQ_RECORD(CEleChannelSony_od_position_group,
          (position_id, mode, threadhold_r, threadhold_g, threadhold_b, min_object_size_width, min_object_size_height,
           max_object_size_width, max_object_size_height),
          (), (WQ_LIST(R, windows, CEleChannelSony_od_window_group)), ())
WQ_RECORD(CEleChannelSony_od_common_group, (detection_time, alarm_time, release_time), (),
          (WQ_LIST(R, positions, CEleChannelSony_od_position_group)), ())

namespace {

using namespace chan;

#define WQ_SONY_STREAM(name)                                                                                   \
    u"<wq:" name u" width='{width}' height='{height}' gov_length='{gov_length}' max_bit_rate='{max_bit_rate}' " \
    u"fps='{fps}' adaptive_rate_control='{adaptive_rate_control}'/>"

const VendorTable& SonyTable()
{
    static const RecordShape video{
        .open = WQ_VIDEO_OPEN(u""),
        .children = {{.text = WQ_SONY_STREAM(u"mpeg4_setting"), .sub = u"mpeg4_setting"},
                     {.text = u"<wq:mjpeg_setting width='{width}' height='{height}' bandwidth='{bandwidth}' "
                              u"fps='{fps}' quality='{quality}'/>",
                      .sub = u"mjpeg_setting"},
                     {.text = WQ_SONY_STREAM(u"h264_setting"), .sub = u"h264_setting", .whenSet = u"fps"}},
        .close = kVideoClose};
    // The attributes of positions and windows stand in alphabetical order.
    static const RecordShape position{
        .open = u"<wq:od_position max_object_size_height='{max_object_size_height}' "
                u"max_object_size_width='{max_object_size_width}' min_object_size_height='{min_object_size_height}' "
                u"min_object_size_width='{min_object_size_width}' mode='{mode}' position_id='{position_id}' "
                u"threadhold_b='{threadhold_b}' threadhold_g='{threadhold_g}' threadhold_r='{threadhold_r}'>",
        .list = u"windows",
        .item = u"<wq:od_window area_bottom_right_x='{area_bottom_right_x}' area_bottom_right_y='{area_bottom_right_y}' "
                u"area_top_left_x='{area_top_left_x}' area_top_left_y='{area_top_left_y}' enable='{enable}' "
                u"mode='{mode}' window_id='{window_id}'/>",
        .close = u"</wq:od_position>"};
    static const RecordShape objectDetection{
        .open = u"<wq:{$prefix}_od_common channel_id='{$channel_id}' alarm_time='{alarm_time}' "
                u"detection_time='{detection_time}' release_time='{release_time}'>",
        .list = u"positions",
        .itemShape = &position,
        .close = u"</wq:{$prefix}_od_common>"};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelSony",
        .channelClass = ChannelClass::Sony,
        .cameraElement = u"wq:camera_sony",
        .cameraFallback = u"wq:channel_detail",
        .members = {WQ_VIDEO_VENDOR_MEMBERS_AS(CEleChannelSony, &video),
                    WQ_MAP_MEMBER_AS(CEleChannelSony, mapTampering, u"tampering", CopyRole::Replace), WQ_RECORD_MEMBER_AS(CEleChannelSony, odSetting, u"od", &objectDetection, CopyRole::None)},
        .sections = {{0x1, u"common", u"common"}, {0x2, u"network", u"network"}, {0x4, u"image", u"image"},
                     {0x8, u"video", u"video"}, {0x10, u"od_common", u"od"}, {0x20, u"tampering", u"tampering"}},
        .detail = {{u"wq:network", u"network"}, {u"wq:image", u"image"},
                   {u"wq:tampering", u"tampering", ReadMode::Replace}, {u"wq:video", u"video"},
                   {u"wq:od_common", u"od"}},
        // An object-detection element ("wq:update_od_common", or the detail's own "wq:od_common"
        // when the text has no camera element) is object detection: it must not fall to the
        // "_common" rule and travel back to the camera inside the common section.
        .dispatch = {{u"od_common", u"od"}, {u"_common", u"common"}, {u"_network", u"network"},
                     {u"_image", u"image"}, {u"_video", u"video"}, {u"_motion", u"od"}, {u"_dio", u"dio"},
                     {u"_tampering", u"tampering"}},
        .defaults = ImageVideoDefaults(),
        .create = &Create<CEleChannelSony>});
    return table;
}
#undef WQ_SONY_STREAM

} // namespace

CEleChannelSony::CEleChannelSony(CVantorUnit* unit) : CEleChannelVendor(unit, SonyTable()) {}

CEleChannelSony::~CEleChannelSony() = default;

} // namespace wq
