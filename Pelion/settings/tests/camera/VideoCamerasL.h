#pragma once

// The simulated recorder's Lilin and FlexWATCH cameras of the video pages, with their models'
// profiles and the video sections they start with: a Lilin camera streaming JPEG at H.264 frame
// rate 10 and bit rate 512 (14:0). The tests and the pictures of the pages share them.

#include "testing/recorder-sim/cameras/SimCameraModel.h"

namespace pelion::settings::test {

inline constexpr const char* kLilinVideoProfile =
    "<wq:video video_codecs='jpeg,h264,jpeg-h264'>"
    "<wq:mjpeg_setting resolution='1280x720,640x480,320x240' quality='1~5'/>"
    "<wq:h264_setting resolution='1280x720,640x480' fps='1~30' bitrate='256,512' entropy_coding_mode='CAVLC,CABAC'"
    " fps_range='1~15/16~30' bitrate_range='256,512/1024,2048'/></wq:video>";

inline constexpr const char* kLilinVideoSection =
    "<wq:video video_codecs='jpeg' record_codec='jpeg'>"
    "<wq:mjpeg_setting resolution='640x480' quality='3'/>"
    "<wq:h264_setting resolution='1280x720' mode='vbr' bitrate='512' fps='10' entropy_coding_mode='CABAC'/>"
    "</wq:video>";

/** Adds the cameras and their models' profiles; false when one cannot be made. */
inline bool AddVideoCamerasL(wq::sim::SimCameraModel& cameras)
{
    cameras.SetModelProfile("Lilin:LR7022", kLilinVideoProfile);
    return cameras.AddChannel("14:0", "Lilin:LR7022", "Dock") && cameras.SetSections("14:0", kLilinVideoSection);
}

} // namespace pelion::settings::test
