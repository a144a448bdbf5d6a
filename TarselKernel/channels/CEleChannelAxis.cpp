#include "TarselKernel/channels/CEleChannelAxis.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

const chan::RecordDesc& CEleChannelAxis_mpeg4_setting::Desc()
{
    using R = CEleChannelAxis_mpeg4_setting;
    static const chan::FieldDesc fields[] = {WQ_RECORD_FIELDS(R, fps, gov_length, gov_structure, resolution),
                                             WQ_FIELD_KEPT(R, spare),
                                             WQ_RECORD_FIELDS(R, max_bit_rate, mode, target_bit_rate, streaming_protocol)};
    static const chan::RecordDesc desc = chan::MakeRecordDesc<R>(fields);
    return desc;
}

void CEleChannelAxis_mpeg4_setting::reset()
{
    chan::ResetRecord(Desc(), this);
}

WQ_PLAIN_RECORD(CEleChannelAxis_mjpeg_setting, fps, resolution, max_frame_size)
WQ_PLAIN_RECORD(CEleChannelAxis_motion_group, id, name, top, bottom, left, right, obj_size, history, sensitivity, win_type)

const chan::RecordDesc& CEleChannelAxis_video_setting::Desc()
{
    using R = CEleChannelAxis_video_setting;
    static const chan::FieldDesc fields[] = {WQ_RECORD_FIELDS(R, compression, record_codec, video_codecs)};
    static const chan::SubDesc subs[] = {WQ_SUB(R, mpeg4_setting, CEleChannelAxis_mpeg4_setting),
                                         WQ_SUB(R, mjpeg_setting, CEleChannelAxis_mjpeg_setting),
                                         WQ_SUB(R, h264_setting, CEleChannelAxis_h264_setting)};
    static const chan::RecordDesc desc = chan::MakeRecordDesc<R>(fields, subs);
    return desc;
}

void CEleChannelAxis_video_setting::reset()
{
    chan::ResetRecord(Desc(), this);
}

const chan::RecordDesc& CEleChannelAxis_motion_setting::Desc()
{
    using R = CEleChannelAxis_motion_setting;
    static const chan::ListDesc lists[] = {WQ_LIST(R, groups, CEleChannelAxis_motion_group)};
    static const chan::RecordDesc desc = chan::MakeRecordDesc<R>({}, {}, lists);
    return desc;
}

void CEleChannelAxis_motion_setting::reset()
{
    groups.clear();
}

namespace {

using namespace chan;

// The MPEG-4 and H.264 elements are alike but for their names.
#define WQ_AXIS_STREAM(name)                                                                               \
    u"<wq:" name u" fps='{fps}' resolution='{resolution}' gov_structure='{gov_structure}' "                \
    u"gov_length='{gov_length}' max_bit_rate='{max_bit_rate}' mode='{mode}' target_bit_rate='{target_bit_rate}' " \
    u"streaming_protocol='{streaming_protocol}'/>"

const RecordShape kVideo{
    .open = u"<wq:{$prefix}_video channel_id='{$channel_id}' compression='{compression}' "
            u"video_codecs='{video_codecs}' record_codec='{record_codec}'>",
    .children = {{.text = WQ_AXIS_STREAM(u"mpeg4_setting"), .sub = u"mpeg4_setting", .flag = u"has_mpeg4"},
                 {.text = WQ_AXIS_STREAM(u"h264_setting"), .sub = u"h264_setting", .flag = u"has_h264"},
                 {.text = u"<wq:mjpeg_setting max_frame_size='{max_frame_size}' fps='{fps}' resolution='{resolution}'/>",
                  .sub = u"mjpeg_setting"}},
    .close = u"</wq:{$prefix}_video>"};
#undef WQ_AXIS_STREAM

// The windows stand alone: the set-motion request wraps them.
const RecordShape kMotion{
    .list = u"groups",
    .item = u"<wq:motion_group id='{id}' name='{name}' top='{top}' bottom='{bottom}' left='{left}' right='{right}' "
            u"obj_size='{obj_size}' history='{history}' sensitivity='{sensitivity}' win_type='{win_type}'/>"};

const VendorTable& AxisTable()
{
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelAxis",
        .channelClass = ChannelClass::Axis,
        .cameraElement = u"wq:camera_axis",
        .members = {WQ_MAP_MEMBER(CEleChannelAxis, network, CopyRole::KeepAddress), WQ_MAP_MEMBER(CEleChannelAxis, image, CopyRole::Replace),
                    WQ_MAP_MEMBER(CEleChannelAxis, tampering, CopyRole::Replace),
                    WQ_RECORD_MEMBER(CEleChannelAxis, video, &kVideo, CopyRole::Replace),
                    WQ_RECORD_MEMBER(CEleChannelAxis, motion, &kMotion, CopyRole::Replace), WQ_FLAG_MEMBER(CEleChannelAxis, has_mpeg4),
                    WQ_FLAG_MEMBER(CEleChannelAxis, has_h264), WQ_MAP_MEMBER(CEleChannelAxis, default_image, CopyRole::None),
                    WQ_RECORD_MEMBER(CEleChannelAxis, default_video, &kVideo, CopyRole::None)},
        .sections = {{0x1, u"common", u"common"}, {0x2, u"network", u"network"}, {0x4, u"image", u"image"},
                     {0x8, u"video", u"video"}, {0x20, u"tampering", u"tampering"}},
        // The tampering settings are rebuilt by every text, the windows by every motion element;
        // a text without one has no windows.
        .detail = {{u"wq:network", u"network"}, {u"wq:image", u"image"},
                   {u"wq:tampering", u"tampering", ReadMode::Replace}, {u"wq:video", u"video"},
                   {u"wq:motion", u"motion", ReadMode::RecordOrReset}},
        .dispatch = {{u"_common", u"common"}, {u"_network", u"network"}, {u"_image", u"image"},
                     {u"_video", u"video"}, {u"_motion", u"motion"}, {u"_dio", u"dio"},
                     {u"_tampering", u"tampering"}},
        .defaults = ImageVideoDefaults(),
        .flagged = u"video",
        .create = &Create<CEleChannelAxis>});
    return table;
}

} // namespace

CEleChannelAxis::CEleChannelAxis(CVantorUnit* unit) : CEleChannelVendor(unit, AxisTable()) {}

CEleChannelAxis::~CEleChannelAxis() = default;

CString CEleChannelAxis::GetXMLSetMotion(unsigned long mask) const
{
    if ((mask & kSectionMotion) == 0)
        return CString();
    return WriteRecord(*GetTable().Find(u"motion"), Context(CString(), u"motion"));
}

} // namespace wq
