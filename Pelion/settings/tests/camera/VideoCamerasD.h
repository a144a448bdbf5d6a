#pragma once

// The simulated recorder's devices of the virtual and generic device recording pages: a virtual
// device (31:0) relaying an Axis camera whose recorder reports its video, JPEG and H.264
// parameters, recording H.264 before MPEG-4 and MJPEG with alarm and audio packets (the audio
// switch stored in lower case), and a generic device (32:0) with no codec priority, its packet
// switches missing and a source without parameters, and the simulated camera (33:0) playing one
// recording, with a stored fourth stream no page shows, raising motion alarms every 10 seconds and
// digital-input alarms (switched on in lower case) every 20. The tests and the pictures
// share them.

#include "TarselKernel/channels/CEleChannelIQEye.h"
#include "TarselKernel/channels/CEleChannelWqFake.h"
#include "TarselKernel/channels/CEleChannelWqVirtual.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"

namespace pelion::settings::test {

inline constexpr const char* kIQEyeVideoProfile =
    "<wq:video sensor_size='1600x1200,1280x720,640x480' fps='15,30,30' video_codecs='jpeg,h264,jpeg-h264'>"
    "<wq:mjpeg_setting quality='1,2,3,4' downsampling='1,2,4'/>"
    "<wq:h264_setting resolution='1280x720,640x480' deblocking='ON,OFF' preference='Quality,Speed'"
    " rate_control_mode='CBR,VBR' fps='1~30' bitrate='64~8000' I_interval='1~300'/></wq:video>";

inline constexpr const char* kIQEyeVideoSection =
    "<wq:video enabled='Y' video_codecs='jpeg' record_codec='jpeg' xpos='0' ypos='0' width='1600' height='1200'"
    " sensor_width='1600' sensor_height='1200'>"
    "<wq:h264_setting resolution='1280x720' fps='25' I_interval='60' rate_control_mode='VBR' bitrate='2000'"
    " preference='Quality' deblocking='ON'/>"
    "<wq:mjpeg_setting quality='3' downsampling='1' fps='10' xpos='0' ypos='0' width='1600' height='1200'/></wq:video>"
    "<wq:motion><wq:motion_group id='1' xpos='100' ypos='100' width='400' height='300' sensitivity='50'"
    " object_size='10' mode='ENABLED'/></wq:motion>";

/** Adds the devices and an IQEye camera (34:0) streaming JPEG on its whole sensor with one motion
 *  window, with its model's profile; false when one cannot be made. */
inline bool AddVideoDevicesD(wq::sim::SimCameraModel& cameras)
{
    cameras.SetModelProfile("IQeye:IQ711", kIQEyeVideoProfile);
    return cameras.AddChannel("34:0", "IQeye:IQ711", "Quay") && cameras.SetSections("34:0", kIQEyeVideoSection) &&
           cameras.AddChannel("31:0", "WQD:virtual", "Gate relay") &&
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
