#pragma once

// The simulated recorder's devices of the virtual and generic device recording pages: a virtual
// device (31:0) relaying an Axis camera whose recorder reports its video, JPEG and H.264
// parameters, recording H.264 before MPEG-4 and MJPEG with alarm and audio packets (the audio
// switch stored in lower case), and a generic device (32:0) with no codec priority, its packet
// switches missing and a source without parameters, and the simulated camera (33:0) playing one
// recording, with a stored fourth stream no page shows, raising motion alarms every 10 seconds and
// digital-input alarms (switched on in lower case) every 20. The tests and the pictures
// share them.

#include "TarselKernel/channels/CEleChannelWqFake.h"
#include "TarselKernel/channels/CEleChannelWqVirtual.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"

namespace pelion::settings::test {

/** Adds the two devices; false when one cannot be made. */
inline bool AddVideoDevicesD(wq::sim::SimCameraModel& cameras)
{
    return cameras.AddChannel("31:0", "WQD:virtual", "Gate relay") &&
           cameras.Edit("31:0",
                        [](wq::CEleChannel& channel) {
                            auto& device = dynamic_cast<wq::CEleChannelWqRemote&>(channel);
                            device.video[u"codec_priority"] = u"H264,MPEG4,MJPEG";
                            device.video[u"with_alarm"] = u"Y";
                            device.video[u"with_audio"] = u"y";
                            device.video[u"with_event"] = u"N";
                            device.video[u"with_sub_frame"] = u"N";
                            wq::CEleChannelWqVirtual_ChannelInfo& source = device.connect_info.channel_info;
                            source.id = u"4:0";
                            source.vmodel = u"Axis:P1344";
                            source.video[u"video_codecs"] = u"jpeg-h264";
                            source.mjpeg_setting[u"resolution"] = u"640x480";
                            source.h264_setting[u"resolution"] = u"1280x720";
                            source.h264_setting[u"fps"] = u"30";
                        }) &&
           cameras.AddChannel("32:0", "WQD:generic", "Lobby relay") &&
           cameras.Edit("32:0", [](wq::CEleChannel& channel) {
               auto& device = dynamic_cast<wq::CEleChannelWqRemote&>(channel);
               device.connect_info.channel_info.id = u"2:0";
               device.connect_info.channel_info.vmodel = u"Sony:SNC-RZ30";
           }) &&
           cameras.AddChannel("33:0", "WQD:fake", "Test pattern") &&
           cameras.Edit("33:0", [](wq::CEleChannel& channel) {
               auto& fake = dynamic_cast<wq::CEleChannelWqFake&>(channel);
               fake.streams = {{u"1", u"/recordings/dock.ava", u"1700000000", u"1700003600", u"F", u"X1", u"Y", u"Y", u"Y", u"Y"},
                               {u"4", u"/recordings/other.ava", u"1", u"2", u"F", u"X1", u"Y", u"Y", u"Y", u"Y"}};
               fake.misc[u"vl_alarm_dur"] = u"30";
               fake.misc[u"enable_vl_alarm"] = u"N";
               fake.misc[u"motion_alarm_dur"] = u"10";
               fake.misc[u"enable_motion_alarm"] = u"Y";
               fake.misc[u"di_dur"] = u"20";
               fake.misc[u"enable_di"] = u"y";
           });
}

} // namespace pelion::settings::test
