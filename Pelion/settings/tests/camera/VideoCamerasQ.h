#pragma once

// The simulated recorder's IQEye cameras of the video page with sub-channels: one (35:0) cropping
// 640 x 480 with its two sub-streams (35:1 streaming H.264, 35:2 switched off), the texts --video-settings gives
// such a camera, and one without sub-channels (36:0), which keeps the one-stream page, of a model whose H.264
// choices begin with the values it stores. The tests
// and the pictures share them.

#include "Pelion/settings/tests/camera/VideoCamerasD.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimVideoSettings.h"

namespace pelion::settings::test {

/** A one-stream model whose H.264 choices carry more than the values stored. */
inline constexpr const char* kIQEyeLongChoicesProfileQ =
    "<wq:video sensor_size='1600x1200,1280x720' fps='15,30' video_codecs='jpeg,h264,jpeg-h264'>"
    "<wq:mjpeg_setting quality='1,2,3,4' downsampling='1,2,4'/>"
    "<wq:h264_setting resolution='1280x720 (HD),640x480' deblocking='ON,OFF' preference='Quality first,Speed first'"
    " rate_control_mode='CBR mode,VBR mode' fps='1~30' bitrate='64~8000' I_interval='1~300'/></wq:video>";

/** Adds the cameras and their models' profiles; false when one cannot be made. */
inline bool AddVideoCamerasQ(wq::sim::SimCameraModel& cameras)
{
    using namespace wq::sim;
    cameras.SetModelProfile(kIQEyeV2VideoModel, kIQEyeV2VideoProfile);
    cameras.SetModelProfile("IQeye:IQ702", kIQEyeLongChoicesProfileQ);
    return cameras.AddChannel("35:0", kIQEyeV2VideoModel, "Harbour") &&
           cameras.SetSections("35:0", IQEyeV2StreamSection("Y", "jpeg", "xpos='0' ypos='0' width='640' height='480'")) &&
           cameras.AddChannel("35:1", kIQEyeV2VideoModel, "Harbour - Sub1") &&
           cameras.SetSections("35:1", IQEyeV2StreamSection("Y", "h264")) &&
           cameras.AddChannel("35:2", kIQEyeV2VideoModel, "Harbour - Sub2") &&
           cameras.SetSections("35:2", IQEyeV2StreamSection("N", "jpeg")) &&
           cameras.AddChannel("36:0", "IQeye:IQ702", "Quay") && cameras.SetSections("36:0", kIQEyeVideoSection);
}

} // namespace pelion::settings::test
