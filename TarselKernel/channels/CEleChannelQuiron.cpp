#include "TarselKernel/channels/CEleChannelQuiron.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

WQ_PLAIN_RECORD(CEleChannelQuiron_mpeg4_setting, width, height, bitrate)
WQ_PLAIN_RECORD(CEleChannelQuiron_mjpeg_setting, width, height, fps, compression)
WQ_RECORD(CEleChannelQuiron_video_setting, (record_codec, video_codecs),
          (WQ_SUB(R, mpeg4_setting, CEleChannelQuiron_mpeg4_setting),
           WQ_SUB(R, mjpeg_setting, CEleChannelQuiron_mjpeg_setting)),
          (), ())

namespace {

using namespace chan;

const VendorTable& QuironTable()
{
    static const RecordShape video{
        .open = WQ_VIDEO_OPEN(u""),
        .children = {{.text = u"<wq:mpeg4_setting width='{width}' height='{height}' bitrate='{bitrate}'/>",
                      .sub = u"mpeg4_setting"},
                     {.text = u"<wq:mjpeg_setting width='{width}' height='{height}' fps='{fps}' "
                              u"compression='{compression}'/>",
                      .sub = u"mjpeg_setting"}},
        .close = kVideoClose};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelQuiron",
        .channelClass = ChannelClass::Quiron,
        .cameraElement = u"wq:camera_quiron",
        .members = {WQ_VIDEO_VENDOR_MEMBERS(CEleChannelQuiron, &video),
                    WQ_MAP_MEMBER(CEleChannelQuiron, motion, CopyRole::Replace)},
        .sections = CommonSections(true),
        .detail = CommonDetail({{u"wq:motion", u"motion"}}),
        .dispatch = CommonDispatch(true),
        .defaults = ImageVideoDefaults(),
        .values = MapValues(true),
        .create = &Create<CEleChannelQuiron>});
    return table;
}

} // namespace

CEleChannelQuiron::CEleChannelQuiron(CVantorUnit* unit) : CEleChannelVendor(unit, QuironTable()) {}

CEleChannelQuiron::~CEleChannelQuiron() = default;

} // namespace wq
