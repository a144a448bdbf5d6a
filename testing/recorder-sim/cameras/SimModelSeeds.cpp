// The motion windows of the Zavio and Vivotek cameras and the settings of the maker's own
// devices, as SimModelSettings gives them to its cameras (and the pages' tests to theirs).

#include "testing/recorder-sim/cameras/SimModelSettings.h"

#include "TarselKernel/channels/CEleChannelVivotek.h"
#include "TarselKernel/channels/CEleChannelWqFake.h"
#include "TarselKernel/channels/CEleChannelWqVirtual.h"
#include "TarselKernel/channels/CEleChannelZavio.h"

namespace wq::sim {

namespace {

/** The channel as its vendor class; null for a channel of another class (left alone). */
template <class Channel>
Channel* SeedAs(CEleChannel& channel)
{
    return dynamic_cast<Channel*>(&channel);
}

} // namespace

void SeedZavioMotion(CEleChannel& c)
{
    if (auto* zavio = SeedAs<CEleChannelZavio>(c))
        zavio->motionSetting.groups = {{u"0", u"Y", u"1000", u"5000", u"1000", u"5000", u"5", u"5"}};
}

void SeedVivotekMotion(CEleChannel& c)
{
    if (auto* vivotek = SeedAs<CEleChannelVivotek>(c))
        vivotek->motionSetting.groups = {{u"0", u"1", u"32", u"24", u"64", u"48", u"70", u"30"}};
}

void SeedVirtualDevice(CEleChannel& channel)
{
    auto* device = SeedAs<CEleChannelWqRemote>(channel);
    if (device == nullptr)
        return;
    device->video[u"codec_priority"] = u"H264,MPEG4,MJPEG";
    device->video[u"with_alarm"] = u"Y";
    device->video[u"with_audio"] = u"y";
    device->video[u"with_event"] = u"N";
    device->video[u"with_sub_frame"] = u"N";
    CEleChannelWqVirtual_ChannelInfo& source = device->connect_info.channel_info;
    source.id = u"4:0";
    source.vmodel = u"Axis:P1344";
    source.video[u"video_codecs"] = u"jpeg-h264";
    source.mjpeg_setting[u"resolution"] = u"640x480";
    source.h264_setting[u"resolution"] = u"1280x720";
    source.h264_setting[u"fps"] = u"30";
}

void SeedGenericDevice(CEleChannel& channel)
{
    if (auto* device = SeedAs<CEleChannelWqRemote>(channel)) {
        device->connect_info.channel_info.id = u"2:0";
        device->connect_info.channel_info.vmodel = u"Sony:SNC-RZ30";
    }
}

void SeedFakeCamera(CEleChannel& channel)
{
    auto* fake = SeedAs<CEleChannelWqFake>(channel);
    if (fake == nullptr)
        return;
    fake->streams = {{u"1", u"/recordings/dock.ava", u"1700000000", u"1700003600", u"F", u"X1", u"Y", u"Y", u"Y", u"Y"},
                     {u"4", u"/recordings/other.ava", u"1", u"2", u"F", u"X1", u"Y", u"Y", u"Y", u"Y"}};
    fake->misc[u"vl_alarm_dur"] = u"30";
    fake->misc[u"enable_vl_alarm"] = u"N";
    fake->misc[u"motion_alarm_dur"] = u"10";
    fake->misc[u"enable_motion_alarm"] = u"Y";
    fake->misc[u"di_dur"] = u"20";
    fake->misc[u"enable_di"] = u"y";
}

} // namespace wq::sim
