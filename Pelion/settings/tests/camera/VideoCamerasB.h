#pragma once

// The simulated recorder's video cameras of the Bosch, Infinova and second-generation Quiron video
// pages, with the video sections they start with: a PAL Bosch streaming JPEG (11:0), an Infinova
// streaming MPEG-4 at its highest rate (12:0) and a second-generation Quiron QK300 streaming JPEG
// and H.264 with its model's profile (13:0). The tests and the pictures of the pages share them.

#include "TarselKernel/channels/CEleChannel.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"

namespace pelion::settings::test {

inline constexpr const char* kBoschVideoSection =
    "<wq:video video_codecs='jpeg' record_codec='jpeg' video_system='PAL'>"
    "<wq:mpeg4_setting width='704' height='576' target_data_rate='1000' encoding_interval='1' max_data_rate='1200'"
    " i_frame_distance='30' i_frame_quality='0' p_frame_quality='12'/>"
    "<wq:mjpeg_setting width='352' height='288' fps='15' quality='10'/></wq:video>";

inline constexpr const char* kInfinovaVideoSection =
    "<wq:video video_codecs='mpeg4' record_codec='mpeg4'>"
    "<wq:mpeg4_setting fps='30' ip_rate='15' qp_ratio='Average' resolution='D1'/></wq:video>";

inline constexpr const char* kQuiron2VideoProfile =
    "<wq:video video_codecs='jpeg,h264,jpeg-h264' rate_control='cbr,vbr'>"
    "<wq:mjpeg_setting resolution='1280x1024,640x480' quality='1,2,3,4,5' fps='30/15,30/15'/>"
    "<wq:mpeg4_setting resolution='640x480' fps='30/15' bitrate='64~8192'/>"
    "<wq:h264_setting resolution='1280x1024,640x480' fps='15/10,30/20' bitrate='128~16384'/>"
    "<wq:jpeg-h264_setting jpeg_res='1280x1024,640x480,320x240' h264_res='1280x1024,640x480'"
    " jpeg_fps='10/5,25/15/5,30/20/10' h264_fps='15/10,30/20'/></wq:video>";

inline constexpr const char* kQuiron2VideoSection =
    "<wq:video rate_control='cbr' record_codec='h264' video_codecs='jpeg-h264' mirror='VERTICAL' flip='N'>"
    "<wq:mpeg4_setting width='640' height='480' bitrate='512' fps='30'/>"
    "<wq:h264_setting width='640' height='480' bitrate='2048' fps='30'/>"
    "<wq:mjpeg_setting width='640' height='480' quality='3' fps='15'/></wq:video>";

/** Adds the three cameras and the Quiron model's profile; false when one cannot be made. */
inline bool AddVideoCamerasB(wq::sim::SimCameraModel& cameras)
{
    cameras.SetModelControlType("Quiron:QK300", "Universal");
    cameras.SetModelProfile("Quiron:QK300", kQuiron2VideoProfile);
    return cameras.AddChannel("11:0", "Bosch:NBC-255", "Hall") && cameras.SetSections("11:0", kBoschVideoSection) &&
           cameras.AddChannel("12:0", "Infinova:V1701N", "Ramp") &&
           cameras.SetSections("12:0", kInfinovaVideoSection) &&
           cameras.Edit("12:0", [](wq::CEleChannel& channel) { channel.common[u"max_fps"] = u"30"; }) &&
           cameras.AddChannel("13:0", "Quiron:QK300", "Pier") && cameras.SetSections("13:0", kQuiron2VideoSection);
}

} // namespace pelion::settings::test
