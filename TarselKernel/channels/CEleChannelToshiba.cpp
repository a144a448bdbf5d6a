#include "TarselKernel/channels/CEleChannelToshiba.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

WQ_PLAIN_RECORD(CEleChannelToshiba_mjpeg_setting, width, height, fps, compression)
WQ_RECORD(CEleChannelToshiba_video_setting, (record_codec, video_codecs),
          (WQ_SUB(R, mjpeg, CEleChannelToshiba_mjpeg_setting)), (), ())

namespace {

using namespace chan;

const VendorTable& ToshibaTable()
{
    static const RecordShape video{
        .open = WQ_VIDEO_OPEN(u""),
        .children = {{.text = u"<wq:mjpeg_setting width='{width}' height='{height}' fps='{fps}' "
                              u"compression='{compression}'/>",
                      .sub = u"mjpeg"}},
        .close = kVideoClose};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelToshiba",
        .channelClass = ChannelClass::Toshiba,
        .cameraElement = u"wq:camera_toshiba",
        .members = {WQ_VIDEO_VENDOR_MEMBERS_AS(CEleChannelToshiba, &video),
                    WQ_MAP_MEMBER_AS(CEleChannelToshiba, mapMotion, u"motion", CopyRole::Replace)},
        .sections = CommonSections(true),
        .detail = CommonDetail({{u"wq:motion", u"motion"}}),
        .dispatch = CommonDispatch(true),
        .defaults = ImageVideoDefaults(),
        .create = &Create<CEleChannelToshiba>});
    return table;
}

} // namespace

CEleChannelToshiba::CEleChannelToshiba(CVantorUnit* unit) : CEleChannelVendor(unit, ToshibaTable()) {}

CEleChannelToshiba::~CEleChannelToshiba() = default;

} // namespace wq
