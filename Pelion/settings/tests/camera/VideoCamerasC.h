#pragma once

// The simulated recorder's HikVision cameras of the HikVision video pages, with their model's
// profile: one without sub-channels (1:0, one H.264 stream with a camera bandwidth chosen) and one
// (2:0) whose first sub-stream (2:1) is off and records on no schedule. The tests and the
// pictures of the pages share them. A second-generation Pelco camera (3:0) streams JPEG and
// MPEG-4, its profile listing two MPEG-4 profiles of two streams each.

#include "testing/recorder-sim/cameras/SimCameraModel.h"

namespace pelion::settings::test {

inline constexpr const char* kHikVisionVideoProfileC =
    "<wq:video video_codecs='h264'><wq:h264_setting resolution='704x576,352x288' sub_resolution='352x288,176x144'"
    " fps='25,12,6'"
    " quality='Best,Good,Low' bitrate='512,1024,2048' bitrate_type='VBR,CBR' i_interval='1~400'"
    " custom_bitrate='32~8192'/></wq:video>";
inline constexpr const char* kHikVisionVideoSectionC =
    "<wq:video enabled='Y' video_codecs='h264'><wq:h264_setting gov_structure='IP' stream_type='video'"
    " enable_custom_bitrate='N' bitrate='1024' bitrate_type='VBR' custom_bitrate='3000' fps='25' i_interval='50'"
    " quality='Good' resolution='704x576'/></wq:video>";

inline constexpr const char* kHikVisionSubSectionC =
    "<wq:video enabled='N' video_codecs='h264'><wq:h264_setting gov_structure='IP' stream_type='video'"
    " enable_custom_bitrate='N' bitrate='512' bitrate_type='CBR' custom_bitrate='100' fps='12' i_interval='25'"
    " quality='Low' resolution='352x288'/></wq:video>";

inline constexpr const char* kPelco2VideoProfileC =
    "<wq:video video_codecs='jpeg,mpeg4,jpeg-mpeg4'><wq:mjpeg_setting resolution='640x480,320x240' fps='30'/>"
    "<wq:mpeg4_setting profilename='High,Low' streamid='1,2'"
    " value_range='640x480,30,2048,15|640x480,15,1024,15|320x240,30,512,30|320x240,15,256,30'/></wq:video>";
inline constexpr const char* kPelco2VideoSectionC =
    "<wq:video video_codecs='jpeg-mpeg4' record_codec='mpeg4'>"
    "<wq:mpeg4_setting width='640' height='480' i_frame_interval='15' bitrate='2048' fps='30' qos='0' profile='High'"
    " streamid='1'/><wq:mjpeg_setting width='640' height='480' bitrate='0' fps='15.0'/></wq:video>";

inline bool AddVideoCamerasC(wq::sim::SimCameraModel& cameras)
{
    cameras.SetModelProfile("HikVision:DS-2CD", kHikVisionVideoProfileC);
    cameras.SetModelProfile("Pelco:IP110", kPelco2VideoProfileC);
    if (!cameras.AddChannel("3:0", "Pelco:IP110", "Hall") || !cameras.SetSections("3:0", kPelco2VideoSectionC))
        return false;
    return cameras.AddChannel("1:0", "HikVision:DS-2CD", "Dock") && cameras.SetSections("1:0", kHikVisionVideoSectionC) &&
           cameras.AddChannel("2:0", "HikVision:DS-2CD", "Gate") && cameras.SetSections("2:0", kHikVisionVideoSectionC) &&
           cameras.AddChannel("2:1", "HikVision:DS-2CD", "Gate - Sub1") &&
           cameras.SetSections("2:1", kHikVisionSubSectionC);
}

} // namespace pelion::settings::test
