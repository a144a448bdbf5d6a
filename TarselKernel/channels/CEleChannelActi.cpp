/*
 * Describes the ACTi channel as data instead of code. Descriptors name the fields, sub-records and
 * lists of the video and motion settings, and one static table ties them to element texts, section
 * words, copy roles and defaults. The constructor hands that table to CEleChannelVendor, so
 * reading, writing and copying have no code of their own here. A new setting therefore has to be
 * entered in the descriptor as well as in the text template that writes it.
 */
#include "TarselKernel/channels/CEleChannelActi.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

// Serves MPEG-4 too, because CEleChannelActi_mpeg4_setting is an alias of this type; a field added
// here appears in both streams.
WQ_PLAIN_RECORD(CEleChannelActi_h264_setting, resolution, streaming_method, quality, bitrate, max_bitrate, fps,
                frame_rate_mode, bitrate_mode)
WQ_PLAIN_RECORD(CEleChannelActi_mjpeg_setting, resolution, streaming_method, quality, fps, frame_rate_mode)
WQ_PLAIN_RECORD(CEleChannelActi_motion_group, id, enabled, xpos, ypos, width, height, sensitivity, threshold)

const chan::RecordDesc& CEleChannelActi_video_setting::Desc()
{
    using R = CEleChannelActi_video_setting;
    static const chan::FieldDesc fields[] = {WQ_RECORD_FIELDS(R, record_codec, video_codecs, video_system)};
    static const chan::SubDesc subs[] = {WQ_SUB(R, h264_setting, CEleChannelActi_h264_setting),
                                         WQ_SUB(R, mpeg4_setting, CEleChannelActi_mpeg4_setting),
                                         WQ_SUB(R, mjpeg_setting, CEleChannelActi_mjpeg_setting)};
    // Static because callers receive a reference to it. The order of the sub-records here does not
    // set the order in the written text, which follows the children of the table's video shape.
    static const chan::RecordDesc desc = chan::MakeRecordDesc<R>(fields, subs);
    return desc;
}

// Works from the descriptor, so a member that Desc does not list would keep its old value.
void CEleChannelActi_video_setting::reset()
{
    chan::ResetRecord(Desc(), this);
}

const chan::RecordDesc& CEleChannelActi_motion_setting::Desc()
{
    using R = CEleChannelActi_motion_setting;
    static const chan::ListDesc lists[] = {WQ_LIST(R, groups, CEleChannelActi_motion_group)};
    static const chan::RecordDesc desc = chan::MakeRecordDesc<R>({}, {}, lists);
    return desc;
}

// The windows are the only member, so clearing the list empties the whole record.
void CEleChannelActi_motion_setting::reset()
{
    groups.clear();
}

namespace {

using namespace chan;

// The name must be passed as a u"" literal, since it is joined to its neighbours at compile time.
// The words in braces are field names of CEleChannelActi_h264_setting.
#define WQ_ACTI_STREAM(name)                                                                                   \
    u"<wq:" name u" resolution='{resolution}' streaming_method='{streaming_method}' quality='{quality}' "      \
    u"bitrate='{bitrate}' max_bitrate='{max_bitrate}' fps='{fps}' frame_rate_mode='{frame_rate_mode}' "         \
    u"bitrate_mode='{bitrate_mode}'/>"

const VendorTable& ActiTable()
{
    // MPEG-4 always; M-JPEG and H.264 only with a resolution.
    static const RecordShape video{
        .open = u"<wq:{$prefix}_video channel_id='{$channel_id}' record_codec='{record_codec}' "
                u"video_codecs='{video_codecs}' video_system='{video_system}'>",
        .children = {{.text = WQ_ACTI_STREAM(u"mpeg4_setting"), .sub = u"mpeg4_setting"},
                     {.text = u"<wq:mjpeg_setting resolution='{resolution}' streaming_method='{streaming_method}' "
                              u"quality='{quality}' fps='{fps}' frame_rate_mode='{frame_rate_mode}'/>",
                      .sub = u"mjpeg_setting",
                      .whenSet = u"resolution"},
                     {.text = WQ_ACTI_STREAM(u"h264_setting"), .sub = u"h264_setting", .whenSet = u"resolution"}},
        .close = u"</wq:{$prefix}_video>"};
    static const RecordShape motion{
        .open = u"<wq:{$prefix}_motion channel_id='{$channel_id}'>",
        .list = u"groups",
        .item = u"<wq:motion_group id='{id}' enabled='{enabled}' xpos='{xpos}' ypos='{ypos}' width='{width}' "
                u"height='{height}' sensitivity='{sensitivity}' threshold='{threshold}'/>",
        .close = u"</wq:{$prefix}_motion>"};
    // Within this initializer, &video and &motion are the static shapes above, not the channel's
    // members of those names. Both video and default_video use the one video shape, so a template
    // change affects both.
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelActi",
        .channelClass = ChannelClass::Acti,
        .cameraElement = u"wq:camera_acti",
        .members = {WQ_MAP_MEMBER(CEleChannelActi, network, CopyRole::KeepAddress), WQ_MAP_MEMBER(CEleChannelActi, image, CopyRole::Replace),
                    WQ_RECORD_MEMBER(CEleChannelActi, video, &video, CopyRole::Replace),
                    WQ_RECORD_MEMBER(CEleChannelActi, motion, &motion, CopyRole::Replace),
                    WQ_MAP_MEMBER(CEleChannelActi, default_image, CopyRole::None),
                    WQ_RECORD_MEMBER(CEleChannelActi, default_video, &video, CopyRole::None)},
        .sections = CommonSections(true),
        .detail = {{u"wq:network", u"network"}, {u"wq:image", u"image"}, {u"wq:video", u"video"},
                   {u"wq:motion", u"motion"}},
        .dispatch = CommonDispatch(true),
        .defaults = ImageVideoDefaults(),
        .create = &Create<CEleChannelActi>});
    return table;
}
#undef WQ_ACTI_STREAM

} // namespace

// The table is a function-local static, built when the first ACTi channel is constructed and
// shared by all later ones.
CEleChannelActi::CEleChannelActi(CVantorUnit* unit) : CEleChannelVendor(unit, ActiTable()) {}

CEleChannelActi::~CEleChannelActi() = default;

} // namespace wq
