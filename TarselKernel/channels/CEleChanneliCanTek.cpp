#include "TarselKernel/channels/CEleChanneliCanTek.h"

#include "TarselKernel/channels/ChannelRecordMacros.h"

namespace wq {

WQ_PLAIN_RECORD(CEleChanneliCanTek_mjpeg_setting, fps, bitrate, width, height)
WQ_RECORD(CEleChanneliCanTek_video_setting, (record_codec, video_codecs),
          (WQ_SUB(R, mjpeg_setting, CEleChanneliCanTek_mjpeg_setting)), (), ())

namespace {

using namespace chan;

const VendorTable& ICanTekTable()
{
    static const RecordShape video{
        .open = WQ_VIDEO_OPEN(u""),
        .children = {{.text = u"<wq:mjpeg_setting fps='{fps}' bitrate='{bitrate}' width='{width}' height='{height}'/>",
                      .sub = u"mjpeg_setting"}},
        .close = kVideoClose};
    static const VendorTable table(VendorSpec{
        .className = u"CEleChanneliCanTek",
        .channelClass = ChannelClass::iCanTek,
        .cameraElement = u"wq:camera_icantek",
        .members = {WQ_VIDEO_VENDOR_MEMBERS(CEleChanneliCanTek, &video),
                    WQ_MAP_MEMBER(CEleChanneliCanTek, motion, CopyRole::Replace)},
        .sections = CommonSections(true),
        .detail = CommonDetail({{u"wq:motion", u"motion"}}),
        .dispatch = CommonDispatch(true),
        .defaults = ImageVideoDefaults(),
        .create = &Create<CEleChanneliCanTek>});
    return table;
}

} // namespace

CEleChanneliCanTek::CEleChanneliCanTek(CVantorUnit* unit) : CEleChannelVendor(unit, ICanTekTable()) {}

CEleChanneliCanTek::~CEleChanneliCanTek() = default;

} // namespace wq
