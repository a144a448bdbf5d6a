#include "TarselKernel/channels/CEleChannelInfinova.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

WQ_PLAIN_RECORD(CEleChannelInfinova_mpeg4_setting, fps, ip_rate, qp_ratio, resolution)
WQ_RECORD(CEleChannelInfinova_video_setting, (record_codec, video_codecs),
          (WQ_SUB(R, mpeg4_setting, CEleChannelInfinova_mpeg4_setting)), (), ())

namespace {

using namespace chan;

const VendorTable& InfinovaTable()
{
    static const RecordShape video{
        .open = WQ_VIDEO_OPEN(u""),
        .children = {{.text = u"<wq:mpeg4_setting fps='{fps}' ip_rate='{ip_rate}' qp_ratio='{qp_ratio}' "
                              u"resolution='{resolution}'/>",
                      .sub = u"mpeg4_setting"}},
        .close = kVideoClose};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelInfinova",
        .channelClass = ChannelClass::Infinova,
        .cameraElement = u"wq:camera_infinova",
        .members = {WQ_VIDEO_VENDOR_MEMBERS(CEleChannelInfinova, &video)},
        .sections = CommonSections(false),
        .detail = CommonDetail(),
        .dispatch = CommonDispatch(false),
        .defaults = ImageVideoDefaults(),
        .create = &Create<CEleChannelInfinova>});
    return table;
}

} // namespace

CEleChannelInfinova::CEleChannelInfinova(CVantorUnit* unit) : CEleChannelVendor(unit, InfinovaTable()) {}

CEleChannelInfinova::~CEleChannelInfinova() = default;

} // namespace wq
